/*
 * Checks the enemy table at load time and reports a null template by its position, such as
 * EnemyRoster.PowerUp[3]; an empty table passes.
 */
#include "game/enemies/roster.h"

namespace knockabout {

void EnemyRoster::validate(eng::LoadContext& c) const {
    for (size_t i = 0; i < PowerUp.size(); ++i)
        if (!PowerUp[i]) {
            c.field = eng::cat("EnemyRoster.PowerUp[", i, "]");
            c.fail("an enemy template is missing: spawners address the table by position");
        }
}

}  // namespace knockabout
