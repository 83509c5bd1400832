// The engine's overhead over raw Box2D: the same 11-body, 10-hinge ragdolls built both ways, stepped
// in fixed windows from the same start (bench/window.h).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "bench/window.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"

namespace {

// One row describes a box-shaped part for both builders, so a change here alters both ragdolls
// alike. Position is the box's centre in the upright pose, and w and h are full sizes.
struct Limb {
    const char* name;
    float x, y, w, h, mass;
    // An index into kLimbs, so rows can't be reordered without renumbering. It may point forward:
    // the chest, row 0, hangs on the pelvis, row 1.
    int parent;          // index of the connected body, -1 for none
    // The head's centre at 1.86 with anchor -0.16 puts its hinge at 1.70, the top edge of the
    // chest (1.48 + 0.22).
    float ax, ay;        // hinge anchor in the part's frame
    float lo, hi;        // limits, degrees
};

// chest, pelvis, head, arms, forearms, thighs, shins: about 2.1 units tall.
const Limb kLimbs[] = {
    {"chest", 0, 1.48f, 0.36f, 0.44f, 2, 1, 0, -0.22f, -20, 20},
    {"pelvis", 0, 1.11f, 0.32f, 0.30f, 2, -1, 0, 0, 0, 0},
    {"head", 0, 1.86f, 0.32f, 0.32f, 0.5f, 0, 0, -0.16f, -30, 30},
    {"arm1", 0.1f, 1.44f, 0.12f, 0.40f, 0.3f, 0, 0, 0.2f, -150, 150},
    {"arm2", -0.1f, 1.44f, 0.12f, 0.40f, 0.3f, 0, 0, 0.2f, -150, 150},
    {"hand1", 0.1f, 1.04f, 0.11f, 0.40f, 0.3f, 3, 0, 0.2f, -60, 60},
    {"hand2", -0.1f, 1.04f, 0.11f, 0.40f, 0.3f, 4, 0, 0.2f, -60, 60},
    {"leg1", 0.07f, 0.76f, 0.16f, 0.50f, 0.3f, 1, 0, 0.25f, -12, 12},
    {"leg2", -0.07f, 0.76f, 0.16f, 0.50f, 0.3f, 1, 0, 0.25f, -12, 12},
    {"foot1", 0.07f, 0.29f, 0.14f, 0.58f, 0.3f, 7, 0, 0.22f, 0, 40},
    {"foot2", -0.07f, 0.29f, 0.14f, 0.58f, 0.3f, 8, 0, 0.22f, -40, 0},
};

// Must stay in step with engineWorld: same poses, masses, limits, damping and ground size, or the
// two figures stop being comparable.
std::unique_ptr<b2World> rawWorld(int n) {
    auto w = std::make_unique<b2World>(b2Vec2{0, -9.81f});
    b2World& world = *w;
    world.SetAllowSleeping(false);  // fighters never rest: their balance moves them every step
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    // The surface lies at y = 0, where the feet begin: 0.29 - 0.58 / 2 = 0.
    gs.SetAsBox(float(n) * 2 + 10, 0.5f, {0, -0.5f}, 0);
    ground->CreateFixture(&gs, 0);
    for (int r = 0; r < n; ++r) {
        b2Body* bodies[11];
        for (int i = 0; i < 11; ++i) {
            const Limb& p = kLimbs[i];
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = {p.x + float(r) * 3, p.y};
            d.angularDamping = 1;
            bodies[i] = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(p.w / 2, p.h / 2);
            b2FixtureDef fd;
            fd.shape = &s;
            // Mass over area makes Box2D arrive at the listed mass: the chest's 2 / (0.36 * 0.44)
            // is about 12.6.
            fd.density = p.mass / (p.w * p.h);
            fd.friction = 0.6f;
            fd.filter.groupIndex = int16(-(r + 1));  // a ragdoll's own parts don't collide
            bodies[i]->CreateFixture(&fd);
        }
        // Starts only when all eleven bodies exist, because the chest's parent comes after it in
        // the table.
        for (int i = 0; i < 11; ++i) {
            const Limb& p = kLimbs[i];
            // The pelvis is the root and has no hinge of its own, which leaves ten joints.
            if (p.parent < 0) continue;
            b2RevoluteJointDef jd;
            jd.Initialize(bodies[i], bodies[p.parent], bodies[i]->GetWorldPoint({p.ax, p.ay}));
            jd.enableLimit = true;
            jd.lowerAngle = p.lo * b2_pi / 180;
            jd.upperAngle = p.hi * b2_pi / 180;
            jd.enableMotor = true;
            // With the motor speed left at zero, the motor works as a brake of at most 5 on each
            // hinge.
            jd.maxMotorTorque = 5;
            world.CreateJoint(&jd);
        }
    }
    return w;
}

void rawRagdoll(benchmark::State& state) {
    const int n = int(state.range(0));
    // Neither ragdoll bench settles its world first, so the timed steps begin at the upright pose.
    bench::fixedWindows(state, [n] { return rawWorld(n); }, [](b2World& w, int steps) {
        for (int i = 0; i < steps; ++i) w.Step(1.0f / 50, 8, 3);
    });
    state.counters["fighters"] = n;
}

std::unique_ptr<eng::World> engineWorld(int n) {
    // Everything here is built in code and nothing is loaded by address, so no asset folder is
    // needed.
    auto w = std::make_unique<eng::World>(1, "/nonexistent-asset-dir");
    eng::World& world = *w;
    world.physics().box2d().SetAllowSleeping(false);
    eng::GameObject* ground = world.createObject("ground");
    ground->transform.setPosition({0, -0.5f});
    auto* gc = ground->addComponent<eng::BoxCollider2D>();
    // Full width 4n + 20 is twice the raw ground's half width of 2n + 10: 60 for ten ragdolls in
    // both.
    gc->size = {float(n) * 4 + 20, 1};
    gc->rebuild();
    for (int r = 0; r < n; ++r) {
        // The root makes the limbs of one ragdoll siblings, which the collision setting below
        // relies on.
        eng::GameObject* root = world.createObject("ragdoll");
        std::vector<eng::Rigidbody2D*> bodies;
        for (const Limb& p : kLimbs) {
            eng::GameObject* g = world.createObject(p.name, root);
            g->transform.setPosition({p.x + float(r) * 3, p.y});
            auto* rb = g->addComponent<eng::Rigidbody2D>();
            rb->setMass(p.mass);
            rb->angularDrag = 1;
            // Plays the part of the negative group index in rawWorld.
            rb->collideWithSiblings = false;
            auto* c = g->addComponent<eng::BoxCollider2D>();
            c->size = {p.w, p.h};
            c->rebuild();
            bodies.push_back(rb);
        }
        // Bodies were pushed in table order, so index i and p.parent mean the same here as in
        // kLimbs.
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Limb& p = kLimbs[i];
            if (p.parent < 0) continue;
            auto* h = bodies[i]->gameObject().addComponent<eng::HingeJoint2D>();
            h->anchor = {p.ax, p.ay};
            h->setUseLimits(true);
            // Given in degrees as the table has them; only the raw build converts to radians.
            h->setLimits({p.lo, p.hi});
            h->setUseMotor(true);
            h->setMotor({0, 5});
            h->setConnectedBody(bodies[size_t(p.parent)]);
            // Comes last, once anchor, limits, motor and connected body are all set.
            h->recreate();
        }
    }
    return w;
}

// Steps through the engine's own loop, where rawRagdoll calls Box2D directly; the gap between them
// at equal n is the engine's cost.
void engineRagdoll(benchmark::State& state) {
    const int n = int(state.range(0));
    bench::fixedWindows(state, [n] { return engineWorld(n); }, [](eng::World& w, int steps) { w.runSteps(steps); });
    state.counters["fighters"] = n;
}

}  // namespace

BENCHMARK(rawRagdoll)->Name("RawRagdoll")->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);
// Arguments, iterations and unit match RawRagdoll's, so rows can be compared one to one; n = 50
// means 550 bodies and 500 hinges.
BENCHMARK(engineRagdoll)->Name("EngineRagdoll")->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);
