#pragma once
// Critically damped smoothing for cameras, UI and anything else that eases toward a moving goal.
// Every caller uses these two functions so that all smoothing in the game feels the same.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace eng {

namespace detail {
// exp(-x) by a rational fit that is accurate for the small x of a normal frame and still decays
// (never goes negative) for a long one.
inline float dampingFactor(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace detail

/// Moves `current` toward `target` like a critically damped spring and returns the new value.
/// `velocity` carries the spring's speed between calls (units per second; start it at 0).
/// smoothTime is roughly the time to reach the target in seconds (usually 0.05 to 1); 0 or less jumps
/// straight there. deltaTime is this step's length in seconds. maxSpeed caps the speed in units per
/// second. The result never passes the target.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = INFINITY) {
    if (!(smoothTime > 0)) {
        velocity = 0;
        return target;
    }
    float omega = 2.0f / smoothTime;
    float decay = detail::dampingFactor(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    float change = std::max(-maxChange, std::min(current - target, maxChange));
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = (current - change) + (change + temp) * decay;
    // Coming from one side, stop at the target rather than pass it.
    if ((target - current > 0) == (out > target) && current != target) {
        velocity = 0;
        return target;
    }
    return out;
}

/// The same spring in two dimensions; maxSpeed caps the speed along the path, not per axis.
inline Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                       float maxSpeed = INFINITY) {
    if (!(smoothTime > 0)) {
        velocity = {};
        return target;
    }
    float omega = 2.0f / smoothTime;
    float decay = detail::dampingFactor(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    Vec2 change = current - target;
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    Vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec2 out = (current - change) + (change + temp) * decay;
    if (Vec2::dot(target - current, out - target) > 0) {
        velocity = {};
        return target;
    }
    return out;
}

}  // namespace eng
