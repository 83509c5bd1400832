/*
 * Runs a Box2D world for the engine and turns its callbacks into component events. Each step lets
 * effectors act on the trigger pairs left by the last one, advances the world in substeps, then
 * dispatches the queued contacts. Listener and Filter sit between Box2D and the colliders: one
 * counts touching fixtures per collider pair, the other decides which pairs may touch. Queries
 * read the same world without changing it and report colliders, not fixtures. Static bodies are
 * shared per game object, and a collider that swaps its fixtures must do so between beginRebuild
 * and endRebuild to keep its contacts.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/physics/box2d_util.h"

namespace eng {
using namespace b2util;

namespace {
// The user data pointer of a fixture holds its Collider2D, or zero for a fixture without one, so
// callers test the result for null.
Collider2D* colliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
}  // namespace

// Contacts are collected during the Box2D step and handed to components after it, so that game code
// never runs inside a Box2D callback. A collider pair touching through several fixtures is one contact.
struct Physics::Listener : b2ContactListener, b2DestructionListener {
    struct Event {
        enum class Kind { Enter, Exit, TriggerEnter, TriggerExit } kind;
        // Held as Ref because a collider may be destroyed between the callback and dispatch, which
        // then drops the event.
        Ref<Collider2D> a, b;
        Vec2 normal;  // from a toward b
        std::array<Vec2, 2> points{};
        int count = 0;
        Vec2 relVel;  // b's velocity minus a's
    };
    struct Pair {
        Ref<Collider2D> a, b;
        // Number of fixture pairs now touching. The pair begins when this leaves 0 and ends when
        // it returns to 0.
        int count = 0;
        bool trigger = false;
    };
    using Key = std::pair<uint64_t, uint64_t>;
    std::vector<Event> events;
    std::map<Key, Pair> pairs;
    // Colliders between beginRebuild and endRebuild. Contacts they lose meanwhile go to limbo
    // instead of raising an exit.
    std::vector<Collider2D*> rebuilding;
    std::map<Key, Pair> limbo;  // pairs whose fixtures are being rebuilt

    // Keyed by creation order, so that every run walks the pairs in the same order.
    static Key keyOf(Collider2D* a, Collider2D* b) { return {idOf(a), idOf(b)}; }
    static uint64_t idOf(Collider2D* c);
    bool isRebuilding(Collider2D* c) const { return std::find(rebuilding.begin(), rebuilding.end(), c) != rebuilding.end(); }

    // Counts the new fixture contact and queues an enter event only for the first one of a pair. A
    // polygon of two triangles landing on one box takes the count to 1, with an event, and then to
    // 2, without.
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        // The lower id goes first, so a pair has one key whichever fixture Box2D names first. The
        // swap is remembered in flipped, because the manifold still follows the fixture order.
        if (idOf(a) > idOf(b)) std::swap(a, b);
        bool flipped = a != colliderOf(contact->GetFixtureA());
        Key k = keyOf(a, b);
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        auto& p = pairs[k];
        p.a = a;
        p.b = b;
        p.trigger = trigger;
        if (p.count++ > 0) return;
        // The pair was touching before its fixtures were rebuilt, so it simply goes on: no exit
        // was sent and no second enter is due.
        if (auto it = limbo.find(k); it != limbo.end()) {
            limbo.erase(it);
            return;
        }
        Event e{trigger ? Event::Kind::TriggerEnter : Event::Kind::Enter, a, b};
        if (!trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            int n = contact->GetManifold()->pointCount;
            // Box2D's normal runs from fixture A to fixture B. After a swap it is negated so that
            // it still runs from a to b.
            e.normal = fromB2(wm.normal) * (flipped ? -1.0f : 1.0f);
            e.count = n;
            for (int i = 0; i < n && i < 2; ++i) e.points[size_t(i)] = fromB2(wm.points[i]);
            b2Body* ba = contact->GetFixtureA()->GetBody();
            b2Body* bb = contact->GetFixtureB()->GetBody();
            // Velocities are taken at the contact point, so that spin counts too. With no manifold
            // point, the first body's position serves instead.
            b2Vec2 at = n > 0 ? wm.points[0] : ba->GetPosition();
            Vec2 rel = fromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
            e.relVel = flipped ? -rel : rel;
        }
        events.push_back(e);
    }
    // Undoes one BeginContact. Box2D also calls this while a fixture is being destroyed, outside a
    // step, so the event may wait in the queue until the next dispatch.
    void EndContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        if (idOf(a) > idOf(b)) std::swap(a, b);
        Key k = keyOf(a, b);
        auto it = pairs.find(k);
        if (it == pairs.end()) return;
        if (--it->second.count > 0) return;
        Pair p = it->second;
        pairs.erase(it);
        if (isRebuilding(a) || isRebuilding(b)) {
            // The fixtures vanish but the colliders may still touch. The pair waits here until the
            // next world step either begins it again or leaves it for dispatch to end.
            limbo[k] = p;
            return;
        }
        events.push_back({p.trigger ? Event::Kind::TriggerExit : Event::Kind::Exit, a, b});
    }
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

uint64_t Physics::Listener::idOf(Collider2D* c) { return c->seqId(); }

// Decides for Box2D whether two fixtures may make a contact at all. A refused pair gives neither a
// collision nor a trigger event.
struct Physics::Filter : b2ContactFilter {
    Physics* physics;
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b) return true;
        // These fixtures make no contacts, while the queries further down do not leave them out.
        if (queryOnly(fa) || queryOnly(fb)) return false;
        // The broadphase asks again for every overlapping pair each time a body leaves its margin, and
        // most answers are no: the cheap tests go first, the walk up the hierarchy last.
        if (!physics->layersCollide(a->layer_, b->layer_)) return false;
        Rigidbody2D* ra = a->attachedRigidbody();
        Rigidbody2D* rb = b->attachedRigidbody();
        // Two bodies under the same root object ignore each other unless either of them sets
        // collideWithSiblings.
        if (ra && rb && ra != rb && !ra->collideWithSiblings && !rb->collideWithSiblings &&
            ra->rootObject() == rb->rootObject())
            return false;
        return a->isActiveAndEnabled() && b->isActiveAndEnabled();
    }
};

// Box2D calls this when a joint dies along with one of its bodies, not when the joint itself is
// destroyed explicitly. Clearing joint_ keeps the component from using or destroying a joint that
// is already gone.
void Physics::Listener::SayGoodbye(b2Joint* joint) {
    if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
        h->joint_ = nullptr;
        h->world().physics().removeJoint(h);
    }
}

Physics::Physics(World& w)
    : world_ref_(w), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>()),
      filter_(std::make_unique<Filter>()) {
    filter_->physics = this;
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(listener_.get());
    // All bits set: every layer collides with every other until the settings or setLayersCollide
    // say otherwise.
    collide_.fill(0xffffffffu);
    for (int i = 0; i < kLayerCount; ++i) layerNames_[size_t(i)] = i == 0 ? "Default" : "";
}

Physics::~Physics() = default;

Vec2 Physics::gravity() const { return fromB2(world_->GetGravity()); }
void Physics::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }

// Writes both halves of the matrix, as the filter may ask with the layers in either order. Turning
// off 9 and 11 clears bit 11 in row 9 and bit 9 in row 11.
void Physics::setLayersCollide(int a, int b, bool on) {
    if (on) {
        collide_[size_t(a)] |= 1u << b;
        collide_[size_t(b)] |= 1u << a;
    } else {
        collide_[size_t(a)] &= ~(1u << b);
        collide_[size_t(b)] &= ~(1u << a);
    }
}

void Physics::loadSettings(const Json& j, const std::string& file) {
    LoadContext ctx{file};
    if (!j.is_object()) ctx.fail("expected an object");
    if (j.contains("layers")) {
        ctx.field = "layers";
        for (auto& [k, v] : j["layers"].items()) {
            int l = -1;
            auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), l);
            // The number must use up the whole key: "9x" parses as 9 but stops early, so it is
            // turned into -1 and refused below.
            if (ec != std::errc() || end != k.data() + k.size()) l = -1;
            if (l < 0 || l >= kLayerCount || !v.is_string()) ctx.fail("expected {\"0..31\": \"name\"}");
            layerNames_[size_t(l)] = v.get<std::string>();
        }
    }
    if (j.contains("ignore")) {
        ctx.field = "ignore";
        // Each entry only switches a pair off. Pairs that are not listed keep the state they had
        // before the call.
        for (auto& p : j["ignore"]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
                ctx.fail("expected pairs of layer numbers");
            int a = p[0].get<int>(), b = p[1].get<int>();
            if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) ctx.fail("layer out of range 0-31");
            setLayersCollide(a, b, false);
        }
    }
    if (j.contains("gravity")) {
        Vec2 g;
        ctx.field = "gravity";
        FieldIO<Vec2>::load(g, j["gravity"], ctx);
        checkLimit(g, limit::acceleration, ctx);
        setGravity(g);
    }
}

int Physics::layerByName(std::string_view n) const {
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[size_t(i)] == n) return i;
    return -1;
}

void Physics::addBody(Rigidbody2D* b) { bodies_.push_back(b); }
void Physics::removeBody(Rigidbody2D* b) { std::erase(bodies_, b); }
void Physics::addEffector(Effector2D* e) { effectors_.push_back(e); }
void Physics::removeEffector(Effector2D* e) { std::erase(effectors_, e); }
void Physics::addJoint(HingeJoint2D* j) { joints_.push_back(j); }
void Physics::removeJoint(HingeJoint2D* j) { std::erase(joints_, j); }

// Finds or creates the one static body that stands for this object, so that several colliders on
// it share a body. A new body takes the object's present position and rotation; later moves reach
// it through moveStaticBody.
b2Body* Physics::staticBodyFor(GameObject& go) {
    for (auto& s : statics_)
        if (s.owner.get() == &go) return s.body;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(go.transform.position());
    def.angle = go.transform.rotation() * kDeg2Rad;
    b2Body* b = world_->CreateBody(&def);
    statics_.push_back({&go, b});
    return b;
}

void Physics::moveStaticBody(GameObject& go) {
    for (auto& s : statics_)
        if (s.owner.get() == &go) s.body->SetTransform(toB2(go.transform.position()), go.transform.rotation() * kDeg2Rad);
}

// A single static body without fixtures at the world origin, made on first use and then handed to
// every caller.
b2Body* Physics::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void Physics::releaseStaticBody(GameObject& go) {
    for (auto it = statics_.begin(); it != statics_.end(); ++it)
        if (it->owner.get() == &go) {
            // Other colliders of the object may still have fixtures on the body. Only when the
            // last is gone is the body destroyed, so a caller must remove its own fixture first.
            if (it->body->GetFixtureList() == nullptr) {
                world_->DestroyBody(it->body);
                statics_.erase(it);
            }
            // Returning at once matters, because the erase above has invalidated the iterator.
            return;
        }
}

// Opens the span in which the collider's lost contacts are parked. Destroy the old fixtures after
// this call and before endRebuild, otherwise touching pairs would get an exit and a fresh enter.
void Physics::beginRebuild(Collider2D* c) { listener_->rebuilding.push_back(c); }
void Physics::endRebuild(Collider2D* c) { std::erase(listener_->rebuilding, c); }

void Physics::step(float dt) {
    // Effectors act on what overlaps their triggers as of the last step.
    for (Effector2D* e : effectors_) {
        if (!e->isActiveAndEnabled()) continue;
        for (auto& [k, p] : listener_->pairs) {
            Collider2D* a = p.a.get();
            Collider2D* b = p.b.get();
            if (!a || !b) continue;
            // The collider of the pair that sits on the effector's own object; a pair with neither
            // side there is no concern of this effector.
            Collider2D* mine = &a->gameObject() == &e->gameObject() ? a : (&b->gameObject() == &e->gameObject() ? b : nullptr);
            if (!mine) continue;
            Collider2D* other = mine == a ? b : a;
            Rigidbody2D* body = other->attachedRigidbody();
            if (!body || body->bodyType() != BodyType::Dynamic) continue;
            // Bit n of the mask stands for layer n: a body whose collider is on layer 9 is
            // affected only if colliderMask has 0x200 set.
            if (e->useColliderMask && !((uint32_t(e->colliderMask) >> other->gameObject().layer()) & 1u)) continue;
            e->apply(*body, *mine);
        }
    }
    for (int i = 0; i < subSteps; ++i) {
        // Bodies are told how many substeps remain, this one included. With dt 0.02 and subSteps 2
        // they get (0.01, 2) and then (0.01, 1), so the time left is the product of the two.
        for (Rigidbody2D* b : bodies_) b->beforeStep(dt / float(subSteps), subSteps - i);
        if (timeBox2d) {
            auto t0 = std::chrono::steady_clock::now();
            world_->Step(dt / float(subSteps), velocityIterations, positionIterations);
            // Contact and filter callbacks run inside Step, so their time is counted here, while
            // effectors, body hooks and dispatch are not.
            box2dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        } else {
            world_->Step(dt / float(subSteps), velocityIterations, positionIterations);
        }
    }
    // Runs once after the last substep and before dispatch, so event handlers see bodies whose
    // step is complete.
    for (Rigidbody2D* b : bodies_) b->afterStep();
    dispatch();
}

namespace {
// Calls f on the components of the collider's object and then on those of its body's object when
// that is a different one, so a rigidbody on a parent hears about colliders on its children.
void deliver(GameObject& go, GameObject* bodyObject, const std::function<void(Component&)>& f) {
    if (go.destroyed() || !go.activeInHierarchy()) return;
    // Events reach every component, enabled or not (several switch themselves on from a contact).
    for (size_t i = 0; i < go.components().size(); ++i) f(*go.components()[i]);
    if (bodyObject && bodyObject != &go && !bodyObject->destroyed())
        for (size_t i = 0; i < bodyObject->components().size(); ++i) f(*bodyObject->components()[i]);
}
GameObject* bodyObjectOf(Collider2D* c) {
    Rigidbody2D* r = c->attachedRigidbody();
    return r ? &r->gameObject() : nullptr;
}
}  // namespace

void Physics::dispatch() {
    // The queue is taken out first. A handler that destroys or rebuilds a collider can queue new
    // events, and these wait for the next dispatch instead of growing the list being walked.
    auto events = std::move(listener_->events);
    listener_->events.clear();
    // Pairs still waiting after a rebuild's first step have really ended.
    for (auto& [k, p] : listener_->limbo) events.push_back({p.trigger ? Listener::Event::Kind::TriggerExit : Listener::Event::Kind::Exit, p.a, p.b});
    listener_->limbo.clear();
    for (auto& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        using K = Listener::Event::Kind;
        if (e.kind == K::TriggerEnter || e.kind == K::TriggerExit) {
            bool enter = e.kind == K::TriggerEnter;
            deliver(a->gameObject(), bodyObjectOf(a), [&](Component& c) { enter ? c.onTriggerEnter(*b) : c.onTriggerExit(*b); });
            // The handlers of the first side may have destroyed either collider, so both are
            // looked up again before the second side is told.
            if (e.b.get() && e.a.get())
                deliver(b->gameObject(), bodyObjectOf(b), [&](Component& c) { enter ? c.onTriggerEnter(*a) : c.onTriggerExit(*a); });
            continue;
        }
        Collision ca;
        ca.collider = a;
        ca.otherCollider = b;
        ca.otherRigidbody = b->attachedRigidbody();
        ca.otherObject = &b->gameObject();
        // Zero for an exit, which is queued without points, so handlers of onCollisionExit get no
        // contacts.
        ca.contactCount = e.count;
        ca.relativeVelocity = e.relVel;
        Collision cb = ca;
        cb.collider = b;
        cb.otherCollider = a;
        cb.otherRigidbody = a->attachedRigidbody();
        cb.otherObject = &a->gameObject();
        cb.relativeVelocity = -e.relVel;
        for (int i = 0; i < e.count && i < 2; ++i) {
            // For a ball a resting on ground b the stored normal is (0, -1). The ball receives (0,
            // 1) and the ground (0, -1), each pointing toward its receiver.
            ca.contacts[size_t(i)] = {e.points[size_t(i)], -e.normal};  // toward a
            cb.contacts[size_t(i)] = {e.points[size_t(i)], e.normal};   // toward b
        }
        bool enter = e.kind == K::Enter;
        deliver(a->gameObject(), bodyObjectOf(a), [&](Component& c) { enter ? c.onCollisionEnter(ca) : c.onCollisionExit(ca); });
        if (e.b.get() && e.a.get())
            deliver(b->gameObject(), bodyObjectOf(b), [&](Component& c) { enter ? c.onCollisionEnter(cb) : c.onCollisionExit(cb); });
    }
    // Triggers that stay overlapped hear about it every step.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> stays;
    for (auto& [k, p] : listener_->pairs)
        if (p.trigger && p.count > 0) stays.push_back({p.a, p.b});
    for (auto& [ra, rb] : stays) {
        Collider2D* a = ra.get();
        Collider2D* b = rb.get();
        if (!a || !b) continue;
        deliver(a->gameObject(), bodyObjectOf(a), [&](Component& c) { c.onTriggerStay(*b); });
        if ((a = ra.get()) && (b = rb.get())) deliver(b->gameObject(), bodyObjectOf(b), [&](Component& c) { c.onTriggerStay(*a); });
    }
}

// ---- queries ----

namespace {
// The test shared by the queries: a live, enabled collider, on a layer in the mask, and a sensor
// only when triggers are wanted.
bool accept(const b2Fixture* f, uint32_t mask, bool triggers) {
    Collider2D* c = colliderOf(f);
    if (!c || !c->isActiveAndEnabled()) return false;
    if (f->IsSensor() && !triggers) return false;
    return (mask >> c->gameObject().layer()) & 1u;
}
struct RayCollector : b2RayCastCallback {
    uint32_t mask;
    std::vector<RaycastHit> hits;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        // To Box2D, -1 means ignore this fixture and carry on, and 1 means carry on with the ray
        // at full length. Returning the fraction would shorten the ray and lose the hits behind
        // it.
        if (!accept(f, mask, false)) return -1;
        Collider2D* c = colliderOf(f);
        hits.push_back({c, c->attachedRigidbody(), fromB2(p), fromB2(n), fraction * length, fraction});
        return 1;
    }
};
struct PointQuery : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers = false;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        // The tree compares enlarged boxes, so a candidate may still miss the point and needs the
        // exact test. Edge and chain shapes contain no point and are not found this way.
        if (accept(f, mask, triggers) && f->TestPoint(p)) found.push_back(f);
        return true;
    }
};
/// The accepted fixtures that contain a point.
std::vector<b2Fixture*> fixturesAt(b2World& world, Vec2 p, uint32_t mask, bool triggers) {
    PointQuery pq;
    pq.p = toB2(p);
    pq.mask = mask;
    pq.triggers = triggers;
    b2AABB box;
    box.lowerBound = pq.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = pq.p + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&pq, box);
    return pq.found;
}
}  // namespace

std::vector<RaycastHit> Physics::raycastAll(Vec2 origin, Vec2 dir, float distance, uint32_t mask) const {
    std::vector<RaycastHit> out;
    // Box2D asserts on a zero-length ray, and on NaN in a ray or the tree: such a query hits nothing.
    if (!isFinite(origin) || !isFinite(dir) || !std::isfinite(distance)) return out;
    Vec2 d = dir.normalized();
    // The end point is checked as well, since finite inputs can still overflow when multiplied and
    // added.
    if (distance <= 0 || d.sqrMagnitude() == 0 || !isFinite(origin + d * distance)) return out;
    // A ray that starts inside a collider hits it at distance 0: terrain is solid, not only an edge.
    std::vector<Collider2D*> inside;
    // Box2D's ray cast does not report a circle or polygon that already contains the start, so
    // these are looked up separately. Their normal is the reversed ray direction.
    for (b2Fixture* f : fixturesAt(*world_, origin, mask, false)) {
        Collider2D* c = colliderOf(f);
        if (std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
        inside.push_back(c);
        out.push_back({c, c->attachedRigidbody(), origin, -d, 0, 0});
    }
    RayCollector rc;
    rc.mask = mask;
    rc.length = distance;
    world_->RayCast(&rc, toB2(origin), toB2(origin + d * distance));
    for (auto& h : rc.hits)
        if (std::find(inside.begin(), inside.end(), h.collider) == inside.end()) out.push_back(h);
    // Box2D reports fixtures in tree order, not by distance. The sort is stable, so colliders
    // around the origin stay ahead of others at distance 0.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // One hit per collider (a triangulated polygon reports each triangle).
    std::vector<RaycastHit> unique;
    // Because the hits are sorted, the one kept is the nearest: triangles of one polygon hit at 2
    // and 3 leave the hit at 2.
    for (auto& h : out)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; })) unique.push_back(h);
    return unique;
}

RaycastHit Physics::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask) const {
    auto all = raycastAll(origin, dir, distance, mask);
    return all.empty() ? RaycastHit{} : all.front();
}

RaycastHit Physics::linecast(Vec2 a, Vec2 b, uint32_t mask) const { return raycast(a, b - a, (b - a).magnitude(), mask); }

// Collects candidates by bounding box, then tests the real shapes against the circle, so something
// near a corner of the box but beyond r is left out. Each collider appears once, in no particular
// order.
std::vector<Collider2D*> Physics::overlapCircle(Vec2 c, float r, uint32_t mask, bool triggers) const {
    if (!isFinite(c) || !std::isfinite(r) || r < 0) return {};
    struct Q : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } q;
    b2AABB box;
    box.lowerBound = toB2(c - Vec2{r, r});
    box.upperBound = toB2(c + Vec2{r, r});
    world_->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_radius = r;
    b2Transform id;
    id.Set(toB2(c), 0);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        if (!accept(f, mask, triggers)) continue;
        Collider2D* col = colliderOf(f);
        if (std::find(out.begin(), out.end(), col) != out.end()) continue;
        bool hit = false;
        // A shape such as a chain has several children, and touching one of them is enough.
        for (int ci = 0; ci < f->GetShape()->GetChildCount() && !hit; ++ci)
            hit = b2TestOverlap(&circle, 0, f->GetShape(), ci, id, f->GetBody()->GetTransform());
        if (hit) out.push_back(col);
    }
    return out;
}

// Triggers count here, unlike in raycast. Where several colliders cover the point, the one the
// tree yields first is returned, with no order by depth or layer.
Collider2D* Physics::overlapPoint(Vec2 p, uint32_t mask) const {
    if (!isFinite(p)) return nullptr;
    auto found = fixturesAt(*world_, p, mask, true);
    return found.empty() ? nullptr : colliderOf(found.front());
}

// Digests position, angle and velocities of the bodies in the order they were added, so two runs
// can be compared by one number. It works on the exact bits: the smallest drift changes the input,
// and 0.0 differs from -0.0.
uint64_t Physics::stateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i) {
            h ^= (u >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (Rigidbody2D* b : bodies_) {
        if (!b->body_) continue;
        mix(b->body_->GetPosition().x);
        mix(b->body_->GetPosition().y);
        mix(b->body_->GetAngle());
        mix(b->body_->GetLinearVelocity().x);
        mix(b->body_->GetLinearVelocity().y);
        mix(b->body_->GetAngularVelocity());
    }
    return h;
}

}  // namespace eng
