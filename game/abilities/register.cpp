#include "engine/core/object.h"
#include "game/abilities/power_up.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerAbilitiesComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<PowerUp>("PowerUp");
    r.add<MemoPowers>("MemoPowers");
    r.add<instantiatePowerUp>("instantiatePowerUp");
    r.add<powerUpDrop>("powerUpDrop");
    r.add<ColStart>("ColStart");
}

}  // namespace knockabout
