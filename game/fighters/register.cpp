/*
 * Ties the component classes of the fighters to text names in the engine's one shared registry. A
 * single function does it, adding body parts, life, scenario helpers, bars and weapons one after
 * another.
 */
#include "engine/core/object.h"
#include "game/fighters/active_death.h"
#include "game/fighters/addons.h"
#include "game/fighters/bars.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/scenario.h"
#include "game/fighters/the_one_movement.h"
#include "game/fighters/unit_life.h"
#include "game/fighters/weapon_list.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerFightersComponents() {
    auto& r = eng::ComponentRegistry::get();
    // The name is a plain string, here spelled exactly like the class, lower-case ones such as
    // stunMove included. The compiler does not compare the two, so renaming a class leaves its
    // registered name as it was.
    r.add<PlayerDirection>("PlayerDirection");
    r.add<Pied>("Pied");
    r.add<Jambe>("Jambe");
    r.add<Equilibre>("Equilibre");
    r.add<UnitLife>("UnitLife");
    r.add<ActiveDeath>("ActiveDeath");
    r.add<UnStuckPlayer>("UnStuckPlayer");
    r.add<stunMove>("stunMove");
    r.add<HeadAntiStun>("HeadAntiStun");
    r.add<selfDam>("selfDam");
    r.add<ScenarioHurt>("ScenarioHurt");
    r.add<ScenarioDrift>("ScenarioDrift");
    r.add<ScenarioTimeScale>("ScenarioTimeScale");
    r.add<TheOneMovement>("TheOneMovement");
    r.add<GameManage>("GameManage");
    r.add<HealthBar>("HealthBar");
    r.add<rageManag>("rageManag");
    r.add<weaponList>("weaponList");
}

}  // namespace knockabout
