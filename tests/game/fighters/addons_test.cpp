// The body add-ons: un-sticking, air braking and the thrown-body hit; and the slow-motion restorer.
#include "game/abilities/time_manip.h"
#include "game/fighters/addons.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

using knockabout::PlayerDirection;

class FighterAddons : public FighterWorld {};

TEST_F(FighterAddons, UnStuckHistoryStartsWhereTheFighterStands) {
    addFloor();
    // Spawned away from the origin, so a history left at its zero default would show up.
    PlayerDirection* pd = spawn("template/fighter/player", 30);
    auto* un = pd->getComponent<knockabout::UnStuckPlayer>();
    ASSERT_EQ(un->oldPos.size(), 3u);
    for (auto p : un->oldPos) EXPECT_NEAR(p.x, 30, 0.2) << "not (0, 0)";
}

TEST_F(FighterAddons, ASunkFighterHasEveryBodyPutAtItsOldestCleanPlaceAndStandsAgain) {
    addFloor();
    PlayerDirection* pd = spawn("template/fighter/player", 30);
    auto* un = pd->getComponent<knockabout::UnStuckPlayer>();
    world->runSteps(20);
    // The last of the three entries is the oldest, and the one CheckPos is expected to go back to.
    const eng::Vec2 home = un->oldPos[2];

    // The whole fighter sinks half a unit into the floor and comes to rest there.
    for (auto* b : pd->bodies()) b->setPose(b->position() - eng::Vec2{0, 0.5f}, b->rotation());
    world->runSteps(1);
    // The sunk bodies are brought to rest, so what follows starts from a fighter lying still in
    // the floor and not from one being pushed out.
    for (auto* b : pd->bodies()) b->setVelocity({});
    ASSERT_LT(pd->Pied2->position().y, 0.2f) << "the foot is inside the floor";
    // Called directly, so the result can be read before a step lets the joints or the floor move
    // anything.
    un->CheckPos();

    // Every body goes to the same point, limbs included; none keeps its offset from the chest.
    for (auto* b : pd->bodies()) {
        const eng::Vec2 placed = b->gameObject().transform.position();
        EXPECT_NEAR(placed.x, home.x, 1e-4) << b->gameObject().name;
        EXPECT_NEAR(placed.y, home.y, 1e-4) << b->gameObject().name;
    }
    // The joints pull the limbs back apart; the fighter is whole and upright again.
    world->runSeconds(3);
    EXPECT_GT(pd->tete->position().y, pd->Pied1->position().y + 1);
    EXPECT_GT(pd->tete->position().y, pd->Pied2->position().y + 1);
    EXPECT_LT((pd->rb->position() - pd->tete->position()).magnitude(), 2);
}

TEST_F(FighterAddons, StandingStillOnFlatGroundIsNeverMoved) {
    addFloor();
    PlayerDirection* pd = spawn("template/fighter/player", 30);
    // A long stand gives a false alarm of the un-sticking plenty of chances to show, as a sideways
    // jump or a drop of the chest.
    world->runSeconds(20);
    EXPECT_NEAR(pd->rb->position().x, 30, 2);
    EXPECT_GT(pd->rb->position().y, 1.2f);
}

struct BrakeCase {
    eng::Vec2 before, after;
};

class FighterAddonsBrake : public FighterAddons, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(FighterAddonsBrake, AirBrakeSlowsRisingAndSlowFallsOnly) {
    // Without gravity, and with the body's drag at 0, the brake alone can change the velocity in
    // the single step measured.
    world->physics().setGravity({0, 0});
    eng::GameObject* g = world->build(
        {{"name", "Body"},
         {"components", {{{"type", "Rigidbody2D"}, {"linearDrag", 0}}, {{"type", "CircleCollider2D"}}, {{"type", "stunMove"}, {"rb", ""}}}}},
        "braked body");
    auto* rb = g->getComponent<eng::Rigidbody2D>();
    rb->setVelocity(GetParam().before);
    world->runSteps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().after.x, 1e-4);
    EXPECT_NEAR(rb->velocity().y, GetParam().after.y, 1e-4);
}

// The sideways speed is divided by 1.05, so 3 becomes about 2.86. A fall is also divided by 1.3,
// so -10 becomes about -7.69, while a rise of 2 is kept. At -25 neither axis is touched, so a fast
// fall keeps its full speed.
INSTANTIATE_TEST_SUITE_P(FighterBrakes, FighterAddonsBrake,
                         ::testing::Values(BrakeCase{{3, 2}, {3 / 1.05f, 2}}, BrakeCase{{3, 0}, {3 / 1.05f, 0}},
                                           BrakeCase{{3, -10}, {3 / 1.05f, -10 / 1.3f}},
                                           BrakeCase{{3, -25}, {3, -25}}));

class FighterThrown : public FighterAddons {
protected:
    void SetUp() override {
        FighterAddons::SetUp();
        addFloor();
        thrown = spawn("template/fighter/player", 0);
        target = spawn("template/fighter/enemy", 1.2f);
        world->runSteps(10);
    }
    void throwAt(float speed) {
        // Arms the thrown-body hit. The selfDam object is active while the throw can still hurt,
        // and the tests read it to see that the throw is spent.
        thrown->Char->ActiveSelfDam();
        // All bodies get the same velocity, so the fighter flies as one piece and its joints do
        // not eat up the speed.
        for (auto* b : thrown->bodies()) b->setVelocity({speed, 0});
    }
    PlayerDirection* thrown = nullptr;
    PlayerDirection* target = nullptr;
};

TEST_F(FighterThrown, AFastThrownBodyHurtsAndStunsTheFirstFighterItHits) {
    throwAt(8);
    world->runSteps(10);
    // |v|^2 / 500 of damage, |v|^2 / 400 of stun, with v the thrown chest's speed at the hit.
    EXPECT_LT(target->Char->MaxHp, 100);
    // A speed of 8 gives 64 / 500 = 0.128 of damage. The factor 1.5 leaves room for a chest that
    // is somewhat faster at the moment of the hit, up to about 9.8.
    EXPECT_GT(target->Char->MaxHp, 100 - 64.0f / 500 * 1.5f);
    EXPECT_TRUE(target->Char->stun);
    EXPECT_FALSE(thrown->Char->selfDam->activeSelf()) << "one hit per throw";
}

TEST_F(FighterThrown, AGrazeAtLowSpeedPushesWithoutHurting) {
    throwAt(2);
    world->runSteps(25);
    // By the formula, a speed of 2 would still take 0.008, which this comparison would notice, so
    // slow hits must be left out altogether.
    EXPECT_FLOAT_EQ(target->Char->MaxHp, 100);
    EXPECT_FALSE(target->Char->stun);
    EXPECT_FALSE(thrown->Char->selfDam->activeSelf());
}

struct TimeCase {
    float scale;
    int frames;
    float afterScale;
};

class FighterTimeManip : public FighterWorld, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(FighterTimeManip, RestorerBringsScalesBackToOneExceptPauses) {
    world->build({{"name", "TimeManip"}, {"components", {{{"type", "TimeManip"}}}}}, "restorer");
    world->runSteps(1);
    world->time.timeScale = GetParam().scale;
    // The step shrinks along with the scale, 0.3 giving 0.006, so that there are still 50 steps
    // per second of real time.
    world->time.fixedDeltaTime = GetParam().scale / 50;
    // Each frame is 0.02 s of real time. At a scale of 0.3, 10 frames make 0.06 s of game time,
    // short of the 0.1 s wait, and 25 frames make 0.15 s, which is past it.
    for (int i = 0; i < GetParam().frames; ++i) world->frame(0.02f);
    EXPECT_FLOAT_EQ(world->time.timeScale, GetParam().afterScale);
}

// 2 comes down at the next step; 0.05 and 0 (an ad on screen) are left alone; 0.3 is restored
// after 0.1 s of game time (0.33 s of real time).
INSTANTIATE_TEST_SUITE_P(FighterTimeScales, FighterTimeManip,
                         ::testing::Values(TimeCase{2, 1, 1}, TimeCase{0.05f, 200, 0.05f}, TimeCase{0, 50, 0},
                                           TimeCase{0.3f, 10, 0.3f}, TimeCase{0.3f, 25, 1}));

TEST_F(FighterAddons, APendingRestoreIsNotScheduledTwice) {
    auto* tm = world->build({{"name", "TimeManip"}, {"components", {{{"type", "TimeManip"}}}}}, "restorer")
                   ->getComponent<knockabout::TimeManip>();
    world->runSteps(1);
    world->time.timeScale = 0.6f;  // restore after 0.2 s of game time
    world->runSteps(1);
    ASSERT_TRUE(tm->SlowTime);
    world->time.timeScale = 0.15f;  // a deeper slow-down while the first restore waits
    world->runSteps(3);
    EXPECT_TRUE(tm->SlowTime);
    // Waits for the first restore at the deeper scale. At 0.15, even the whole 0.2 s of game time
    // takes only about 67 frames, so the limit of 200 merely stops an endless loop.
    for (int i = 0; i < 200 && world->time.timeScale < 1; ++i) world->frame(0.02f);
    EXPECT_FLOAT_EQ(world->time.timeScale, 1);
    EXPECT_FALSE(tm->isInvoking("slow")) << "no second restore waiting";
}

}  // namespace
}  // namespace fighter_test
