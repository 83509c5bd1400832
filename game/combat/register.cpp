#include "engine/core/object.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerCombatComponents() {}

}  // namespace knockabout
