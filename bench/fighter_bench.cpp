// The cost of a fighter step: N fighters from the template with all their behaviours, stepped through
// the world, beside the same bodies and joints built on Box2D alone (read from the same template).
// Both in fixed windows of steps from a fresh, settled start (bench/window.h).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/window.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/registry.h"

namespace {

constexpr const char* kTemplate = "template/fighter/player";
// At n = 10 the ground's half width is 10 * 3 + 20 = 50, while the fighters stand from x = 0 to x
// = 27.
constexpr float kSpacing = 3;
constexpr int kSettleSteps = 25;

// Gives the first component of that type, or null, which callers use to pass over a node. The
// pointer leads into the node's own JSON, so it is good only while the template stays loaded.
const eng::Json* componentOf(const eng::Json& node, const char* type) {
    for (auto& c : node["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

eng::Vec2 vec(const eng::Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

// One template body as Box2D sees it.
void addShape(b2Body* body, const eng::Json& node, int16 group) {
    b2FixtureDef fd;
    fd.density = 1;
    fd.filter.groupIndex = group;  // a fighter's own bodies pass through each other
    // Both shapes are declared outside the branches because fd.shape only points at one of them
    // until CreateFixture clones it.
    b2PolygonShape poly;
    b2CircleShape circle;
    if (const eng::Json* c = componentOf(node, "BoxCollider2D")) {
        eng::Vec2 s = vec((*c)["size"]);
        // SetAsBox takes half extents, the template full sizes.
        poly.SetAsBox(s.x / 2, s.y / 2);
        fd.shape = &poly;
        fd.friction = c->value("friction", 0.6f);
    } else if (const eng::Json* cc = componentOf(node, "CircleCollider2D")) {
        circle.m_radius = (*cc)["radius"].get<float>();
        fd.shape = &circle;
        fd.friction = cc->value("friction", 0.6f);
    } else if (const eng::Json* pc = componentOf(node, "PolygonCollider2D")) {
        std::vector<b2Vec2> pts;
        for (auto& p : (*pc)["points"]) pts.push_back({p[0].get<float>(), p[1].get<float>()});
        poly.Set(pts.data(), int32(pts.size()));
        fd.shape = &poly;
        fd.friction = pc->value("friction", 0.6f);
    } else {
        // Without a shape there is no computed mass to scale, so the body keeps what Box2D gave
        // it.
        return;
    }
    body->CreateFixture(&fd);
    const eng::Json* rb = componentOf(node, "Rigidbody2D");
    b2MassData md;
    body->GetMassData(&md);
    // Density 1 makes the computed mass equal to the shape's area. Scaling mass and inertia by one
    // factor reaches the template's mass with the shape's own distribution: a 0.5 by 0.4 box
    // weighs 0.2, so a template mass of 2 gives k = 10. The caller has already checked that the
    // node has a Rigidbody2D.
    float k = rb->value("mass", 1.0f) / md.mass;
    md.mass *= k;
    md.I *= k;
    body->SetMassData(&md);
}

std::unique_ptr<b2World> rawWorld(int n) {
    eng::Assets assets(eng::Assets::defaultDir());
    const eng::Json& t = assets.json(kTemplate);
    auto w = std::make_unique<b2World>(b2Vec2{0, -9.81f});
    b2World& world = *w;
    world.SetAllowSleeping(false);  // fighters never rest: their balance moves them every step
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    // Half height 1 around y = -1 puts the surface at y = 0.
    gs.SetAsBox(float(n) * kSpacing + 20, 1, {0, -1}, 0);
    b2FixtureDef gf;
    gf.shape = &gs;
    gf.friction = 0.8f;
    ground->CreateFixture(&gf);
    // Bodies come first and joints in a second pass, since a hinge may name a part listed after
    // its own. The name map is made anew for each fighter, so joints never cross between fighters.
    for (int r = 0; r < n; ++r) {
        std::map<std::string, b2Body*> byName;
        for (auto& node : t["children"]) {
            const eng::Json* rb = componentOf(node, "Rigidbody2D");
            if (!rb) continue;
            b2BodyDef d;
            d.type = b2_dynamicBody;
            eng::Vec2 p = vec(node["position"]);
            d.position = {p.x + float(r) * kSpacing, p.y};
            d.angularDamping = rb->value("angularDrag", 0.05f);
            d.linearDamping = rb->value("linearDrag", 0.0f);
            b2Body* b = world.CreateBody(&d);
            // Fighter 0 gets group -1, fighter 1 gets -2. Zero would mean no group, and parts
            // would then collide with their own fighter.
            addShape(b, node, int16(-(r + 1)));
            byName[node["name"].get<std::string>()] = b;
        }
        for (auto& node : t["children"]) {
            const eng::Json* h = componentOf(node, "HingeJoint2D");
            if (!h) continue;
            b2Body* self = byName.at(node["name"].get<std::string>());
            b2Body* other = byName.at((*h)["connectedBody"].get<std::string>());
            b2RevoluteJointDef jd;
            eng::Vec2 a = vec((*h)["anchor"]);
            // Initialize wants the anchor in world space and takes the current pose as angle zero,
            // so the limits count from the template's pose. The angle is that of the connected
            // body relative to this one.
            jd.Initialize(self, other, self->GetWorldPoint({a.x, a.y}));
            jd.enableLimit = h->value("useLimits", false);
            // The template holds degrees, Box2D radians: 90 becomes about 1.571.
            jd.lowerAngle = (*h)["limits"]["min"].get<float>() * b2_pi / 180;
            jd.upperAngle = (*h)["limits"]["max"].get<float>() * b2_pi / 180;
            if (h->contains("motor")) {
                // The motor speed stays at zero, so an enabled motor resists turning, up to this
                // torque.
                jd.enableMotor = h->value("useMotor", false);
                jd.maxMotorTorque = (*h)["motor"]["maxMotorTorque"].get<float>();
            }
            world.CreateJoint(&jd);
        }
    }
    for (int i = 0; i < kSettleSteps; ++i) world.Step(1.0f / 50, 8, 3);
    return w;
}

void rawRagdoll(benchmark::State& state) {
    const int n = int(state.range(0));
    bench::fixedWindows(state, [n] { return rawWorld(n); }, [](b2World& w, int steps) {
        for (int i = 0; i < steps; ++i) w.Step(1.0f / 50, 8, 3);
    });
    state.counters["fighters"] = n;
}

std::unique_ptr<eng::World> fighterWorld(int n) {
    knockabout::registerGameComponents();
    auto w = std::make_unique<eng::World>(1);
    eng::World& world = *w;
    world.physics().box2d().SetAllowSleeping(false);
    // The engine's box takes full sizes, hence the doubling: at n = 10 it is 100 wide and 2 high
    // around y = -1, the same ground as in rawWorld.
    world.build({{"name", "Ground"},
                 {"tag", "Ground"},
                 {"position", {0, -1}},
                 {"components",
                  {{{"type", "Rigidbody2D"}, {"bodyType", 2}},
                   {{"type", "BoxCollider2D"}, {"size", {2 * (float(n) * kSpacing + 20), 2}}, {"friction", 0.8}}}}},
                "bench ground");
    for (int r = 0; r < n; ++r) world.instantiate(kTemplate, {float(r) * kSpacing, 0});
    world.runSteps(kSettleSteps);
    // Switched on only after settling; fighterStep also clears the sum before each window.
    world.physics().timeBox2d = true;
    return w;
}

// Beside the whole step, the share of it spent in Box2D's own step of the same world.
void fighterStep(benchmark::State& state) {
    const int n = int(state.range(0));
    double box2d = 0;
    // The total covers the same windows as the box2d sum, which makes their ratio a share: 0.03 s
    // of 0.05 s gives 0.6.
    double total = bench::fixedWindows(state, [n] { return fighterWorld(n); }, [&box2d](eng::World& w, int steps) {
        w.physics().box2dSeconds = 0;
        w.runSteps(steps);
        box2d += w.physics().box2dSeconds;
    });
    state.counters["fighters"] = n;
    state.counters["box2d_share"] = total > 0 ? box2d / total : 0;
    // With 30 iterations of 100 steps, 0.06 s in Box2D comes to 20 microseconds a step.
    state.counters["box2d_us_per_step"] = box2d / double(state.iterations()) / bench::kWindowSteps * 1e6;
}

}  // namespace

// Manual time is required, because fixedWindows reports its own time per step through
// SetIterationTime.
BENCHMARK(fighterStep)->Name("FighterStep")->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);
// The lead's RawRagdoll uses hand-written boxes; this one reads the fighter template's own shapes.
BENCHMARK(rawRagdoll)->Name("RawRagdoll/template")->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);
