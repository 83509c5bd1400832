#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/geometry.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/physics/box2d_util.h"

namespace eng {

using namespace b2util;

// ---- colliders ----

Collider2D::~Collider2D() { detach(); }

void Collider2D::setTrigger(bool t) {
    if (t == trigger_) return;
    trigger_ = t;
    for (b2Fixture* f : fixtures_) f->SetSensor(t);
}

void Collider2D::awake() { attach(); }
void Collider2D::onEnable() { refilter(); }
void Collider2D::onDisable() { refilter(); }
void Collider2D::onDestroy() { detach(); }
void Collider2D::onActiveChanged(bool) { refilter(); }
void Collider2D::onLayerChanged() {
    layer_ = gameObject().layer();
    refilter();
}
void Collider2D::onTransformChanged(bool scaled) {
    // A collider on the body's own object moves with the body; on a child or a static object it is rebuilt.
    if (!b2body_) return;
    if (!body_ && !scaled) world().physics().moveStaticBody(gameObject());
    else if (scaled || &body_->gameObject() != &gameObject()) rebuild();
}

void Collider2D::forget() {
    fixtures_.clear();
    b2body_ = nullptr;
    body_ = nullptr;
}

void Collider2D::refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::attach() {
    if (b2body_) return;
    GameObject& go = gameObject();
    Physics& ph = world().physics();
    layer_ = go.layer();
    body_ = go.getComponentInParent<Rigidbody2D>();
    ShapeXf xf;
    xf.scale = go.transform.lossyScale();
    if (body_) {
        b2body_ = body_->ensureBody();
        body_->colliders_.push_back(this);
        GameObject& bo = body_->gameObject();
        if (&bo != &go) {
            xf.pos = rotate(go.transform.position() - bo.transform.position(), -bo.transform.rotation());
            xf.rot = go.transform.rotation() - bo.transform.rotation();
        }
    } else {
        b2body_ = ph.staticBodyFor(go);
    }
    builtScale_ = xf.scale;
    b2FixtureDef fd;
    fd.friction = friction;
    fd.restitution = bounciness;
    fd.density = density;
    fd.isSensor = trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    try {
        // After a closed chain, the collider's polygons only answer queries: the chain collides.
        bool chained = false;
        bool refused = false;
        const bool massive = body_ && body_->bodyType() == BodyType::Dynamic;
        makeShapes(
            [&](const b2Shape& s) {
                if (refused) return;
                // Box2D takes the inertia about the centre as the inertia about the body's origin minus
                // mass x distance squared; far out, rounding leaves 0 or less and it asserts.
                if (massive) {
                    b2AABB box;
                    s.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
                    float far = std::max({std::abs(box.lowerBound.x), std::abs(box.lowerBound.y), std::abs(box.upperBound.x),
                                          std::abs(box.upperBound.y)});
                    if (!(far <= limits::kMaxOffset)) {
                        refused = true;
                        world().assets().noteFailure(cat(go.path(), ": collider: it reaches ", far, " units from its body ",
                                                         body_->gameObject().path(), " (at most ", limits::kMaxOffset,
                                                         "); it is not made"));
                        return;
                    }
                }
                fd.shape = &s;
                if (chained) fd.filter.categoryBits = kQueryOnly;
                if (s.GetType() == b2Shape::e_chain) chained = true;
                fixtures_.push_back(b2body_->CreateFixture(&fd));
            },
            xf);
    } catch (const std::exception& e) {
        log::error(go.path(), ": collider shape: ", e.what());
    }
    if (body_) body_->updateMass();
}

void Collider2D::detach() {
    if (!b2body_) return;
    Physics& ph = world().physics();
    for (b2Fixture* f : fixtures_) b2body_->DestroyFixture(f);
    fixtures_.clear();
    b2body_ = nullptr;
    if (body_) std::erase(body_->colliders_, this);
    if (body_) body_->updateMass();
    else ph.releaseStaticBody(gameObject());
    body_ = nullptr;
}

void Collider2D::rebuild() {
    if (!b2body_) return;
    Physics& ph = world().physics();
    ph.beginRebuild(this);
    for (b2Fixture* f : fixtures_) b2body_->DestroyFixture(f);
    fixtures_.clear();
    b2body_ = nullptr;
    // The collider may land on another body (its object was re-parented): the old one lets go of it.
    Rigidbody2D* old = body_;
    if (old) std::erase(old->colliders_, this);
    else ph.releaseStaticBody(gameObject());
    body_ = nullptr;
    attach();
    if (old && old != body_) old->updateMass();
    ph.endRebuild(this);
}

bool Collider2D::overlapPoint(Vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(p))) return true;
    return false;
}

void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
    describeCollider(d);
    d.field("size", &BoxCollider2D::size, limit::size).field("edgeRadius", &BoxCollider2D::edgeRadius, limit::size);
}
void BoxCollider2D::makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const {
    Vec2 h = size * 0.5f;
    b2Vec2 v[4] = {toB2(xf(offset + Vec2{-h.x, -h.y})), toB2(xf(offset + Vec2{h.x, -h.y})), toB2(xf(offset + Vec2{h.x, h.y})),
                   toB2(xf(offset + Vec2{-h.x, h.y}))};
    if (!hullable(v, 4)) return;  // degenerate: no shape
    b2PolygonShape s;
    s.Set(v, 4);
    add(s);
}

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
    describeCollider(d);
    d.field("radius", &CircleCollider2D::radius, limit::size);
}
void CircleCollider2D::makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const {
    float r = radius * xf.radiusScale();
    if (r < 1e-4f) return;
    b2CircleShape s;
    s.m_p = toB2(xf(offset));
    s.m_radius = r;
    add(s);
}

void CapsuleCollider2D::describe(Describe<CapsuleCollider2D>& d) {
    describeCollider(d);
    d.field("size", &CapsuleCollider2D::size, limit::size).field("horizontal", &CapsuleCollider2D::horizontal);
}
void CapsuleCollider2D::makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const {
    // A box between two end circles.
    Vec2 s{size.x * std::abs(xf.scale.x), size.y * std::abs(xf.scale.y)};
    float r = (horizontal ? s.y : s.x) * 0.5f;
    float half = std::max(0.0f, (horizontal ? s.x : s.y) * 0.5f - r);
    if (r < 1e-4f) return;
    ShapeXf unscaled = xf;
    unscaled.scale = {1, 1};
    Vec2 c{offset.x * xf.scale.x, offset.y * xf.scale.y};
    Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
    for (float sgn : {-1.0f, 1.0f}) {
        b2CircleShape e;
        e.m_p = toB2(unscaled(c + axis * (half * sgn)));
        e.m_radius = r;
        add(e);
    }
    if (half > 1e-4f) {
        Vec2 hx = horizontal ? Vec2{half, r} : Vec2{r, half};
        b2Vec2 v[4] = {toB2(unscaled(c + Vec2{-hx.x, -hx.y})), toB2(unscaled(c + Vec2{hx.x, -hx.y})),
                       toB2(unscaled(c + Vec2{hx.x, hx.y})), toB2(unscaled(c + Vec2{-hx.x, hx.y}))};
        if (hullable(v, 4)) {
            b2PolygonShape p;
            p.Set(v, 4);
            add(p);
        }
    }
}

void PolygonCollider2D::describe(Describe<PolygonCollider2D>& d) {
    describeCollider(d);
    d.field("points", &PolygonCollider2D::points, limit::coordinate);
}
void PolygonCollider2D::makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const {
    if (points.size() < 3) return;
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) pts.push_back(xf(p + offset));
    // Small convex outlines go in whole; anything else is split into triangles so the inside is solid.
    auto convex = [&] {
        if (pts.size() > size_t(b2_maxPolygonVertices)) return false;
        float sign = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
            float cr = Vec2::cross(b - a, c - b);
            if (std::abs(cr) < 1e-9f) return false;
            if (sign == 0) sign = cr;
            else if ((cr > 0) != (sign > 0)) return false;
        }
        return true;
    };
    if (convex()) {
        std::vector<b2Vec2> v;
        for (Vec2 p : pts) v.push_back(toB2(p));
        if (hullable(v.data(), int(v.size()))) {
            b2PolygonShape s;
            s.Set(v.data(), int32(v.size()));
            add(s);
            return;
        }
    }
    // A static outline (terrain) collides through a closed chain of edges: a body meets only the edges
    // near it, where long thin triangles would each make a contact (and a time-of-impact check) with
    // every limb whose box they reach. The ghost vertices of the loop keep bodies from catching on the
    // joints between edges. The triangles stay, for queries only: the inside is still solid to rays,
    // points and circles.
    if ((!body_ || body_->bodyType() == BodyType::Static) && !trigger_) {
        std::vector<b2Vec2> loop;
        for (Vec2 p : pts) {
            b2Vec2 q = toB2(p);
            if (!loop.empty() && b2DistanceSquared(loop.back(), q) < b2_linearSlop * b2_linearSlop) continue;
            loop.push_back(q);
        }
        while (loop.size() > 2 && b2DistanceSquared(loop.back(), loop.front()) < b2_linearSlop * b2_linearSlop) loop.pop_back();
        if (loop.size() >= 3) {
            // Counter-clockwise: the edges are one-sided and collide on their right, the outside.
            float twiceArea = 0;
            for (size_t i = 0; i < loop.size(); ++i) twiceArea += b2Cross(loop[i], loop[(i + 1) % loop.size()]);
            if (twiceArea < 0) std::reverse(loop.begin(), loop.end());
            b2ChainShape chain;
            chain.CreateLoop(loop.data(), int32(loop.size()));
            add(chain);
        }
    }
    for (auto& t : triangulate(pts)) {
        // Slivers make Box2D's hull fail; they add nothing solid.
        if (std::abs(Vec2::cross(t[1] - t[0], t[2] - t[0])) < 1e-6f) continue;
        b2Vec2 v[3] = {toB2(t[0]), toB2(t[1]), toB2(t[2])};
        if (!hullable(v, 3)) continue;
        b2PolygonShape s;
        s.Set(v, 3);
        add(s);
    }
}

void EdgeCollider2D::describe(Describe<EdgeCollider2D>& d) {
    describeCollider(d);
    d.field("points", &EdgeCollider2D::points, limit::coordinate);
}
void EdgeCollider2D::makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const {
    if (points.size() < 2) return;
    std::vector<b2Vec2> v;
    for (Vec2 p : points) {
        b2Vec2 q = toB2(xf(p + offset));
        if (!v.empty() && b2DistanceSquared(v.back(), q) < b2_linearSlop * b2_linearSlop) continue;
        v.push_back(q);
    }
    if (v.size() < 2) return;
    b2ChainShape s;
    b2Vec2 prev = v[0] + (v[0] - v[1]);
    b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    s.CreateChain(v.data(), int32(v.size()), prev, next);
    add(s);
}

}  // namespace eng
