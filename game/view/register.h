#pragma once

namespace knockabout {
/// Registers the camera, touch controls, bars, music object and fade (once; later calls do nothing).
void registerViewComponents();
}  // namespace knockabout
