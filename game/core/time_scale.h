#pragma once
// Game speed: the physics step follows the time scale (scale / 50 s), so a step-counted rule lasts the
// same game time at any speed, and setting the scale back to 1 also ends a slowed step.
#include "engine/core/world.h"

namespace knockabout {

inline void setTimeScale(eng::World& w, float scale) {
    w.time.timeScale = scale;
    if (scale > 0) w.time.fixedDeltaTime = scale / 50;
}

}  // namespace knockabout
