// The electric boss's template on a real floor: the discharge and the ground shock step by step, each
// aborted at every phase; the hurt box's shock and its timers; the electric ball's pool; the effector
// masks turned toward the other side.
#include <cmath>
#include <optional>
#include <string>

#include "game/combat/damage_zones.h"
#include "game/enemies/boss_elec.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::aimedMask;
using knockabout::electricBall;
using knockabout::electricSol;
using knockabout::elecHurtBox;
using knockabout::explosElecBoss;
using knockabout::explosion;
using knockabout::Punch;

constexpr const char* kElectric = "template/boss/electric";
// One bit per physics layer. The rows below pair them by side: 9 and 11 are what an enemy boss
// aims at, 10 and 12 what an allied one aims at.
constexpr int L9 = 1 << 9, L10 = 1 << 10, L11 = 1 << 11, L12 = 1 << 12;

// One row: mask goes in together with the boss's side, and aimed is what must come out. The name
// becomes the test's suffix, so it has to be unique and a plain identifier.
struct MaskCase {
    const char* name;
    bool ally;
    int mask, aimed;
};

class EffectorMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EffectorMask, TurnsTowardTheOtherSide) {
    EXPECT_EQ(aimedMask(GetParam().mask, GetParam().ally), GetParam().aimed);
}

// For an ally, 9 and 11 (512 + 2048 = 2560) turn into 10 and 12 (1024 + 4096 = 5120). The third
// row shows that this is no blind swap: a mask holding both 9 and 10 comes back as it was. The
// last row asks the same of an enemy mask that aims at 9 already.
INSTANTIATE_TEST_SUITE_P(Boss, EffectorMask,
                         ::testing::Values(MaskCase{"AllyPlayerLayersBecomeEnemyLayers", true, L9 | L11, L10 | L12},
                                           MaskCase{"AllyAlreadyAimed", true, L10 | L12, L10 | L12},
                                           MaskCase{"AllyBothBodyLayersKept", true, L9 | L10, L9 | L10},
                                           MaskCase{"EnemyEnemyLayersBecomePlayerLayers", false, L10 | L12, L9 | L11},
                                           MaskCase{"EnemyAlreadyAimed", false, L9, L9}),
                         [](const auto& i) { return std::string(i.param.name); });

// Puts the electric boss in the test world and gives the tests one way to step an attack, stun it
// at a chosen step and check that the body is free again. The discharge, ground shock, hurt box
// and ball tests all build on it.
class ElectricBoss : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        boss = owner(kElectric);
        // About 11.3 degrees above the horizontal, so a thrown ball has to get both a sideways and
        // an upward speed.
        boss->direction = {1, 0.2f};
    }
    /// Steps until `step` steps of the attack have run (the attack counts from its first step).
    void runTo(StepAttack* a, int step) {
        while (a->enabled() && a->time < step) world->runSteps(1);
    }
    eng::GameObject* child(const char* path) const { return boss->gameObject().find(path); }
    // What an attack owes the boss when it ends, whether by itself or through a stun: the attack
    // flag down and both arm controls on.
    void expectGivenBack() const {
        EXPECT_FALSE(boss->Combat);
        EXPECT_TRUE(boss->controlBras);
        EXPECT_TRUE(boss->controlBras2);
    }
    /// Starts the attack, stuns the boss at `step` of it: the attack ends in that step, body given back.
    template <class A>
    A* stunAt(const char* child, int step) {
        // The cast is unchecked, so the child named by the caller must really carry an A.
        auto* a = static_cast<A*>(move(boss, child));
        a->setEnabled(true);
        runTo(a, step);
        // runTo also stops when the attack switches itself off, so this separates reaching the
        // step from ending too soon.
        EXPECT_TRUE(a->enabled());
        lifeOf(boss)->StunActivate(2);
        // One step is the whole allowance: an attack that needed a second one to react to the stun
        // would fail here.
        EXPECT_TRUE(runOut(*world, a, 1).has_value());
        expectGivenBack();
        // runTo compares against this counter, so it has to be back at zero for a second start to
        // count from its first step.
        EXPECT_EQ(a->time, 0);
        return a;
    }

    PlayerDirection* boss = nullptr;
};

// ---- discharge ----

class Discharge : public ElectricBoss, public ::testing::WithParamInterface<int> {};

TEST_F(ElectricBoss, DischargeRisesUnderItsFieldThenBurstsIntoTheZoneOfItsData) {
    auto* a = static_cast<explosElecBoss*>(move(boss, "Discharge"));
    const Punch& p = *a->DataPunch;
    eng::GameObject* field = child("FieldCarrier/Field");
    eng::GameObject* zone = child("Zone");
    a->setEnabled(true);
    world->runSteps(1);
    EXPECT_TRUE(boss->Combat);
    EXPECT_FALSE(boss->controlBras || boss->controlBras2);
    EXPECT_TRUE(field->activeSelf()) << "the warning field shows through the charge";
    // Only the position is pinned; the head's rotation is left free.
    EXPECT_EQ(boss->tete->constraints(), eng::FreezePositionX | eng::FreezePositionY);
    // Taken after the first step, so the 0.2 of rise has to come from the charge steps that
    // follow.
    const float y0 = boss->rb->position().y;
    // Stops one step short, at 44, so that the checks before and after the next step pin the burst
    // to exactly step 45.
    runTo(a, p.PrepTime - 1);
    EXPECT_GT(boss->rb->position().y, y0 + 0.2f) << "it floats up while charging";
    EXPECT_FALSE(zone->activeSelf());
    world->runSteps(1);  // the burst
    ASSERT_TRUE(zone->activeSelf());
    EXPECT_FALSE(field->activeSelf());
    auto* z = zone->getComponent<explosion>();
    // Still zero because the zone is read in the very step that switched it on. It grows later, up
    // to MaxSize, which takes its value from DashForce.
    EXPECT_FLOAT_EQ(z->Size, 0);
    EXPECT_FLOAT_EQ(z->Damage, p.Damage);
    EXPECT_FLOAT_EQ(z->MaxSize, p.DashForce);
    EXPECT_EQ(zone->layer(), 12) << "an enemy boss's zone hurts the player's side";
    EXPECT_LT((zone->transform.position() - boss->rb->position()).magnitude(), 0.5f) << "at the torso";
    const std::optional<int> rest = runOut(*world, a, p.AttackTime);
    ASSERT_TRUE(rest.has_value());
    // The rest is counted from the burst, so with this data it is 25: 45 + 25 = 70.
    EXPECT_EQ(p.PrepTime + *rest, p.AttackTime) << "it ends at AttackTime";
    expectGivenBack();
    EXPECT_EQ(boss->tete->constraints(), eng::FreezeNone);
    EXPECT_TRUE(boss->mainH_1->useLimits() && boss->mainH_2->useLimits());
}

TEST_F(ElectricBoss, AConvertedBossDischargesAtItsNewFoes) {
    // Faction 9 puts the boss on the player's side. The change is made before the attack starts,
    // and both the zone's layer and the effector's mask must follow it.
    lifeOf(boss)->changeFaction(9);
    auto* a = static_cast<explosElecBoss*>(move(boss, "Discharge"));
    a->setEnabled(true);
    runTo(a, a->DataPunch->PrepTime);
    EXPECT_EQ(child("Zone")->layer(), 11) << "the zone now spares the player";
    EXPECT_EQ(a->ae->colliderMask, L10 | L12);
}

struct ZoneCase {
    const char* name;
    bool converted;
};

class DischargeZone : public ElectricBoss, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DischargeZone, HurtsOnlyTheSideTheBossFightsAgainst) {
    if (GetParam().converted) lifeOf(boss)->changeFaction(9);
    // One fighter from each side, at 1.2 and -1.2, so that the side filter and not the distance
    // decides who is hurt.
    PlayerDirection* playerSide = foe(1.2f);
    PlayerDirection* enemySide = place("template/fighter/enemy", -1.2f);
    world->runSteps(1);
    auto* a = move(boss, "Discharge");
    a->setEnabled(true);
    ASSERT_TRUE(runOut(*world, a, a->DataPunch->AttackTime + 2).has_value());
    // Ten steps beyond the attack's end, so that a hit landing late is still counted when the
    // lives are read.
    world->runSteps(10);
    // MaxHp is the running life here, not a ceiling: it starts at 100 and damage lowers it.
    const bool playerHurt = lifeOf(playerSide)->MaxHp < 100, enemyHurt = lifeOf(enemySide)->MaxHp < 100;
    // Both fighters are checked in each row, so a zone that hurt everyone or no one would fail.
    EXPECT_EQ(playerHurt, !GetParam().converted);
    EXPECT_EQ(enemyHurt, GetParam().converted);
}

INSTANTIATE_TEST_SUITE_P(Boss, DischargeZone,
                         ::testing::Values(ZoneCase{"EnemyBoss", false}, ZoneCase{"ConvertedBoss", true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ElectricBoss, ASecondDischargeRestartsAZoneStillAlive) {
    auto* a = static_cast<explosElecBoss*>(move(boss, "Discharge"));
    const Punch& p = *a->DataPunch;
    a->setEnabled(true);
    // Step 47, two after the burst, when the zone has begun to grow.
    runTo(a, p.PrepTime + 2);
    auto* z = child("Zone")->getComponent<explosion>();
    ASSERT_GT(z->Size, 0);
    // The attack is cut short and started again, so the second burst has to reuse the same zone
    // object, whose size is no longer zero.
    a->StunInCombat();
    a->setEnabled(true);
    runTo(a, p.PrepTime);
    EXPECT_FLOAT_EQ(z->Size, 0) << "grown again from nothing";
    EXPECT_FLOAT_EQ(z->Damage, p.Damage);
}

TEST_P(Discharge, AStunAtAnyPhaseEndsItAndPutsTheFieldAway) {
    // The parameter is the step at which the stun lands. At 1 and 20 the field is showing, at 45
    // and 65 it has already given way to the zone; in all four cases it must be off afterwards.
    stunAt<explosElecBoss>("Discharge", GetParam());
    EXPECT_FALSE(child("FieldCarrier/Field")->activeSelf());
    EXPECT_EQ(boss->tete->constraints(), eng::FreezeNone);
}

// set-up, charge, the burst's first step, late burst (PrepTime 45, AttackTime 70)
INSTANTIATE_TEST_SUITE_P(Boss, Discharge, ::testing::Values(1, 20, 45, 65));

// ---- ground shock ----

class GroundShock : public ElectricBoss, public ::testing::WithParamInterface<int> {};

TEST_F(ElectricBoss, GroundShockPlantsTheLegsAndDrivesItsHitBoxAlongTheAim) {
    auto* a = static_cast<electricSol*>(move(boss, "Shock"));
    const Punch& p = *a->DataPunch;
    eng::GameObject* bolt = child("Bolt");
    a->setEnabled(true);
    world->runSteps(1);
    EXPECT_TRUE(boss->Combat);
    EXPECT_FALSE(boss->jambe_1->enabled() || boss->jambe_2->enabled());
    // The joint limits come off while the legs are planted. One thigh and one foot are sampled
    // here, all four joints at the end.
    EXPECT_FALSE(a->jambeH_1->useLimits() || a->piedH_2->useLimits());
    EXPECT_EQ(bolt->layer(), 12);
    // A child object has a layer of its own, so the beam is checked apart from the bolt. Both are
    // set well before the bolt is switched on at step 30.
    EXPECT_EQ(child("Bolt/Beam")->layer(), 12);
    EXPECT_FALSE(bolt->activeSelf());
    runTo(a, p.HitboxTime);
    ASSERT_TRUE(bolt->activeSelf());
    EXPECT_FALSE(boss->corpsScript2->enabled());
    // A bit test, as other constraints may be set along with the rotation; the check at the end
    // wants none left.
    EXPECT_TRUE(boss->rb->constraints() & eng::FreezeRotation);
    // Four steps past the start of the shock, which gives the hit box time to reach its place.
    runTo(a, p.PrepTime + 4);
    const eng::Vec2 mid = (boss->main_1->position() + boss->main_2->position()) * 0.5f;
    // The bolt is measured from the midpoint between the hands: kDepth gives the expected
    // distance, the boss's direction the expected angle.
    const eng::Vec2 out = bolt->transform.position() - mid;
    EXPECT_NEAR(out.magnitude(), electricSol::kDepth, 0.5f);
    const float aim = std::atan2(boss->direction.y, boss->direction.x) * eng::kRad2Deg;
    // The difference is wrapped because angles jump at 180: 179 against -179 would read 358
    // instead of -2. With the aim at 11.3 degrees, about -3.7 to 26.3 passes.
    EXPECT_NEAR(eng::wrap180(std::atan2(out.y, out.x) * eng::kRad2Deg - aim), 0, 15) << "along the aim";
    ASSERT_TRUE(runOut(*world, a, p.AttackTime).has_value());
    EXPECT_EQ(a->time, 0);
    expectGivenBack();
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_TRUE(boss->jambe_1->enabled() && boss->jambe_2->enabled());
    EXPECT_TRUE(a->jambeH_1->useLimits() && a->jambeH_2->useLimits() && a->piedH_1->useLimits() &&
                a->piedH_2->useLimits());
    EXPECT_TRUE(boss->corpsScript2->enabled());
    EXPECT_EQ(boss->rb->constraints(), eng::FreezeNone);
}

TEST_P(GroundShock, AStunAtAnyPhaseEndsItAndLeavesTheLegsToTheStun) {
    auto* a = stunAt<electricSol>("Shock", GetParam());
    EXPECT_FALSE(child("Bolt")->activeSelf());
    EXPECT_TRUE(a->jambeH_1->useLimits() && a->piedH_1->useLimits());
    EXPECT_EQ(boss->rb->constraints(), eng::FreezeNone);
    EXPECT_TRUE(boss->corpsScript2->enabled());
    EXPECT_FALSE(boss->jambe_1->enabled()) << "the stun's end brings the legs back";
    // Longer than the 2 s stun given by stunAt, so the legs must be back by then.
    run(2.5f);
    EXPECT_TRUE(boss->jambe_1->enabled() && boss->jambe_2->enabled());
}

// set-up, stance, the shock (HitboxTime = PrepTime 30, AttackTime 45)
INSTANTIATE_TEST_SUITE_P(Boss, GroundShock, ::testing::Values(1, 15, 30, 40));

// ---- hurt box ----

class HurtBox : public ElectricBoss {
protected:
    void SetUp() override {
        ElectricBoss::SetUp();
        hurt = child("HurtBox/Zap")->getComponent<elecHurtBox>();
    }
    /// A fighter's first hand, as a contact would hand it over.
    eng::Collider2D* limbOf(PlayerDirection* pd) { return pd->main_1->getComponent<eng::Collider2D>(); }
    elecHurtBox* hurt = nullptr;
};

// Fifty steps make a second. The contact raises the flag and turns the trigger off, the next step
// deals the damage, then the trigger returns at 1 s and the boss may attack again at 2 s.
TEST_F(HurtBox, ShocksTheOtherSidesLimbThenHoldsTheBossOffForTwoSeconds) {
    PlayerDirection* victim = foe(1.5f);
    // A sideways speed to start with, so that the halving checked on the foot has something to
    // halve.
    victim->rb->setVelocity({3, 0});
    hurt->onTriggerEnter(*limbOf(victim));
    EXPECT_TRUE(boss->Combat) << "held out of its attacks at once";
    EXPECT_FALSE(hurt->cc->enabled());
    EXPECT_EQ(hurt->charac.get(), lifeOf(victim));
    // Read between the contact and the step that applies the shock, since that step changes the
    // velocities.
    const float vx = victim->rb->velocity().x;
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - elecHurtBox::kDamage);
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_GT(victim->tete->velocity().y, 19) << "thrown up at 20";
    EXPECT_NEAR(victim->Pied1->velocity().x, vx / 2, 0.5f);
    EXPECT_FALSE(hurt->enabled());
    // 1 + 48 = 49 steps, 0.98 s, is just short of the second. Two more make 51, or 1.02 s, and the
    // last fifty bring it to 101, or 2.02 s.
    world->runSteps(48);
    EXPECT_FALSE(hurt->cc->enabled());
    world->runSteps(2);
    EXPECT_TRUE(hurt->cc->enabled()) << "the trigger is back after 1 s";
    EXPECT_TRUE(boss->Combat);
    world->runSteps(50);
    EXPECT_FALSE(boss->Combat) << "the boss may attack 2 s after the shock";
}

TEST_F(HurtBox, ARealTouchOfTheChestShocks) {
    PlayerDirection* victim = foe(0.6f);
    // The foe's hand pushed into the boss's chest: the disabled hurt box still hears the contact.
    ASSERT_FALSE(hurt->enabled());
    // The hand is put back on the chest before each step, for up to ten steps, until the boss's
    // flag shows that the contact was heard.
    for (int i = 0; i < 10 && !boss->Combat; ++i) {
        victim->main_1->setPose(boss->rb->position(), 0);
        world->runSteps(1);
    }
    EXPECT_TRUE(boss->Combat);
    // The damage and the stun come one step after the contact.
    world->runSteps(1);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
    EXPECT_TRUE(lifeOf(victim)->stun);
}

TEST_F(HurtBox, TheHoldOffNeverEndsAnAttackStartedSince) {
    PlayerDirection* victim = foe(1.5f);
    hurt->onTriggerEnter(*limbOf(victim));
    // 1.2 s in, so the end of the shock's 2 s hold-off is still to come.
    world->runSteps(60);
    boss->Combat = false;  // as if the hold-off were over
    auto* a = move(boss, "Discharge");
    a->setEnabled(true);
    // 60 + 45 = 105 steps, 2.1 s after the shock, while the discharge is only at step 45 of its
    // 70.
    world->runSteps(45);  // past the 2 s of the shock
    ASSERT_TRUE(a->enabled());
    EXPECT_TRUE(boss->Combat) << "the running discharge keeps its flag";
}

TEST_F(HurtBox, IgnoresItsOwnSideAndWhatIsNoLimb) {
    PlayerDirection* sameSide = place("template/fighter/enemy", 1.5f);
    world->runSteps(1);
    hurt->onTriggerEnter(*limbOf(sameSide));
    EXPECT_FALSE(boss->Combat);
    PlayerDirection* victim = foe(-1.5f);
    // This fighter is on the side the boss does shock, so only the missing tag can make the hurt
    // box pass it over.
    victim->main_1->gameObject().tag = "";
    hurt->onTriggerEnter(*limbOf(victim));
    EXPECT_FALSE(boss->Combat);
    // An ignored contact must not use up the trigger either.
    EXPECT_TRUE(hurt->cc->enabled());
}

TEST_F(HurtBox, AConvertedBossShocksTheEnemiesAndSparesThePlayer) {
    lifeOf(boss)->changeFaction(9);
    PlayerDirection* friendly = foe(1.5f);
    // The friendly fighter goes first: a shock raises the flag and turns the trigger off, so after
    // the enemy's turn a wrong reaction could no longer be told apart.
    hurt->onTriggerEnter(*limbOf(friendly));
    EXPECT_FALSE(boss->Combat);
    PlayerDirection* enemy = place("template/fighter/enemy", -1.5f);
    world->runSteps(1);
    hurt->onTriggerEnter(*limbOf(enemy));
    EXPECT_TRUE(boss->Combat);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(enemy)->MaxHp, 100 - elecHurtBox::kDamage);
}

// ---- electric ball ----

TEST_F(ElectricBoss, ElectricBallIsHeldAboveTheHandsThenThrownAlongTheAim) {
    auto* a = static_cast<electricBall*>(move(boss, "Ball"));
    const Punch& p = *a->DataPunch;
    a->setEnabled(true);
    runTo(a, p.HitboxTime);
    ASSERT_TRUE(a->elecBallChoose);
    eng::Rigidbody2D* ball = a->elecBallChoose.get();
    EXPECT_EQ(ball, a->elecBall[0].get()) << "the first free ball";
    EXPECT_EQ(ball->gameObject().layer(), 12);
    // Step 28, two before the throw, with the ball still held.
    runTo(a, p.PrepTime - 2);
    const eng::Vec2 mid = (boss->main_1->position() + boss->main_2->position()) * 0.5f;
    EXPECT_LT((ball->position() - (mid + eng::Vec2{0, 1})).magnitude(), 0.6f);
    ASSERT_TRUE(runOut(*world, a, p.AttackTime).has_value());
    expectGivenBack();
    // knockbackCenter serves as the throw speed. The aim (1, 0.2) normalizes to about (0.98,
    // 0.20), so a speed of 10 would give (9.8, 2.0). The velocity is read at the attack's end,
    // some steps after the throw, so the ball must also keep it in flight.
    const eng::Vec2 aim = boss->direction.normalized();
    EXPECT_NEAR(ball->velocity().x, aim.x * p.knockbackCenter, 0.05f);
    EXPECT_NEAR(ball->velocity().y, aim.y * p.knockbackCenter, 0.05f);
}

TEST_F(ElectricBoss, WithEveryBallInFlightTheLastThrownIsTakenAgain) {
    auto* a = static_cast<electricBall*>(move(boss, "Ball"));
    a->setEnabled(true);
    ASSERT_TRUE(runOut(*world, a, a->DataPunch->AttackTime).has_value());
    eng::Rigidbody2D* first = a->elecBallChoose.get();
    for (auto& b : a->elecBall) {
        if (b->gameObject().activeSelf()) continue;
        b->setPose({-20, 10}, 0);  // in flight, far from the floor that would stop them
        b->gameObject().setActive(true);
    }
    // If the first ball had been put away meanwhile, it would simply be the free one, and the
    // check below would prove nothing about a full pool.
    ASSERT_TRUE(first->gameObject().activeSelf());
    a->setEnabled(true);
    ASSERT_TRUE(runOut(*world, a, a->DataPunch->AttackTime).has_value());
    EXPECT_EQ(a->elecBallChoose.get(), first);
}

class ElectricBallStun : public ElectricBoss, public ::testing::WithParamInterface<int> {};

TEST_P(ElectricBallStun, AStunAtAnyPhaseEndsItAndGivesTheArmsBack) {
    stunAt<electricBall>("Ball", GetParam());
    // The arm's joint limits and the body script are further things the attack must restore,
    // beyond what stunAt checks.
    EXPECT_TRUE(boss->mainH_1->useLimits());
    EXPECT_TRUE(boss->corpsScript1->enabled());
}

// before the ball, held, thrown (HitboxTime 10, PrepTime 30, AttackTime 36)
INSTANTIATE_TEST_SUITE_P(Boss, ElectricBallStun, ::testing::Values(1, 20, 33));

}  // namespace
}  // namespace enemy_test
