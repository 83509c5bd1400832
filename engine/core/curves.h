#pragma once
// Designer-tuned curves: values over time (knockback falloff, spawn rates) and colours over time
// (particles, flashes). Both are loaded from data through their field declarations.
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

/// One key of an AnimationCurve. Tangents are slopes in value per unit of time.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    static void describe(Describe<Keyframe>& d) {
        d.field("time", &Keyframe::time)
            .field("value", &Keyframe::value)
            .field("inTangent", &Keyframe::inTangent)
            .field("outTangent", &Keyframe::outTangent);
    }
};

/// A cubic Hermite curve through its keys, flat beyond the first and last key.
/// evaluate() expects `keys` sorted by time: call sort() after editing or loading them.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    /// Takes the keys in any order.
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { sort(); }

    /// A straight line from (t0, v0) to (t1, v1), held flat outside that span.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// The same value at every time.
    static AnimationCurve constant(float v);

    /// The value at time t; 0 for a curve without keys.
    float evaluate(float t) const;
    /// Orders the keys by time, keeping the order of keys that share a time.
    void sort();

    static void describe(Describe<AnimationCurve>& d) { d.field("keys", &AnimationCurve::keys); }
};

/// One key of a Gradient; time usually runs from 0 to 1.
struct GradientKey {
    float time = 0;
    Color color;

    static void describe(Describe<GradientKey>& d) {
        d.field("time", &GradientKey::time).field("color", &GradientKey::color);
    }
};

/// Colours blended linearly between keys, held at the first and last key's colour outside them.
/// evaluate() expects `keys` sorted by time: call sort() after editing or loading them.
class Gradient {
public:
    std::vector<GradientKey> keys;

    Gradient() = default;
    /// Takes the keys in any order.
    explicit Gradient(std::vector<GradientKey> k) : keys(std::move(k)) { sort(); }

    /// The colour at time t; opaque white for a gradient without keys.
    Color evaluate(float t) const;
    /// Orders the keys by time, keeping the order of keys that share a time.
    void sort();

    static void describe(Describe<Gradient>& d) { d.field("keys", &Gradient::keys); }
};

}  // namespace eng
