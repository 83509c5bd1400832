#pragma once
// Polygon helpers for terrain and collider outlines. Outlines are closed implicitly (the last point
// connects back to the first) and may be wound either way.
#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/math.h"

namespace eng {

/// An outline that cannot be used as a polygon: the message says why.
class GeometryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Signed area in square world units: positive when the points run counter-clockwise.
float polygonArea(std::span<const Vec2> outline);

/// True when the outline has at least 3 points and no two edges cross, touch or overlap apart from
/// neighbouring edges meeting at their shared point. Repeated consecutive points (such as a closing
/// point equal to the first) are ignored.
bool isSimple(std::span<const Vec2> outline);

/// Even-odd containment test; a point exactly on an edge may be reported either way.
bool pointInPolygon(Vec2 p, std::span<const Vec2> outline);

/// Splits a simple polygon into counter-clockwise triangles whose areas sum to the outline's.
/// Concave outlines, collinear points and repeated consecutive points are fine; collinear points may
/// be left out of the triangles. Throws GeometryError for fewer than 3 distinct points, a non-finite
/// point, zero area or an outline that crosses itself.
std::vector<std::array<Vec2, 3>> triangulate(std::span<const Vec2> outline);

}  // namespace eng
