/*
 * Checks that draws from a seeded generator keep within their bounds and come up to both ends, and
 * that two generators with the same seed agree draw by draw.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

TEST(Random, IntegerDrawRules) {
    struct Case {
        int a, b, lo, hi;  // every draw within [lo, hi]
    };
    const Case cases[] = {
        {0, 5, 0, 4},      // a < b: [a, b)
        {3, 3, 3, 3},      // a == b: a
        {5, 0, 1, 5},      // a > b: (b, a]
        {0, 101, 0, 100},  // an inclusive draw from 0 to 100
        {-3, 2, -3, 1},
    };
    eng::Random r(7);
    for (const Case& c : cases) {
        int seenLo = INT32_MAX, seenHi = INT32_MIN;
        for (int i = 0; i < 20000; ++i) {
            int v = r.range(c.a, c.b);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Equality proves two things at once: no draw strayed, and both ends turned up among the
        // 20000.
        EXPECT_EQ(seenLo, c.lo) << c.a << ".." << c.b;
        EXPECT_EQ(seenHi, c.hi) << c.a << ".." << c.b;
    }
}

TEST(Random, FloatDrawIsInclusiveAndSeeded) {
    eng::Random r(3), same(3);
    // Starts the wrong way round, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.range(0.25f, 0.5f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        EXPECT_EQ(v, same.range(0.25f, 0.5f));
    }
    EXPECT_LT(lo, 0.2501f);
    EXPECT_GT(hi, 0.4999f);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}
