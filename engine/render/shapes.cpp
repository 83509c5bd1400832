/*
 * Turns shapes, lines and meshes into coloured triangles for the draw context, and reads and
 * writes outline and shape fields as JSON. A shape's draw rebuilds its convex outline for the
 * current pixel scale and fans it around a centre, while polygons and meshes reuse the triangles
 * made when their outline was set. Each shape corner then goes through gradient, offset, flip and
 * transform, in that order. A line's draw places its points in the world, measures the length up
 * to each, and joins neighbouring points with two triangles.
 */
#include "engine/render/shapes.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {

void MeshOutline::set(std::vector<Vec2> p) {
    // The outline is split before either member changes, so a throw from triangulate() leaves the
    // old points with their matching triangles. An empty outline skips the call and clears both.
    std::vector<std::array<Vec2, 3>> tris;
    if (!p.empty()) tris = triangulate(p);
    points_ = std::move(p);
    triangles_ = std::move(tris);
}

void FieldIO<MeshOutline>::load(MeshOutline& v, const Json& j, LoadContext& c) {
    std::vector<Vec2> p;
    FieldIO<std::vector<Vec2>>::load(p, j, c);
    try {
        v.set(std::move(p));
    } catch (const GeometryError& e) {
        c.fail(std::string("outline cannot be filled: ") + e.what());
    }
}

Json FieldIO<MeshOutline>::save(const MeshOutline& v, SaveContext& c) { return FieldIO<std::vector<Vec2>>::save(v.points(), c); }

void FieldIO<ShapeRenderer::Shape>::load(ShapeRenderer::Shape& v, const Json& j, LoadContext& c) {
    using S = ShapeRenderer::Shape;
    const char* names[] = {"circle", "box", "capsule", "polygon"};
    if (j.is_string()) {
        for (int i = 0; i < 4; ++i)
            if (j.get<std::string>() == names[i]) {
                // The index is cast straight to the enum, so the names must stand in the enum's
                // order: "capsule" is found at 2, which is Shape::Capsule. An unknown string
                // leaves the loop and reaches the failure below.
                v = S(i);
                return;
            }
    } else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 4) {
        // Integers 0 to 3 are taken as the enum's own values, so 3 gives Polygon.
        v = S(j.get<int>());
        return;
    }
    c.fail("expected \"circle\", \"box\", \"capsule\" or \"polygon\"");
}

Json FieldIO<ShapeRenderer::Shape>::save(const ShapeRenderer::Shape& v, SaveContext&) {
    const char* names[] = {"circle", "box", "capsule", "polygon"};
    // Indexed by the enum value, so this list must keep the same order as the one in load, or a
    // saved shape would come back as another.
    return names[int(v)];
}

LocalToWorld::LocalToWorld(const Transform& t) : pos(t.position()), scale(t.lossyScale()) {
    // The sine and cosine are worked out once here, so mapping each point needs only
    // multiplications and additions.
    float r = t.rotation() * kDeg2Rad;
    cosR = std::cos(r);
    sinR = std::sin(r);
}

// ---- ShapeRenderer ----

void ShapeRenderer::describe(Describe<ShapeRenderer>& d) {
    describeDrawable(d);
    d.field("shape", &ShapeRenderer::shape)
        .field("size", &ShapeRenderer::size)
        .field("radius", &ShapeRenderer::radius)
        .field("points", &ShapeRenderer::points)
        .field("offset", &ShapeRenderer::offset)
        .field("flipX", &ShapeRenderer::flipX)
        .field("flipY", &ShapeRenderer::flipY)
        .field("useGradient", &ShapeRenderer::useGradient)
        .field("gradientColor", &ShapeRenderer::gradientColor);
}

namespace {
// Enough segments that a circle looks round at its size on screen, few for small ones.
int arcSegments(float pixelRadius) { return std::clamp(int(std::sqrt(std::max(pixelRadius, 0.0f)) * 4), 12, 96); }

// Appends both ends of the arc, so the result has segments + 1 points: 12 segments over 180
// degrees give 13 points, 15 degrees apart. The count is a divisor and must be above 0.
void arc(std::vector<Vec2>& out, Vec2 centre, float r, float fromDeg, float spanDeg, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = (fromDeg + spanDeg * float(i) / float(segments)) * kDeg2Rad;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
}
}  // namespace

void ShapeRenderer::outline(float pixelsPerUnit) {
    local_.clear();
    switch (shape) {
        case Shape::Circle:
            // The count grows with the square root of the radius in pixels: radius 0.5 at 100
            // pixels per unit is 50 pixels, and sqrt(50) * 4 gives 28 segments.
            arc(local_, {}, radius, 0, 360, arcSegments(radius * pixelsPerUnit));
            // The point at 360 degrees repeats the one at 0. Without this the closing step of the
            // fan would add an empty triangle.
            local_.pop_back();
            break;
        case Shape::Box: {
            Vec2 h = size * 0.5f;
            local_.insert(local_.end(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
            break;
        }
        case Shape::Capsule: {
            Vec2 h = size * 0.5f;
            // Each cap is half a circle and gets half the segments, so at least 6.
            int n = arcSegments(std::min(h.x, h.y) * pixelsPerUnit) / 2;
            if (h.y >= h.x) {
                // Size {1, 3} gives h = {0.5, 1.5}, so r = 0.5 and c = 1: the top cap is centred
                // at y = 1 and reaches 1.5. Equal sides give c = 0, a circle.
                float r = h.x, c = h.y - r;
                arc(local_, {0, c}, r, 0, 180, n);
                // This arc starts on the left, where the first one ended, so the capsule's
                // straight sides are simply the joins between the two arcs.
                arc(local_, {0, -c}, r, 180, 180, n);
            } else {
                float r = h.y, c = h.x - r;
                arc(local_, {c, 0}, r, -90, 180, n);
                arc(local_, {-c, 0}, r, 90, 180, n);
            }
            break;
        }
        case Shape::Polygon: break;
    }
}

void ShapeRenderer::draw(DrawContext& ctx) {
    LocalToWorld toWorld(transform());
    Vec2 scale = toWorld.scale;
    // The larger of the two axis scales sets the segment count, so a stretched circle stays smooth
    // along its long side. abs() keeps mirrored objects from counting as tiny.
    outline(ctx.pixelsPerUnit() * std::max(std::abs(scale.x), std::abs(scale.y)));

    float lo = 0, hi = 0;  // the shape's vertical extent, for the gradient
    auto extent = [&](Vec2 p) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    };
    if (shape == Shape::Polygon) {
        // Starting at a real point rather than 0 keeps the gradient within an outline that lies
        // wholly above or below the origin.
        if (!points.points().empty()) lo = hi = points.points()[0].y;
        for (Vec2 p : points.points()) extent(p);
    } else {
        if (!local_.empty()) lo = hi = local_[0].y;
        for (Vec2 p : local_) extent(p);
    }
    auto emit = [&](Vec2 p) {
        Color c = color;
        // The height is taken before offset and flip, so flipY turns the gradient over with the
        // shape. On a box 2 high, y = -1 gets gradientColor, y = 0 an even mix and y = 1 color; a
        // shape with no height gets color.
        if (useGradient) c = Color::lerp(gradientColor, color, hi > lo ? (p.y - lo) / (hi - lo) : 1.0f);
        Vec2 q = p + offset;
        if (flipX) q.x = -q.x;
        if (flipY) q.y = -q.y;
        ctx.vertex(toWorld(q), c);
    };
    if (shape == Shape::Polygon) {
        for (const auto& t : points.triangles())
            for (Vec2 p : t) emit(p);
        return;
    }
    // Circle, box and capsule are convex: a fan around their centre.
    Vec2 centre{0, (lo + hi) * 0.5f};
    // The modulo closes the outline: for a box, i = 3 pairs the last corner with corner 0.
    for (size_t i = 0; i < local_.size(); ++i) {
        emit(centre);
        emit(local_[i]);
        emit(local_[(i + 1) % local_.size()]);
    }
}

// ---- LineRenderer ----

void LineRenderer::describe(Describe<LineRenderer>& d) {
    describeDrawable(d);
    d.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("width", &LineRenderer::width)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("colors", &LineRenderer::colors);
}

void LineRenderer::setPositionCount(int n) { positions.resize(size_t(std::max(n, 0))); }

void LineRenderer::setPosition(int i, Vec2 p) {
    if (i < 0 || i >= positionCount()) {
        log::error(gameObject().path(), ": LineRenderer.setPosition(", i, ") outside its ", positionCount(), " points");
        return;
    }
    positions[size_t(i)] = p;
}

Vec2 LineRenderer::position(int i) const { return i >= 0 && i < positionCount() ? positions[size_t(i)] : Vec2{}; }

void LineRenderer::draw(DrawContext& ctx) {
    size_t n = positions.size();
    // A strip needs two points, and n - 1 is a divisor below. The negated test also stops a NaN
    // width.
    if (n < 2 || !(width > 0)) return;
    world_.resize(n);
    along_.resize(n);
    if (useWorldSpace) {
        std::copy(positions.begin(), positions.end(), world_.begin());
    } else {
        LocalToWorld toWorld(transform());
        for (size_t i = 0; i < n; ++i) world_[i] = toWorld(positions[i]);
    }
    along_[0] = 0;
    for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + Vec2::distance(world_[i - 1], world_[i]);
    float total = along_[n - 1];
    bool perPoint = colors.size() == n;
    auto colourAt = [&](size_t i) {
        // The blend follows distance, not index: with points at x = 0, 1 and 4 the middle one is a
        // quarter of the way, not half. If all points coincide, the index is used to avoid
        // dividing by zero.
        Color c = perPoint ? colors[i] : Color::lerp(startColor, endColor, total > 0 ? along_[i] / total : float(i) / float(n - 1));
        return tint(c, color);
    };
    // The direction of the line at a point, skipping repeated points.
    auto dirTo = [&](size_t from, int step) {
        for (long j = long(from) + step; j >= 0 && j < long(n); j += step) {
            // Multiplying by step makes the backward search also give the direction of travel,
            // from earlier to later points.
            Vec2 d = (world_[size_t(j)] - world_[from]) * float(step);
            if (d.sqrMagnitude() > 1e-12f) return d.normalized();
        }
        return Vec2{};
    };
    float half = width * 0.5f;
    Vec2 prevL, prevR;
    Color prevC;
    for (size_t i = 0; i < n; ++i) {
        // a is the direction arriving at the point and b the one leaving it. An end of the line
        // has only one and copies it; if every point coincides, both fall back to the x axis.
        Vec2 a = dirTo(i, -1), b = dirTo(i, 1);
        if (a == Vec2{}) a = b;
        if (b == Vec2{}) b = a;
        if (a == Vec2{}) a = b = {1, 0};
        Vec2 t = (a + b).normalized();
        if (t == Vec2{}) t = a;  // the line turns straight back
        Vec2 nrm{-t.y, t.x};
        // Mitre joints keep the width across a bend, up to twice the width at sharp corners.
        float m = std::max(Vec2::dot(nrm, Vec2{-a.y, a.x}), 0.5f);
        // At a right-angle bend m is about 0.71, so the edges move out to 1.41 times half the
        // width, which keeps both segments at full width.
        Vec2 off = nrm * (half / m);
        Vec2 l = world_[i] + off, r = world_[i] - off;
        Color c = colourAt(i);
        // The first point only stores its edge pair. Each later one spans a quad from the stored
        // pair, so neighbouring segments share their edge points and leave no gap at a bend.
        if (i > 0) {
            ctx.vertex(prevL, prevC);
            ctx.vertex(prevR, prevC);
            ctx.vertex(r, c);
            ctx.vertex(prevL, prevC);
            ctx.vertex(r, c);
            ctx.vertex(l, c);
        }
        prevL = l;
        prevR = r;
        prevC = c;
    }
}

// ---- MeshRenderer ----

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    describeDrawable(d);
    d.field("points", &MeshRenderer::points);
}

// Only the mapping to the world is redone here, so moving the object needs no new triangulation.
void MeshRenderer::draw(DrawContext& ctx) {
    LocalToWorld toWorld(transform());
    for (const auto& t : points.triangles())
        for (Vec2 p : t) ctx.vertex(toWorld(p), color);
}

}  // namespace eng
