/*
 * Makes the ability components known to the engine's component registry, pairing each type with a
 * name. The single function here fetches the shared registry and adds the types one after another,
 * keeping no state of its own. A component added to this subsystem needs its header included above
 * and a line in the function.
 */
#include "engine/core/object.h"
#include "game/abilities/bomb.h"
#include "game/abilities/destroy_in_time.h"
#include "game/abilities/effects.h"
#include "game/abilities/energy_blast.h"
#include "game/abilities/minor.h"
#include "game/abilities/power_up.h"
#include "game/abilities/shields.h"
#include "game/abilities/time_manip.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerAbilitiesComponents() {
    // Each string repeats its class name exactly, odd spellings included, so renaming a class
    // means deciding whether its registered name changes too. poweUpCont has no entry because it
    // is a plain struct, not a component.
    auto& r = eng::ComponentRegistry::get();
    r.add<PowerUp>("PowerUp");
    r.add<MemoPowers>("MemoPowers");
    r.add<instantiatePowerUp>("instantiatePowerUp");
    r.add<powerUpDrop>("powerUpDrop");
    r.add<ColStart>("ColStart");
    r.add<multiply>("multiply");
    r.add<meshTest>("meshTest");
    r.add<Hit_Test>("Hit_Test");
    r.add<frameps>("frameps");
    r.add<SpList>("SpList");
    r.add<NewBehaviourScript>("NewBehaviourScript");
    r.add<particles_e>("particles_e");
    r.add<whip>("whip");
    r.add<DestroyInTime>("DestroyInTime");
    r.add<effectOnHitGround>("effectOnHitGround");
    r.add<AppearSprite>("AppearSprite");
    r.add<rotAuto>("rotAuto");
    r.add<adaptPos>("adaptPos");
    r.add<adaptRond>("adaptRond");
    r.add<suiveur>("suiveur");
    r.add<unparent>("unparent");
    r.add<RedApparition>("RedApparition");
    r.add<AfterDeath>("AfterDeath");
    r.add<activeAtDeath>("activeAtDeath");
    r.add<energyBlast>("energyBlast");
    r.add<blastProj>("blastProj");
    r.add<rotatingShield>("rotatingShield");
    r.add<teleportShield>("teleportShield");
    r.add<illusionHit>("illusionHit");
    r.add<illusionDisapear>("illusionDisapear");
    r.add<BombTimer>("BombTimer");
    r.add<thought>("thought");
    r.add<TimeManip>("TimeManip");
}

}  // namespace knockabout
