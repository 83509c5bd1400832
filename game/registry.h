#pragma once

namespace knockabout {
/// Registers every game component with the engine (once; later calls do nothing).
void registerGameComponents();
}  // namespace knockabout
