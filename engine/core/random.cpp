/*
 * Turns one 64-bit seed into repeatable draws: reseed expands it through splitmix into the four
 * state words, next advances them, and the ranges build on next.
 */
#include "engine/core/random.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = splitmix(seed);
        s_[i] = uint32_t(v);
        s_[i + 1] = uint32_t(v >> 32);
    }
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] is mixed, as a later step needs its old value.
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

// For example, range(5, 2) subtracts next() % 3 from 5, giving 5, 4 or 3.
int Random::range(int a, int b) {
    if (a == b) return a;
    if (a < b) return a + int(next() % uint32_t(int64_t(b) - a));
    // (b, a]: the mirror of [a, b).
    return a - int(next() % uint32_t(int64_t(a) - b));
}

float Random::range(float a, float b) {
    // 24 random bits over 2^24 - 1 so that both ends can be drawn.
    float t = float(next() >> 8) / float((1u << 24) - 1);
    return a + (b - a) * t;
}

Vec2 insideUnitCircle(Random& r) {
    Vec2 v;
    // The braces fix the order, x drawn before y, so a seed gives the same point with every
    // compiler.
    do v = {r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
    while (v.sqrMagnitude() > 1);
    return v;
}

}  // namespace eng
