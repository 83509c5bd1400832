// The weak point and the stun guard on a real fighter: what a touch does, the full-damage window, when
// the spot comes back, which contacts count, and the guard's immunity after a change of life.
#include <ostream>
#include <string>

#include "engine/render/shapes.h"
#include "game/enemies/boss_guard.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::BossAntiStun;
using knockabout::UnitLife;
using knockabout::WeakPoint;

class BossGuard : public EnemyWorld {
protected:
    /// A plain enemy made a boss: damage divided by 10, a weak point on its chest and, when asked, a
    /// stun guard; its brain-less body stands still.
    void makeBoss(bool guarded, float res = 10) {
        pd = place("template/fighter/enemy", 0);
        life = lifeOf(pd);
        life->DamageRes = res;
        life->boss = true;
        eng::GameObject* chest = &pd->rb->gameObject();
        eng::GameObject* spot = world->instantiate("template/boss/weak_point", chest->transform.position(), 0, chest);
        wp = spot->getComponent<WeakPoint>();
        wp->charac = life;
        wp->hpMemo = life->MaxHp;  // wired after its awake, as a template does before it
        if (guarded) {
            guard = pd->gameObject().addComponent<BossAntiStun>();
            guard->chara = life;
            guard->effect = world->instantiate("template/boss/guard_glow", chest->transform.position(), 0, chest);
        }
        world->runSteps(1);
    }
    void step(int n = 1) { world->runSteps(n); }
    bool spotShown() const { return wp->shown() && wp->sp->enabled(); }

    knockabout::PlayerDirection* pd = nullptr;
    UnitLife* life = nullptr;
    WeakPoint* wp = nullptr;
    BossAntiStun* guard = nullptr;
};

TEST_F(BossGuard, ATouchDealsFiveThroughTheDivisorAndStunsThroughImmunity) {
    makeBoss(true);
    life->ANTI_Stun = true;
    const float before = life->MaxHp;
    wp->TouchWeakPoint();
    EXPECT_FLOAT_EQ(life->MaxHp, before - 5) << "5 at DamageRes 1, not 5 / 10";
    EXPECT_TRUE(life->stun) << "the stun goes through the immunity";
    EXPECT_TRUE(life->ANTI_Stun) << "with a guard the immunity is left to it";
    EXPECT_TRUE(wp->Damaged);
    EXPECT_FLOAT_EQ(life->DamageRes, 1);
    EXPECT_FALSE(spotShown());
    EXPECT_TRUE(wp->Effect->activeSelf());
}

struct WindowCase {
    const char* name;
    float resBefore;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name << " (DamageRes " << c.resBefore << ")"; }

class WeakPointWindow : public BossGuard, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WeakPointWindow, BlowsLandWholeForThirtyStepsThenTheBossGetsItsDivisorBack) {
    makeBoss(true, GetParam().resBefore);
    wp->TouchWeakPoint();
    for (int s = 1; s <= 29; ++s) {
        step();
        ASSERT_FLOAT_EQ(life->DamageRes, 1) << "step " << s;
    }
    float hp = life->MaxHp;
    life->ApplyDamage(10);
    EXPECT_FLOAT_EQ(life->MaxHp, hp - 10) << "a blow inside the window is whole";
    step();
    EXPECT_FALSE(wp->Damaged);
    EXPECT_FLOAT_EQ(life->DamageRes, GetParam().resBefore) << "the divisor the boss had before the touch";
    hp = life->MaxHp;
    life->ApplyDamage(10);
    EXPECT_FLOAT_EQ(life->MaxHp, hp - 10 / GetParam().resBefore);
}

INSTANTIATE_TEST_SUITE_P(Divisors, WeakPointWindow,
                         ::testing::Values(WindowCase{"Ten", 10}, WindowCase{"Four", 4}, WindowCase{"Twenty", 20}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BossGuard, TheSpotComesBackHalfASecondAfterTheWindowSawTheTouchsLoss) {
    makeBoss(true);
    wp->TouchWeakPoint();
    int shownAt = -1;
    for (int s = 1; s <= 200 && shownAt < 0; ++s) {
        step();
        if (spotShown()) shownAt = s;
    }
    EXPECT_NEAR(shownAt, 30 + 25, 1) << "the window's 30 steps, then 0.5 s";
}

TEST_F(BossGuard, WithItsLossHealedInTheWindowTheSpotComesBackAfterThreeSeconds) {
    makeBoss(true);
    wp->TouchWeakPoint();
    step(5);
    life->ApplyDamage(-5);  // whole inside the window: back to the life the spot remembers
    int shownAt = -1;
    for (int s = 6; s <= 300 && shownAt < 0; ++s) {
        step();
        if (spotShown()) shownAt = s;
    }
    EXPECT_NEAR(shownAt, 150, 1) << "the touch's own 3 s";
}

TEST_F(BossGuard, ALossOfLifeOutsideTheWindowHidesTheSpotForHalfASecond) {
    makeBoss(true);
    ASSERT_TRUE(spotShown());
    life->ApplyDamage(10);
    step();
    EXPECT_FALSE(spotShown());
    step(23);
    EXPECT_FALSE(spotShown());
    step(2);
    EXPECT_TRUE(spotShown());
}

TEST_F(BossGuard, AnEarlierHalfSecondCallDoesNotShowTheSpotInsideALaterWindow) {
    makeBoss(true);
    life->ApplyDamage(10);
    step();  // the loss is seen: a 0.5 s call is pending
    step(24);
    ASSERT_TRUE(spotShown());
    wp->TouchWeakPoint();
    step(3);  // the older call would come due around here
    EXPECT_TRUE(wp->Damaged);
    EXPECT_FALSE(spotShown());
}

TEST_F(BossGuard, ABossWithoutAGuardIsNotLeftImmuneByATouch) {
    makeBoss(false);
    ASSERT_FALSE(life->ANTI_Stun);
    wp->TouchWeakPoint();
    EXPECT_FALSE(life->ANTI_Stun) << "no guard would ever lift it";
    life->RemoveStun();
    life->StunActivate(2);
    EXPECT_TRUE(life->stun);
}

TEST_F(BossGuard, AKillingTouchLeavesTheSpotOffForGood) {
    makeBoss(true);
    life->MaxHp = 5;
    wp->TouchWeakPoint();
    EXPECT_FLOAT_EQ(life->MaxHp, 0);
    step(200);
    EXPECT_FALSE(wp->cc->enabled());
    EXPECT_FALSE(wp->gameObject().activeSelf());
    const float hp = life->MaxHp;
    wp->TouchWeakPoint();
    EXPECT_FLOAT_EQ(life->MaxHp, hp);
    EXPECT_FALSE(life->ANTI_Stun);
}

// The contact rule, through real contacts: a probe body tagged and layered as in each row is put on
// the spot. Only the other side's body parts and weapons count, so the boss's own limbs and blades and
// loose weapons never set it off.
struct TouchCase {
    const char* name;
    const char* tag;
    int layer;
    bool allyBoss;
    bool counts;
};

class WeakPointTouch : public BossGuard, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(WeakPointTouch, OnlyTheOtherSidesBodiesAndWeaponsCount) {
    const TouchCase& c = GetParam();
    makeBoss(true);
    if (c.allyBoss) life->changeFaction(9);
    step();
    EXPECT_EQ(wp->counts(c.tag, c.layer), c.counts);
    const eng::Vec2 at = wp->transform().position();
    world->build({{"name", "Probe"},
                  {"tag", c.tag},
                  {"layer", c.layer},
                  {"position", {at.x, at.y}},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                    {{"type", "CircleCollider2D"}, {"radius", 0.1}}}}},
                 "probe");
    const float before = life->MaxHp;
    step(2);
    EXPECT_EQ(life->MaxHp < before, c.counts) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, WeakPointTouch,
    ::testing::Values(TouchCase{"PlayerBody", "BodyPart", 9, false, true},
                      TouchCase{"PlayerWeapon", "Weapon", 11, false, true},
                      TouchCase{"OwnSideBody", "BodyPart", 10, false, false},
                      TouchCase{"OwnSideWeapon", "Weapon", 12, false, false},
                      TouchCase{"LooseWeapon", "Weapon", 8, false, false},
                      TouchCase{"Untagged", "", 11, false, false},
                      TouchCase{"AllyBossEnemyBody", "BodyPart", 10, true, true},
                      TouchCase{"AllyBossEnemyWeapon", "Weapon", 12, true, true},
                      TouchCase{"AllyBossPlayerBody", "BodyPart", 9, true, false}),
    [](const auto& i) { return std::string(i.param.name); });

// The guard: the first change of life arms it; the boss ignores stuns from 1.5 s to 4.5 s after.
TEST_F(BossGuard, TheGuardMakesTheBossImmuneFromOneAndAHalfToFourAndAHalfSeconds) {
    makeBoss(true);
    life->ApplyDamage(10);
    int from = -1, to = -1;
    for (int s = 1; s <= 300; ++s) {
        if (s == 10) life->ApplyDamage(10);  // no second cycle
        step();
        if (life->ANTI_Stun && from < 0) from = s;
        if (!life->ANTI_Stun && from >= 0 && to < 0) to = s;
    }
    EXPECT_NEAR(from, 75, 1) << "1.5 s";
    EXPECT_NEAR(to, 225, 1) << "4.5 s";
    EXPECT_FALSE(guard->AngryAntiStun);
}

TEST_F(BossGuard, StunsLandBeforeTheGuardAndNotWhileItHolds) {
    makeBoss(true);
    life->ApplyDamage(10);
    life->StunActivate(1);
    EXPECT_TRUE(life->stun) << "the blow's own stun lands";
    step(100);
    life->RemoveStun();
    ASSERT_TRUE(life->ANTI_Stun);
    EXPECT_TRUE(guard->effect->activeSelf());
    life->StunActivate(1);
    EXPECT_FALSE(life->stun);
}

TEST_F(BossGuard, HealingArmsTheGuardToo) {
    makeBoss(true);
    life->MaxHp -= 20;
    step();
    step(80);
    life->RemoveStun();
    ASSERT_TRUE(life->ANTI_Stun);
    step(150);
    ASSERT_FALSE(life->ANTI_Stun);
    life->ApplyDamage(-10);
    step(80);
    EXPECT_TRUE(life->ANTI_Stun);
}

TEST_F(BossGuard, ADeadBossIsNotMadeImmuneByACyclePendingAtItsDeath) {
    makeBoss(true);
    life->ApplyDamage(10);
    step(10);
    life->ApplyDamage(1000);
    step(100);
    EXPECT_FALSE(life->ANTI_Stun);
    EXPECT_FALSE(guard->effect->activeSelf());
    EXPECT_FALSE(guard->AngryAntiStun);
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// The delayed collider arms a second after each enabling, never earlier, and a call left by an
// earlier enabling does not arm it.
TEST_F(BossGuard, TheDelayedColliderArmsOneSecondAfterItsLatestEnabling) {
    eng::GameObject* hazard = world->build({{"name", "Hazard"},
                                            {"components",
                                             {{{"type", "CircleCollider2D"}, {"radius", 0.2}, {"isTrigger", true}, {"enabled", false}},
                                              {{"type", "elecActive"}, {"cc", ""}}}}},
                                           "hazard");
    auto* cc = hazard->getComponent<eng::Collider2D>();
    int armedAt = -1;
    for (int s = 1; s <= 150 && armedAt < 0; ++s) {
        if (s == 20) hazard->setActive(false);
        if (s == 30) hazard->setActive(true);
        step();
        if (cc->enabled()) armedAt = s;
    }
    EXPECT_NEAR(armedAt, 80, 1) << "a second after the enabling at step 30";
    hazard->setActive(false);
    EXPECT_FALSE(cc->enabled());
}

}  // namespace
}  // namespace enemy_test
