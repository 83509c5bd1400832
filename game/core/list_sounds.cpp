/*
 * Checks while loading that each clip address in the bag exists, and names a missing one by its
 * index.
 */
#include "game/core/list_sounds.h"

#include "engine/assets/assets.h"

namespace knockabout {

void ListSounds::validate(eng::LoadContext& c) const {
    for (size_t i = 0; i < AllSounds.size(); ++i)
        if (!c.assets->has(AllSounds[i])) {
            c.field = "AllSounds[" + std::to_string(i) + "]";
            c.fail("no clip at address '" + AllSounds[i] + "'");
        }
}

}  // namespace knockabout
