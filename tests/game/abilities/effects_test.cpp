// The effect components: on small objects built in the test world, and where the shipped templates
// put them (the fighters' faces, the electric boss's feet, the zones' banners, the ball's spot, the
// shielded fighter's crown).
#include "game/abilities/effects.h"

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "game/abilities/power_up.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/fixtures/game_test.h"

namespace abilities_test {
namespace {

// Objects built here live in the fixture's world, and components act on them only when that world
// is stepped, so each test sets its fields first, runs steps and then reads the result.
class EffectComponents : public testing_support::GameTest {
protected:
    eng::GameObject* object(const char* name, eng::GameObject* parent = nullptr) {
        eng::GameObject* g = world->createObject(name);
        if (parent) g->transform.setParent(parent, false);
        return g;
    }
};

TEST_F(EffectComponents, ARoundEndStaysRoundOnAStretchedParent) {
    eng::GameObject* arm = object("Arm");
    arm->transform.setLocalScale({2, 1});
    eng::GameObject* end = object("End", arm);
    end->addComponent<knockabout::adaptRond>();
    world->runSteps(1);
    // The arm is stretched by 2 along x, so the end shrinks its own x to match: 0.7 * 2 = 1.4
    // across and 1.4 * 1 = 1.4 up, which is round in world terms.
    EXPECT_FLOAT_EQ(end->transform.localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(end->transform.localScale().y, 1.4f);
    EXPECT_FLOAT_EQ(end->transform.localDepth(), 0.1f);
    // The shipped grabber's fists, once.
    eng::GameObject* grabber = world->instantiate("template/enemy/grabber", {20, 0});
    for (const char* fist : {"Fist1", "Fist2"}) {
        grabber->find(fist)->setActive(true);  // as its reach does
        // The depth is written by the component during a step, so a fist switched on by hand needs
        // one before it can be checked.
        world->runSteps(1);
        EXPECT_FLOAT_EQ(grabber->find(fist)->transform.localDepth(), 0.1f);
    }
}

TEST_F(EffectComponents, AFightersFaceLooksRightOnlyWhilePushedRightAndStaysPutInAnAttack) {
    eng::GameObject* enemy = world->instantiate("template/fighter/enemy", {0, 0});
    auto* pd = enemy->getComponent<knockabout::PlayerDirection>();
    eng::GameObject* face = enemy->find("Head/Face");
    ASSERT_TRUE(enemy->getComponent<knockabout::adaptPos>() && face);
    const float x = face->transform.localPosition().x;
    // Everything below tells the side by the sign of x alone, so the template's own offset has to
    // be positive and must be read before the first step can mirror it.
    ASSERT_GT(x, 0);
    struct Case {
        float push;
        bool combat;
        float want;
    };
    // Standing still looks left, even right after looking right; an attack keeps the last side.
    for (const Case& c : std::vector<Case>{{1, false, x}, {0, false, -x}, {0.3f, false, x}, {-1, false, -x},
                                           {1, true, -x}, {0.3f, false, x}, {0, true, x}}) {
        SCOPED_TRACE(eng::cat(c.push, c.combat ? " in an attack" : ""));
        // The rows share one enemy and their order matters. The push of 1 in an attack wants -x
        // only because the row before left the face there, and the last row keeps x from the 0.3
        // push.
        pd->direction = {c.push, 0};
        pd->Combat = c.combat;
        world->runSteps(1);
        EXPECT_FLOAT_EQ(face->transform.localPosition().x, c.want);
    }
    // Every shipped fighter carries it.
    for (const char* t : {"template/fighter/player", "template/fighter/boss", "template/boss/electric"})
        EXPECT_NE(world->instantiate(t, {40, 0})->getComponent<knockabout::adaptPos>(), nullptr) << t;
}

TEST_F(EffectComponents, TheElectricBossSparksWhereItsFeetLandAsItWalksAndTheSparksGoOutWhenItIsStunned) {
    world->loadScene("scenario/stand");  // flat ground, its top at y = 0
    world->destroy(world->find("Player"));
    eng::GameObject* boss = world->instantiate("template/boss/electric", {0, 0.5f});
    eng::GameObject* sparks = boss->find("Sparks");
    ASSERT_TRUE(sparks && !sparks->activeSelf());
    auto* life = boss->getComponent<knockabout::UnitLife>();
    auto* pd = boss->getComponent<knockabout::PlayerDirection>();
    world->runSeconds(1);
    int landings = 0;
    // Read after the one second of settling, so sparks already lit by the drop from 0.5 do not
    // count as a landing.
    bool was = sparks->activeSelf();
    for (int i = 0; i < 200; ++i) {
        // The direction is written again before each step, so the boss is still being pushed right
        // whatever the step before did to the field.
        pd->direction = {1, 0};
        world->runSteps(1);
        const bool now = sparks->activeSelf();
        // Only the change from off to on counts. Sparks that stay lit over several steps are one
        // landing, and their place is checked at the moment they appear.
        if (now && !was) {
            ++landings;
            // At a foot, on the ground's top, turned with the ground's normal.
            float foot = 1e9f;
            for (const char* f : {"Foot1", "Foot2"})
                foot = std::min(foot, (sparks->transform.position() - boss->find(f)->transform.position()).magnitude());
            // Either foot may be the one that came down, so the nearer of the two is measured.
            EXPECT_LT(foot, 0.6f);
            EXPECT_NEAR(sparks->transform.position().y, 0, 0.05f);
            EXPECT_NEAR(sparks->transform.rotation(), 180, 0.5f);
        }
        was = now;
    }
    EXPECT_GE(landings, 3);
    for (int i = 0; i < 200 && !sparks->activeSelf(); ++i) {
        pd->direction = {1, 0};
        world->runSteps(1);
    }
    // The walk goes on for up to 200 more steps until the sparks are lit. Without this the stun
    // check below could pass on sparks that were already out.
    ASSERT_TRUE(sparks->activeSelf());
    life->stun = true;
    world->runSteps(1);
    EXPECT_FALSE(sparks->activeSelf()) << "out at once";
}

// The limit is bracketed from both sides: 45 degrees must show the effect and 55 must not.
TEST_F(EffectComponents, AGroundEffectShowsOnlyOnGroundFlatterThanFiftyDegrees) {
    for (auto [tilt, shows] : std::vector<std::pair<float, bool>>{{0, true}, {45, true}, {55, false}}) {
        SCOPED_TRACE(tilt);
        // A new world for each tilt, so the ground and body of the row before can't touch this
        // one.
        world = testing_support::gameWorld();
        eng::GameObject* ground = world->build(eng::Json::parse(R"({"name": "Ground", "tag": "Ground",
            "components": [{"type": "BoxCollider2D", "size": [20, 1]}]})"), "ground");
        ground->transform.setRotation(tilt);
        eng::GameObject* body = world->build(eng::Json::parse(R"({"name": "Body", "position": [0, 2],
            "components": [{"type": "UnitLife"}, {"type": "Rigidbody2D", "gravityScale": 3},
                           {"type": "CircleCollider2D", "radius": 0.2},
                           {"type": "effectOnHitGround", "charac": "", "elec": "Fx"}],
            "children": [{"name": "Fx", "active": false}]})"), "body");
        // The effect is built inactive, so finding it active later means that the landing switched
        // it on.
        eng::GameObject* fx = body->find("Fx");
        bool seen = false;
        for (int i = 0; i < 60; ++i) {
            world->runSteps(1);
            // The flag latches: an effect that lights up and goes out again within the 60 steps
            // still counts, and for 55 degrees it must have been off after every step.
            seen |= fx->activeSelf();
        }
        EXPECT_EQ(seen, shows);
    }
}

TEST_F(EffectComponents, AZonesBannerFadesInAsTheCameraComesNear) {
    // The camera starts 100 to the left, before the zone exists, so the banner's first steps
    // already see it as far away.
    eng::GameObject* cam = world->build(eng::Json::parse(R"({"name": "Camera", "position": [-100, 0],
        "components": [{"type": "Camera"}]})"), "camera");
    eng::GameObject* zone = world->instantiate("template/level/zone/0", {0, 0});
    eng::GameObject* banner = zone->find("Banner");
    auto* fade = banner->getComponent<knockabout::AppearSprite>();
    auto* sp = banner->getComponent<eng::ShapeRenderer>();
    ASSERT_TRUE(fade && sp);
    world->runSeconds(0.2f);
    EXPECT_FLOAT_EQ(sp->color.a, 0) << "unseen from afar";
    const eng::Vec2 at = banner->transform.position();
    // The squared distance against MAX_DISTANCE: half of it gives half the alpha, on it full.
    cam->transform.setPosition(at + eng::Vec2{std::sqrt(fade->MAX_DISTANCE / 2), 0});
    world->runSteps(1);
    // The camera stands at the square root of MAX_DISTANCE / 2, so the squared distance is half
    // the maximum and the alpha is 1 - 0.5 = 0.5.
    EXPECT_NEAR(sp->color.a, 0.5f, 1e-3f);
    cam->transform.setPosition(at);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(sp->color.a, 1);
    // Going away again leaves it as it was once past the distance.
    cam->transform.setPosition(at + eng::Vec2{100, 0});
    // The camera jumps from the banner to 100 away between two steps. No step runs inside the
    // distance on the way out, so the last alpha written, 1, stays.
    world->runSteps(1);
    EXPECT_FLOAT_EQ(sp->color.a, 1);
}

TEST_F(EffectComponents, ABallsSpotIsMirroredOnBallsTurnedByLessThanHalfATurn) {
    for (auto [turn, flipped] : std::vector<std::pair<float, bool>>{{0, true}, {90, true}, {180, false}, {300, false}}) {
        SCOPED_TRACE(turn);
        // The turn also serves as the x position, which keeps the four balls apart in the one
        // world. 180 itself is not mirrored, and 300 counts as 300, not as 60 the other way.
        eng::GameObject* ball = world->instantiate("template/level/object/4", {turn, 0}, turn);
        world->runSteps(1);
        auto* spot = ball->find("Spot")->getComponent<eng::ShapeRenderer>();
        EXPECT_EQ(spot->flipX, flipped);
    }
}

TEST_F(EffectComponents, TheShieldedFighterDropsItsHiddenPowerUpWhenItDies) {
    world->loadScene("scenario/stand");
    eng::GameObject* enemy = world->instantiate("template/enemy/shielded", {6, 0});
    eng::GameObject* prize = enemy->find("Crown/Prize");
    // The path lookup reaches the prize although it is inactive. It is held by pointer from here
    // on, because the path no longer leads to it once it has left the crown.
    ASSERT_TRUE(prize && !prize->activeSelf());
    world->runSeconds(1);
    // The crown rides just over the head.
    const eng::Vec2 head = enemy->find("Head")->transform.position();
    EXPECT_LT((prize->transform.position() - head - eng::Vec2{0, 0.5f}).magnitude(), 0.2f);
    enemy->getComponent<knockabout::UnitLife>()->ApplyDamage(10000);
    // Death effects come on 1 s after death.
    for (int i = 0; i < 60 && prize->parent(); ++i) world->runSteps(1);
    // The wait stops on the very step that frees the prize, at most 60 steps or 1.2 s after the
    // blow. Running a fixed time instead could miss the short span in which it is free but still
    // hidden.
    EXPECT_EQ(prize->parent(), nullptr) << "set free";
    EXPECT_EQ(prize->layer(), 8);
    EXPECT_FALSE(prize->activeSelf()) << "shown a moment later";
    world->runSeconds(0.15f);
    ASSERT_TRUE(prize->activeSelf());
    auto* p = prize->getComponent<knockabout::PowerUp>();
    // The draw runs from 1 to 12 and leaves out 2.
    EXPECT_TRUE(p->NumPower >= 1 && p->NumPower <= 12 && p->NumPower != 2) << p->NumPower;
    EXPECT_EQ(prize->transform.rotation(), 0);
    // A pick-up becomes collectable 1.2 s after it starts, so 1.3 s from here is just enough.
    world->runSeconds(1.3f);
    EXPECT_TRUE(p->cl->enabled()) << "collectable";
}

TEST_F(EffectComponents, AfterDeathShowsTheWarningThenSetsTheEffectOffTwoSecondsAfterItsFirstStep) {
    eng::GameObject* corpse = object("Corpse");
    eng::GameObject* effect = object("Boom", corpse);
    eng::GameObject* warn = object("Warn", corpse);
    effect->setActive(false);
    warn->setActive(false);
    auto* a = corpse->addComponent<knockabout::AfterDeath>();
    // Both objects are handed over before any step runs, since the two seconds are counted from
    // the component's first step.
    a->effect = effect;
    a->beforeExplose = warn;
    world->runSteps(2);
    // The component is off after its first steps, yet the effect still comes on later, so the
    // countdown does not depend on it staying enabled.
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(warn->activeSelf());
    EXPECT_EQ(effect->parent(), nullptr) << "the effect does not ride the corpse";
    // This makes 100 steps of 1/50 s. The first step started the count, so two seconds are up
    // around step 101: still off at 100, on by 103.
    world->runSteps(98);
    EXPECT_FALSE(effect->activeSelf());
    world->runSteps(3);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(warn->activeSelf());
}

TEST_F(EffectComponents, ActiveAtDeathSwitchesItsEffectAfterItsTime) {
    eng::GameObject* holder = object("Holder");
    eng::GameObject* effect = object("Effect");
    auto* a = holder->addComponent<knockabout::activeAtDeath>();
    a->effect = effect;
    // The state is the value the effect is given when the time is up, so false turns an active
    // object off. The holder never dies here; the time alone triggers it.
    a->state = false;
    a->time = 1;
    world->runSeconds(0.9f);
    EXPECT_TRUE(effect->activeSelf());
    world->runSeconds(0.2f);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace abilities_test
