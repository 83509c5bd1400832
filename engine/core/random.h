#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

/// The world's seeded generator (xoshiro128**). Same seed, same draws, on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    /// Integer draw: [a, b) for a < b, a for a == b and (b, a] for a > b.
    /// An inclusive draw from 0 to 100 is therefore range(0, 101).
    int range(int a, int b);
    /// Float draw, uniform in [a, b] (either order).
    float range(float a, float b);
    /// Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    uint32_t s_[4];
};

/// A point drawn uniformly inside the unit circle (pairs of float draws until one falls inside).
Vec2 insideUnitCircle(Random& r);

}  // namespace eng
