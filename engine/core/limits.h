#pragma once
// Every bound the loaders put on data, in one place. They are checked once when a file is loaded,
// never per step: past them Box2D asserts, loses its precision or turns bodies to NaN.
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/math.h"

namespace eng {

namespace limits {
/// How far from its parent a position, offset or anchor in data may lie, and the largest size, in
/// units. The game's levels stay within a few hundred.
constexpr float kWorldBound = 1000;
/// The largest speed in data, in units per second (a weapon clash throws at 100).
constexpr float kMaxSpeed = 10000;
/// The largest spin in data, in degrees per second.
constexpr float kMaxSpin = 100000;
/// The deepest JSON nesting any asset or settings file may have; deeper is refused at parse time.
constexpr int kMaxJsonDepth = 64;
/// Layers are bit positions in a 32-bit mask.
constexpr int kLayerCount = 32;
}  // namespace limits

/// An allowed range of a loaded number: [min, max], or (min, max] when `openMin`.
struct Limit {
    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();
    bool openMin = false;
    const char* what = "a finite number";
    bool allows(float v) const { return std::isfinite(v) && (openMin ? v > min : v >= min) && v <= max; }
};

namespace limit {
inline constexpr Limit nonNegative{0, std::numeric_limits<float>::max(), false, "a number >= 0"};
inline constexpr Limit positive{0, std::numeric_limits<float>::max(), true, "a number > 0"};
inline constexpr Limit coordinate{-limits::kWorldBound, limits::kWorldBound, false, "a coordinate within +-1000 units"};
inline constexpr Limit size{0, limits::kWorldBound, false, "a size of 0 to 1000 units"};
inline constexpr Limit scale{-limits::kWorldBound, limits::kWorldBound, false, "a scale within +-1000"};
inline constexpr Limit speed{-limits::kMaxSpeed, limits::kMaxSpeed, false, "a speed within +-10000 units/s"};
inline constexpr Limit spin{-limits::kMaxSpin, limits::kMaxSpin, false, "a spin within +-100000 degrees/s"};
inline constexpr Limit factor{-limits::kWorldBound, limits::kWorldBound, false, "a factor within +-1000"};
inline constexpr Limit bodyType{0, 2, false, "0 (dynamic), 1 (kinematic) or 2 (static)"};
inline constexpr Limit constraints{0, 7, false, "constraint flags 0-7"};
}  // namespace limit

}  // namespace eng
