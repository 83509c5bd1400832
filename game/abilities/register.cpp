#include "engine/core/object.h"
#include "game/abilities/zones.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerAbilitiesComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<explosion>("explosion");
    r.add<explosionAttrac>("explosionAttrac");
    r.add<explosionToxic>("explosionToxic");
    r.add<explosionBlast>("explosionBlast");
}

}  // namespace knockabout
