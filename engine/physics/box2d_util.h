#pragma once
// Conversions and checks shared by the physics parts (Box2D stays inside engine/physics).
#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/bodies.h"

namespace eng::b2util {
inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
// Box2D quietly turns a polygon it can't hull into a unit box: refuse such polygons before they get there.
inline bool hullable(const b2Vec2* v, int n) {
    const float weld = 4 * b2_linearSlop * b2_linearSlop;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    return std::abs(area) > 1e-5f;
}
/// The category of a fixture that only answers queries (the solid inside of a chained outline): the
/// contact filter never lets it touch anything.
constexpr uint16 kQueryOnly = 0;
inline bool queryOnly(const b2Fixture* f) { return f->GetFilterData().categoryBits == kQueryOnly; }
inline b2BodyType b2Type(BodyType t) {
    return t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}
}  // namespace eng::b2util
