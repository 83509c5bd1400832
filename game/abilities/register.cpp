#include "engine/core/object.h"
#include "game/abilities/minor.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerAbilitiesComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<multiply>("multiply");
    r.add<meshTest>("meshTest");
    r.add<Hit_Test>("Hit_Test");
    r.add<frameps>("frameps");
    r.add<SpList>("SpList");
    r.add<NewBehaviourScript>("NewBehaviourScript");
    r.add<particles_e>("particles_e");
    r.add<whip>("whip");
}

}  // namespace knockabout
