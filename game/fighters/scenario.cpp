#include "game/fighters/scenario.h"

#include "game/fighters/unit_life.h"

namespace knockabout {

void ScenarioHurt::describe(eng::Describe<ScenarioHurt>& d) {
    d.field("target", &ScenarioHurt::target)
        .field("damage", &ScenarioHurt::damage)
        .field("interval", &ScenarioHurt::interval)
        .method("Hit", &ScenarioHurt::Hit);
}

void ScenarioHurt::start() { invokeRepeating("Hit", interval, interval); }

void ScenarioHurt::Hit() {
    if (!target || target->MaxHp <= 0) {
        cancelInvoke("Hit");
        return;
    }
    target->ApplyDamage(damage);
    ++hits;
}

void ScenarioHurt::report(eng::Json& out) const { out["hurt"] = {{"hits", hits}, {"damage", damage}}; }

}  // namespace knockabout
