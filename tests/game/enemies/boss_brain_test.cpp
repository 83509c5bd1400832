// The brain boss's template on a real floor: the thought ray (alternation, the hold at the head, the
// launch speed, stuns before and after the launch, a thought that spares its boss) and the shield
// (left up after an end, put away by an abort, aimed at the other side).
#include <cmath>
#include <optional>

#include "game/abilities/bomb.h"
#include "game/enemies/boss_brain.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::BrainRay;
using knockabout::BrainShield;
using knockabout::Punch;

// Runs the brain boss's ray and shield up to chosen steps of their timelines, then looks at the
// boss's body and at the object the move handles, a thought or a dome. Both moves treat that
// object alike: a normal end leaves it in the world, while a stun puts it away and still hands the
// body back. The stun tests are therefore repeated at several phases, before and after the object
// appears.
constexpr const char* kBrain = "template/boss/brain";

class BrainBoss : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        boss = owner(kBrain);
        boss->direction = {1, 0.2f};
        ray = static_cast<BrainRay*>(move(boss, "Ray"));
        shield = static_cast<BrainShield*>(move(boss, "Shield"));
    }
    // Advances until the move's own clock reaches the step, or until the move ends. The enabled
    // check is needed because an ended move has its time back at 0, which would keep the loop
    // running for good. Callers that need the move still going assert it afterwards.
    void runTo(StepAttack* a, int step) {
        while (a->enabled() && a->time < step) world->runSteps(1);
    }
    PlayerDirection* boss = nullptr;
    BrainRay* ray = nullptr;
    BrainShield* shield = nullptr;
};

// The first use gives 1, so the choice is switched before it is used, and the turn carries over
// from one ray to the next.
TEST_F(BrainBoss, RayTakesTheTwoThoughtsInTurnStartingWithTheSecond) {
    for (int expected : {1, 0, 1}) {
        ray->setEnabled(true);
        world->runSteps(1);
        EXPECT_EQ(ray->select, expected);
        ASSERT_TRUE(runOut(*world, ray, ray->DataPunch->AttackTime).has_value());
    }
    // Two separate objects are needed, since a thought still in flight outlives the ray that threw
    // it.
    EXPECT_NE(ray->elecBall[0].get(), ray->elecBall[1].get());
}

TEST_F(BrainBoss, RayHoldsTheThoughtAtTheHeadThenLaunchesItAtTheAimsOwnLength) {
    const Punch& p = *ray->DataPunch;
    boss->direction = {0.5f, 0};  // a short aim throws slowly
    ray->setEnabled(true);
    runTo(ray, p.HitboxTime);
    // Taken while the thought is held; the same pointer then serves to follow it after the launch.
    eng::Rigidbody2D* t = ray->held();
    ASSERT_TRUE(t && t->gameObject().activeSelf()) << "the thought appears at HitboxTime";
    runTo(ray, p.PrepTime - 3);
    EXPECT_LT((t->position() - boss->tete->position()).magnitude(), 0.3f) << "held at the head";
    runTo(ray, p.PrepTime);
    // The aim is multiplied as it is, without being brought to length 1: an aim of 0.5 gives half
    // of knockbackCenter.
    EXPECT_NEAR(t->velocity().x, 0.5f * p.knockbackCenter, 0.01f);
    EXPECT_NEAR(t->velocity().y, 0, 0.01f);
    ASSERT_TRUE(runOut(*world, ray, p.AttackTime).has_value());
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(boss->controlBras && boss->controlBras2);
    EXPECT_TRUE(t->gameObject().activeSelf()) << "a thought in flight goes on after a normal end";
}

// The thought sits on the boss's own head with its hit box on, so it must tell its boss from other
// fighters.
TEST_F(BrainBoss, TheHeldThoughtNeverActsOnItsOwnBoss) {
    const Punch& p = *ray->DataPunch;
    auto* life = lifeOf(boss);
    life->MaxHp = 60;  // room to heal
    ray->setEnabled(true);
    runTo(ray, p.PrepTime - 1);  // held at the head with its hit box armed
    eng::Rigidbody2D* t = ray->held();
    // Without this the checks below would pass even if the hit box were simply off.
    ASSERT_TRUE(t->getComponent<knockabout::thought>()->Hitbox->enabled());
    EXPECT_TRUE(t->gameObject().activeSelf()) << "still held, not spent on its boss";
    EXPECT_FLOAT_EQ(life->MaxHp, 60);
    EXPECT_FLOAT_EQ(life->stunRes, 4);
}

struct RayStun {
    const char* name;
    // The value of the ray's time when the stun comes: 5 is before HitboxTime 12, 20 lies between
    // it and PrepTime 30, and 35 between that and AttackTime 42.
    int step;
};

class BrainRayStun : public BrainBoss, public ::testing::WithParamInterface<RayStun> {};

TEST_P(BrainRayStun, AStunPutsTheThoughtInUseAway) {
    ray->setEnabled(true);
    runTo(ray, GetParam().step);
    ASSERT_TRUE(ray->enabled());
    // Fetched before the stun, so the check is made on the thought this ray was using.
    eng::Rigidbody2D* t = ray->held();
    lifeOf(boss)->StunActivate(2);
    // A limit of 1 demands that the ray ends on the very next step.
    ASSERT_TRUE(runOut(*world, ray, 1).has_value());
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(boss->controlBras && boss->controlBras2);
    EXPECT_TRUE(boss->mainH_1->useLimits() && boss->mainH_2->useLimits());
    // The clock must be back at 0, or the next ray would start partway through its timeline.
    EXPECT_EQ(ray->time, 0);
}

// HitboxTime 12, PrepTime 30, AttackTime 42
INSTANTIATE_TEST_SUITE_P(Boss, BrainRayStun,
                         ::testing::Values(RayStun{"BeforeTheThoughtShows", 5}, RayStun{"WhileHeld", 20},
                                           RayStun{"AfterTheLaunch", 35}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BrainBoss, ShieldRisesThenStaysUpAfterAnEndAndFollowsTheTorsoUntilThen) {
    const Punch& p = *shield->DataPunch;
    eng::GameObject* dome = shield->Explosion.get();
    shield->setEnabled(true);
    // With a PrepTime of 35 this stops at 34, the last step without a dome.
    runTo(shield, p.PrepTime - 1);
    EXPECT_FALSE(dome->activeSelf());
    world->runSteps(1);
    ASSERT_TRUE(dome->activeSelf());
    runTo(shield, p.PrepTime + 10);
    // Ten steps after it rose, the dome must still be at the torso, so it is moved along and not
    // just placed once.
    EXPECT_LT((dome->transform.position() - boss->rb->position()).magnitude(), 0.5f);
    ASSERT_TRUE(runOut(*world, shield, p.AttackTime).has_value());
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(dome->activeSelf()) << "an ended shield stays where it is";
    EXPECT_EQ(boss->tete->constraints(), eng::FreezeNone);
}

class BrainShieldStun : public BrainBoss, public ::testing::WithParamInterface<int> {};

// At steps 1 and 20 the dome is not up yet and must not appear; at 35 and 55 it is up and has to
// be taken down. The head's constraints must be lifted in all four cases.
TEST_P(BrainShieldStun, AnAbortAtAnyPhasePutsTheShieldAway) {
    shield->setEnabled(true);
    runTo(shield, GetParam());
    ASSERT_TRUE(shield->enabled());
    lifeOf(boss)->StunActivate(2);
    ASSERT_TRUE(runOut(*world, shield, 1).has_value());
    EXPECT_FALSE(shield->Explosion->activeSelf());
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(boss->controlBras && boss->controlBras2);
    EXPECT_EQ(boss->tete->constraints(), eng::FreezeNone);
}

// set-up, rise, the burst's first step, late burst (PrepTime 35, AttackTime 60)
INSTANTIATE_TEST_SUITE_P(Boss, BrainShieldStun, ::testing::Values(1, 20, 35, 55));

TEST_F(BrainBoss, AConvertedBossesShieldPushesTheEnemySide) {
    lifeOf(boss)->changeFaction(9);
    shield->setEnabled(true);
    // One step is enough: the mask is already set at the start, long before the dome rises.
    world->runSteps(1);
    // The mask has one bit per layer, here 10 and 12: 1024 + 4096 = 5120.
    EXPECT_EQ(shield->ae->colliderMask, (1 << 10) | (1 << 12));
}

}  // namespace
}  // namespace enemy_test
