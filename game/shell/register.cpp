#include "engine/core/object.h"
#include "game/shell/check_update.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerShellComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<CheckUpdate>("CheckUpdate");
}

}  // namespace knockabout
