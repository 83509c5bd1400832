#include "engine/core/object.h"
#include "game/abilities/destroy_in_time.h"
#include "game/abilities/power_up.h"
#include "game/abilities/projectil.h"
#include "game/abilities/zones.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerAbilitiesComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<PowerUp>("PowerUp");
    r.add<MemoPowers>("MemoPowers");
    r.add<instantiatePowerUp>("instantiatePowerUp");
    r.add<powerUpDrop>("powerUpDrop");
    r.add<ColStart>("ColStart");
    r.add<explosion>("explosion");
    r.add<explosionAttrac>("explosionAttrac");
    r.add<explosionToxic>("explosionToxic");
    r.add<explosionBlast>("explosionBlast");
    r.add<DestroyInTime>("DestroyInTime");
    r.add<projectil>("projectil");
    r.add<projJoueur>("projJoueur");
}

}  // namespace knockabout
