#pragma once
// Filled shapes, lines and meshes in world space, following their object's position, rotation and scale.
#include <array>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/drawable.h"

namespace eng {

/// A closed outline in local space and its triangles, split once whenever the outline is set.
/// No points is a valid, empty outline; anything triangulate() rejects is a GeometryError (or, from
/// data, a LoadError naming the field), and the previous outline stays.
class MeshOutline {
public:
    void set(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return points_; }
    const std::vector<std::array<Vec2, 3>>& triangles() const { return triangles_; }

private:
    std::vector<Vec2> points_;
    std::vector<std::array<Vec2, 3>> triangles_;
};

template <>
struct FieldIO<MeshOutline> {
    static void load(MeshOutline& v, const Json& j, LoadContext& c);
    static Json save(const MeshOutline& v, SaveContext& c);
};

/// Maps local points of a drawable's object to the world: scale, then rotation, then position.
struct LocalToWorld {
    Vec2 pos, scale{1, 1};
    float cosR = 1, sinR = 0;
    explicit LocalToWorld(const Transform& t);
    Vec2 operator()(Vec2 p) const {
        Vec2 s{p.x * scale.x, p.y * scale.y};
        return {pos.x + s.x * cosR - s.y * sinR, pos.y + s.x * sinR + s.y * cosR};
    }
};

/// A filled circle, box, capsule or polygon, in one colour or a vertical two-colour gradient.
class ShapeRenderer : public Drawable {
public:
    enum class Shape { Circle, Box, Capsule, Polygon };
    static void describe(Describe<ShapeRenderer>& d);

    Shape shape = Shape::Box;
    Vec2 size{1, 1};        ///< box and capsule: full width and height (a capsule's caps are on its short sides)
    float radius = 0.5f;    ///< circle
    MeshOutline points;     ///< polygon, local space (concave allowed)
    Vec2 offset;            ///< shape centre in local space
    bool flipX = false;     ///< mirrors the shape (offset included) about the object's origin
    bool flipY = false;
    bool useGradient = false;
    Color gradientColor;    ///< the bottom colour of the gradient; `color` is the top

    void setPoints(std::vector<Vec2> p) { points.set(std::move(p)); }
    void draw(DrawContext& ctx) override;

private:
    void outline(float pixelsPerUnit);
    std::vector<Vec2> local_;  // convex outline of circle, box and capsule, reused between frames
};

/// A strip through points with per-point colours or a start-to-end blend along its length.
class LineRenderer : public Drawable {
public:
    static void describe(Describe<LineRenderer>& d);

    std::vector<Vec2> positions;
    bool useWorldSpace = true;  ///< false: positions are local to the object
    float width = 0.1f;         ///< world units
    Color startColor, endColor;
    std::vector<Color> colors;  ///< one per point; used instead of start and end when the counts match

    int positionCount() const { return int(positions.size()); }
    /// New points start at the origin; a negative count is taken as 0.
    void setPositionCount(int n);
    /// An index out of range is logged and ignored.
    void setPosition(int i, Vec2 p);
    Vec2 position(int i) const;
    void setPositions(std::span<const Vec2> p) { positions.assign(p.begin(), p.end()); }
    void draw(DrawContext& ctx) override;

private:
    std::vector<Vec2> world_;
    std::vector<float> along_;
};

/// A filled concave outline (terrain). The triangles are kept until the outline changes.
class MeshRenderer : public Drawable {
public:
    static void describe(Describe<MeshRenderer>& d);

    MeshOutline points;

    /// Throws GeometryError for an outline that cannot be filled, keeping the previous one.
    void setPoints(std::vector<Vec2> p) { points.set(std::move(p)); }
    const std::vector<std::array<Vec2, 3>>& triangles() const { return points.triangles(); }
    void draw(DrawContext& ctx) override;
};

template <>
struct FieldIO<ShapeRenderer::Shape> {
    static void load(ShapeRenderer::Shape& v, const Json& j, LoadContext& c);
    static Json save(const ShapeRenderer::Shape& v, SaveContext&);
};

}  // namespace eng
