/*
 * Finds the pair of keys around a time and blends them, by Hermite weights for AnimationCurve and
 * linearly for Gradient. Times at or outside the end keys are answered first, so the binary search
 * has a key on both sides.
 */
#include "engine/core/curves.h"

#include <algorithm>

namespace eng {

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time would divide by zero; with slope 0 the curve simply steps from v0 to
    // v1.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::constant(float v) { return AnimationCurve({{0, v}}); }

float AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().time)) return keys.front().value;  // also catches NaN
    if (t >= keys.back().time) return keys.back().value;
    // The first key after t; the key before it is at or before t, so the span has a length.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time but s runs from 0 to 1, hence the factor `span`. From 0 to 10
    // over a span of 2 with both tangents 5, s = 0.5 gives 1.25 + 5 - 1.25 = 5.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
    if (keys.empty()) return Color{};
    // Written as a negation so that a NaN time takes the first colour.
    if (!(t > keys.front().time)) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const GradientKey& k) { return x < k.time; });
    const GradientKey& a = *(next - 1);
    const GradientKey& b = *next;
    return Color::lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
}

void Gradient::sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

}  // namespace eng
