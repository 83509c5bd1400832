/*
 * Pins down how keyed curves and colour gradients evaluate: values at the keys, slopes on either
 * side of a key, clamping beyond the end keys, and the result with no keys. Keys arrive through a
 * constructor, by assigning the key list, or from JSON; the last two are followed by sort() before
 * evaluate(). Expected values are worked out by hand, except that the loaded curve is compared
 * with one built in code.
 */
#include "engine/core/curves.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// One-sided slopes arriving at and leaving time t.
float slopeInto(const AnimationCurve& c, float t, float h = 1e-3f) {
    // A one-sided difference keeps a key's two tangents apart, where a central one would average
    // them. Its error grows with h, hence the 0.05 tolerance in the callers.
    return (c.evaluate(t) - c.evaluate(t - h)) / h;
}
float slopeOutOf(const AnimationCurve& c, float t, float h = 1e-3f) {
    return (c.evaluate(t + h) - c.evaluate(t)) / h;
}

TEST(AnimationCurve, LinearIsAStraightLineClampedOutside) {
    AnimationCurve c = AnimationCurve::linear(1, 10, 3, -2);
    struct Case {
        float t, value;
    };
    // The value falls 12 over 2 units, a slope of -6, so t = 2.75 gives 10 - 6 * 1.75 = -0.5.
    const Case cases[] = {{-100, 10}, {0, 10}, {1, 10}, {1.5f, 7}, {2, 4}, {2.75f, -0.5f}, {3, -2}, {9, -2}};
    for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.t), k.value, 1e-5f) << "t = " << k.t;
}

TEST(AnimationCurve, ZeroLengthLinearStepsInsteadOfDividingByZero) {
    AnimationCurve c = AnimationCurve::linear(2, 1, 2, 5);
    // Samples lie on either side of the shared time; the value at exactly 2 is left open.
    EXPECT_EQ(c.evaluate(1.9f), 1);
    EXPECT_EQ(c.evaluate(2.1f), 5);
}

TEST(AnimationCurve, PassesThroughEveryKeyWithItsTangents) {
    // The middle key has a broken tangent: it arrives rising and leaves falling.
    AnimationCurve c({{0, 0, 0, 2}, {1, 1, 3, -1}, {3, -1, 0.5f, 0}});
    EXPECT_FLOAT_EQ(c.evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.evaluate(1), 1);
    EXPECT_FLOAT_EQ(c.evaluate(3), -1);
    // The first key's in tangent and the last key's out tangent have no segment to shape, so only
    // these four slopes count.
    EXPECT_NEAR(slopeOutOf(c, 0), 2, 0.05f);
    EXPECT_NEAR(slopeInto(c, 1), 3, 0.05f);
    EXPECT_NEAR(slopeOutOf(c, 1), -1, 0.05f);
    EXPECT_NEAR(slopeInto(c, 3), 0.5f, 0.05f);
}

TEST(AnimationCurve, TangentsArePerUnitOfTimeWhateverTheSpan) {
    // Slope 1 at both ends of a two-second span is exactly the line v = t.
    AnimationCurve c({{0, 0, 0, 1}, {2, 2, 1, 0}});
    // Tangents not scaled by the span would give about 0.21 at t = 0.3. The midpoint alone could
    // not tell, since equal end tangents cancel there.
    for (float t : {0.3f, 1.0f, 1.7f}) EXPECT_NEAR(c.evaluate(t), t, 1e-5f);
}

TEST(AnimationCurve, FlatTangentsEaseInAndOut) {
    AnimationCurve c({{0, 0}, {1, 1}});
    // Omitted tangents are zero, which leaves 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(c.evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.evaluate(0.75f), 0.84375f, 1e-6f);
}

TEST(AnimationCurve, SortsKeysGivenOutOfOrder) {
    AnimationCurve fromCtor({{2, 4}, {0, 0}, {1, 1}});
    AnimationCurve edited;
    edited.keys = {{2, 4}, {0, 0}, {1, 1}};
    edited.sort();
    for (const AnimationCurve* c : {&fromCtor, &edited}) {
        EXPECT_FLOAT_EQ(c->evaluate(0), 0);
        EXPECT_FLOAT_EQ(c->evaluate(1), 1);
        EXPECT_FLOAT_EQ(c->evaluate(2), 4);
    }
}

TEST(AnimationCurve, ConstantSingleAndEmpty) {
    AnimationCurve k = AnimationCurve::constant(3.5f);
    for (float t : {-10.0f, 0.0f, 0.5f, 1000.0f}) EXPECT_EQ(k.evaluate(t), 3.5f);
    EXPECT_EQ(AnimationCurve().evaluate(1), 0);
}

TEST(AnimationCurve, LoadsFromData) {
    Json j = Json::parse(R"({"keys": [{"time": 1, "value": 1, "inTangent": 3, "outTangent": -1},
                                      {"time": 0, "value": 0, "outTangent": 2}]})");
    AnimationCurve c;
    LoadContext ctx;
    FieldIO<AnimationCurve>::load(c, j, ctx);
    c.sort();
    AnimationCurve expected({{0, 0, 0, 2}, {1, 1, 3, -1}});
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) EXPECT_FLOAT_EQ(c.evaluate(t), expected.evaluate(t)) << t;
}

TEST(Gradient, BlendsLinearlyBetweenKeysAndClamps) {
    Color red{1, 0, 0, 1}, clearBlue{0, 0, 1, 0}, green{0, 1, 0, 1};
    Gradient g({{1, green}, {0, red}, {0.5f, clearBlue}});
    struct Case {
        float t;
        Color c;
    };
    const Case cases[] = {{-1, red},
                          {0, red},
                          {0.25f, {0.5f, 0, 0.5f, 0.5f}},
                          {0.5f, clearBlue},
                          {0.6f, {0, 0.2f, 0.8f, 0.2f}},
                          {1, green},
                          {2, green}};
    for (const Case& k : cases) {
        Color c = g.evaluate(k.t);
        EXPECT_NEAR(c.r, k.c.r, 1e-6f) << k.t;
        EXPECT_NEAR(c.g, k.c.g, 1e-6f) << k.t;
        EXPECT_NEAR(c.b, k.c.b, 1e-6f) << k.t;
        EXPECT_NEAR(c.a, k.c.a, 1e-6f) << k.t;
    }
    EXPECT_EQ(Gradient().evaluate(0.5f), Color{});
}

TEST(Gradient, LoadsFromData) {
    Json j =
        Json::parse(R"({"keys": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [0, 0, 1, 0]}]})");
    Gradient g;
    LoadContext ctx;
    FieldIO<Gradient>::load(g, j, ctx);
    g.sort();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(g.evaluate(0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace eng
