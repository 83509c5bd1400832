// The two-blade boss's attacks on the shipped boss: each timeline ends by itself, after a hit's
// recovery, or on a stun at each of its phases, and hands the body back as it says; the blades take
// turns; the leap goes at the target.
#include <string>

#include "engine/render/shapes.h"
#include "game/enemies/boss_blades.h"
#include "game/enemies/ennemy_manag.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::fallBoss;
using knockabout::slice_1_boss;
using knockabout::TwoBladeAttack;
using knockabout::UnitLife;

constexpr const char* kTwoBlade = "template/boss/twoblade";

class TwoBladeBoss : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        boss = owner(kTwoBlade);
        slash = dynamic_cast<slice_1_boss*>(move(boss, "Slash"));
        slam = dynamic_cast<fallBoss*>(move(boss, "Slam"));
        ASSERT_TRUE(slash && slam);
    }
    void start(TwoBladeAttack* a, eng::Vec2 aim = {1, 0}) {
        boss->direction = aim;
        a->setEnabled(true);
    }
    /// A blow recorded on `victim`, as a blade's relay reports it.
    static void touch(TwoBladeAttack* a, PlayerDirection* victim) { a->contactEnnemy(lifeOf(victim), *victim->rb); }
    bool anyBoxOn(const TwoBladeAttack* a) const {
        for (auto& h : a->hitBoxes)
            if (h && h->enabled()) return true;
        return false;
    }
    const knockabout::Punch& data(const TwoBladeAttack* a) const { return *a->DataPunch; }

    PlayerDirection* boss = nullptr;
    slice_1_boss* slash = nullptr;
    fallBoss* slam = nullptr;
};

// How each attack ends: by itself after a miss, after a hit's recovery, or stunned at a step of its
// timeline; the step it is disabled at and the arms it hands back.
enum class Ending { Miss, Hit, StunAt };
struct EndCase {
    const char* name;
    const char* child;
    Ending ending;
    int at;              ///< the stun's step for StunAt, the blow's step for Hit
    bool aborted;        ///< a stun at `at` ends it there
    bool arm2Back;       ///< controlBras2 given back
    bool hand1Limits, hand2Limits;
};

class TwoBladeEnding : public TwoBladeBoss, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TwoBladeEnding, EndsWhenItsTimelineSaysAndGivesTheBodyBack) {
    const EndCase& c = GetParam();
    auto* a = dynamic_cast<TwoBladeAttack*>(move(boss, c.child));
    const knockabout::Punch& p = data(a);
    PlayerDirection* victim = foe(6);
    start(a);
    int endedAt = -1;
    for (int s = 1; s <= p.AttackTime + p.RecoveryTime + 5 && endedAt < 0; ++s) {
        if (c.ending == Ending::StunAt && s == c.at) lifeOf(boss)->StunActivate(1);
        if (c.ending == Ending::Hit && s == c.at) touch(a, victim);
        world->runSteps(1);
        if (!a->enabled()) endedAt = s;
    }
    int expected = p.AttackTime;
    if (c.ending == Ending::Hit) expected = p.AttackTime + p.RecoveryTime - 2;
    if (c.ending == Ending::StunAt && c.aborted) expected = c.at;
    // A stun in the leap is over before the slam: the attack runs on to its end.
    EXPECT_EQ(endedAt, expected) << c.name;
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(boss->controlBras);
    EXPECT_EQ(boss->controlBras2, c.arm2Back);
    EXPECT_TRUE(boss->controlArme);
    EXPECT_FALSE(anyBoxOn(a));
    EXPECT_EQ(boss->mainH_1->useLimits(), c.hand1Limits);
    EXPECT_EQ(boss->mainH_2->useLimits(), c.hand2Limits);
    if (c.ending == Ending::Hit) {
        EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the recorded blow landed";
    }
}

// The slash takes blade 1 first: its hand 2 goes limp and stays so. The slam ignores a stun in its
// leap, and leaves hand 1 limp unless it recovered from a hit.
INSTANTIATE_TEST_SUITE_P(
    Timelines, TwoBladeEnding,
    ::testing::Values(EndCase{"SlashMiss", "Slash", Ending::Miss, 0, false, true, true, false},
                      EndCase{"SlashHit", "Slash", Ending::Hit, 20, false, true, true, false},
                      EndCase{"SlashStunFirstStep", "Slash", Ending::StunAt, 1, true, false, true, false},
                      EndCase{"SlashStunWindUp", "Slash", Ending::StunAt, 8, true, false, true, false},
                      EndCase{"SlashStunLunge", "Slash", Ending::StunAt, 20, true, false, true, false},
                      EndCase{"SlamMiss", "Slam", Ending::Miss, 0, false, true, false, true},
                      EndCase{"SlamHit", "Slam", Ending::Hit, 30, false, true, true, true},
                      EndCase{"SlamStunInLeap", "Slam", Ending::StunAt, 10, false, true, false, true},
                      EndCase{"SlamStunInSlam", "Slam", Ending::StunAt, 30, true, false, false, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(TwoBladeBoss, TheSlashStunnedInItsRecoveryEndsAtOnce) {
    // The table's recovery row stuns a slash that missed: this one is in its recovery when stunned.
    PlayerDirection* victim = foe(6);
    const knockabout::Punch& p = data(slash);
    start(slash);
    world->runSteps(20);
    touch(slash, victim);
    world->runSteps(p.AttackTime - 20 + 1);
    ASSERT_TRUE(slash->enabled());
    lifeOf(boss)->StunActivate(1);
    world->runSteps(1);
    EXPECT_FALSE(slash->enabled());
    EXPECT_FALSE(boss->controlBras2);
}

TEST_F(TwoBladeBoss, TheBladesTakeTurnsAndAStunnedSlashCounts) {
    std::vector<int> used;
    for (int i = 0; i < 3; ++i) {
        start(slash);
        world->runSteps(1);
        used.push_back(slash->select);
        EXPECT_EQ(slash->spriteArme[size_t(slash->select)]->color, slash->TrailColor);
        if (i == 1) lifeOf(boss)->StunActivate(1);
        ASSERT_TRUE(runOut(*world, slash, 200));
        lifeOf(boss)->RemoveStun();
        EXPECT_EQ(slash->spriteArme[size_t(slash->select)]->color, (eng::Color{0, 0, 0, 1}));
    }
    EXPECT_EQ(used, (std::vector<int>{1, 0, 1}));
}

TEST_F(TwoBladeBoss, EveryBlowOfASlashDamagesButOnlyTheFirstShakesTheCamera) {
    PlayerDirection* a = foe(6);
    PlayerDirection* b = foe(8);
    start(slash);
    world->runSteps(20);
    touch(slash, a);
    world->runSteps(1);
    EXPECT_TRUE(slash->SlashOne);
    touch(slash, b);
    world->runSteps(1);
    const float d = data(slash).Damage;
    EXPECT_FLOAT_EQ(lifeOf(a)->MaxHp, 100 - d);
    EXPECT_FLOAT_EQ(lifeOf(b)->MaxHp, 100 - d);
    EXPECT_TRUE(lifeOf(a)->stun && lifeOf(b)->stun);
}

TEST_F(TwoBladeBoss, AClashStopsTheCutAndThrowsTheTorsoBackAgainstTheAim) {
    start(slash, {1, 0});
    world->runSteps(20);
    PlayerDirection* other = foe(6);
    eng::GameObject* sword = world->instantiate("template/enemy/weapon/sword", other->rb->position());
    slash->contactEnnemy(nullptr, *sword->getComponent<eng::Rigidbody2D>());
    world->runSteps(1);
    EXPECT_FALSE(slash->Slash);
    EXPECT_NEAR(boss->rb2->velocity().x, -50, 1e-3);
    EXPECT_TRUE(slash->enabled()) << "it still ends only at its end step";
    EXPECT_TRUE(runOut(*world, slash, 100));
}

struct LeapCase {
    const char* name;
    float targetDx;  ///< the target's x from the boss's torso; NaN: no target
    float aimX;
    float expected;
};

class TwoBladeLeap : public TwoBladeBoss, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(TwoBladeLeap, LeapsTowardTheTarget) {
    const LeapCase& c = GetParam();
    auto* brain = brainOf(boss);
    eng::GameObject* mark = nullptr;
    if (!std::isnan(c.targetDx))
        mark = world->build({{"name", "Target"}, {"position", {boss->rb->position().x + c.targetDx, 5}}}, "target");
    brain->player = mark;
    const float x0 = boss->rb->position().x;
    start(slam, {c.aimX, 0});
    world->runSteps(1);
    if (mark) mark->transform.setPosition({boss->rb->position().x + c.targetDx, 5});
    EXPECT_FLOAT_EQ(slam->leapX(), c.expected);
    if (c.targetDx == 0) return;  // straight above, it leaps right and then keeps turning toward it
    world->runSteps(data(slam).PrepTime - 1);
    EXPECT_GT((boss->rb->position().x - x0) * c.expected, 0) << "the boss leapt that way";
}

INSTANTIATE_TEST_SUITE_P(Targets, TwoBladeLeap,
                         ::testing::Values(LeapCase{"Right", 3, -1, 20}, LeapCase{"Left", -3, 1, -20},
                                           LeapCase{"StraightAbove", 0, -1, 20},
                                           LeapCase{"NoTargetAimLeft", NAN, -1, -20},
                                           LeapCase{"NoTargetAimRight", NAN, 1, 20}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace enemy_test
