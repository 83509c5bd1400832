/*
 * Collects the scene's weapon-tagged objects once; filled_ keeps a second enable from appending
 * them again.
 */
#include "game/fighters/weapon_list.h"

#include "engine/core/world.h"
#include "game/fighters/tags.h"

namespace knockabout {

void weaponList::onEnable() {
    if (filled_) return;
    filled_ = true;
    for (eng::GameObject* g : world().findAllWithTag(tags::Weapon)) Weapons.push_back(g);
}

}  // namespace knockabout
