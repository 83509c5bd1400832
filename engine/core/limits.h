#pragma once
// Every bound the loaders put on data, in one place. They are checked once when a file is loaded,
// never per step: past them Box2D asserts, loses its precision or turns bodies to NaN.
#include <cmath>
#include <cstddef>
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
/// The largest magnitude of any number in data (the game's own stay below 20000): squares and
/// products of two such numbers stay far from float overflow, so no sum of them turns to infinity.
constexpr float kMaxMagnitude = 100000;
/// Masses in kilograms. Below the least, Box2D's inertia underflows to 0 and it asserts; above the
/// most, the inertia about the body's origin overflows. The game's bodies weigh 0.01 to 40.
constexpr float kMinMass = 0.001f;
constexpr float kMaxMass = 10000;
/// How far a collider may sit from its body's origin. Box2D takes the inertia about the centre as
/// the inertia about the origin minus mass x distance squared: far out, that difference is lost to
/// rounding, comes out 0 or less and Box2D asserts. The game's colliders sit within 5 units.
constexpr float kMaxOffset = 100;
/// How far a hinge's pivot may lie from either body it joins: farther, the lever is more than the
/// solver can hold and the first steps throw both bodies to infinity. The game's lie within 2 units.
constexpr float kMaxJointReach = 20;
/// The largest scale: a position near the world bound under this scale stays within float precision.
constexpr float kMaxScale = 100;
/// Turns in data, in degrees: ten full turns is more than any pose needs.
constexpr float kMaxAngle = 3600;
/// Drags: past this a body stops in one step anyway.
constexpr float kMaxDrag = 1000;
/// Gravity and other accelerations in data, in units per second squared (the game's is 9.81).
constexpr float kMaxAcceleration = 1000;
/// The deepest JSON nesting any asset or settings file may have; deeper is refused at parse time.
constexpr int kMaxJsonDepth = 64;
/// Layers are bit positions in a 32-bit mask.
constexpr int kLayerCount = 32;

/// Counts. Past them a load takes seconds or minutes, or Box2D's contact buffers overflow; the game's
/// largest are a few dozen (components, children), 122 (outline points) and a few hundred (objects).
constexpr size_t kMaxComponents = 256;  // per object
constexpr size_t kMaxChildren = 1024;   // per object
constexpr size_t kMaxObjectsPerLoad = 20000;  // objects one scene or template builds, children included
constexpr size_t kMaxListLength = 4096;  // any list of values in data (outline points, layout entries, clips)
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
inline constexpr Limit scale{-limits::kMaxScale, limits::kMaxScale, false, "a scale within +-100"};
inline constexpr Limit speed{-limits::kMaxSpeed, limits::kMaxSpeed, false, "a speed within +-10000 units/s"};
inline constexpr Limit spin{-limits::kMaxSpin, limits::kMaxSpin, false, "a spin within +-100000 degrees/s"};
inline constexpr Limit factor{-limits::kWorldBound, limits::kWorldBound, false, "a factor within +-1000"};
inline constexpr Limit bodyType{0, 2, false, "0 (dynamic), 1 (kinematic) or 2 (static)"};
inline constexpr Limit constraints{0, 7, false, "constraint flags 0-7"};
inline constexpr Limit mass{limits::kMinMass, limits::kMaxMass, false, "a mass of 0.001 to 10000"};
inline constexpr Limit offset{-limits::kMaxOffset, limits::kMaxOffset, false, "an offset within +-100 units of its body"};
inline constexpr Limit angle{-limits::kMaxAngle, limits::kMaxAngle, false, "an angle within +-3600 degrees"};
inline constexpr Limit drag{0, limits::kMaxDrag, false, "a drag of 0 to 1000"};
inline constexpr Limit acceleration{-limits::kMaxAcceleration, limits::kMaxAcceleration, false,
                                    "an acceleration within +-1000 units/s2"};
}  // namespace limit

}  // namespace eng
