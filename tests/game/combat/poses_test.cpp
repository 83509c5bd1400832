// Pose moves on real fighters: the player's meditation through the combat controller of the shipped
// duel scene, the taunt and the burst move of the burster's template.
#include <ostream>
#include <gtest/gtest.h>

#include "game/combat/damage_zones.h"
#include "game/combat/poses.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/game/enemies/attack_fixture.h"

namespace {

using knockabout::Medite;
using knockabout::PlayerDirection;
using knockabout::PowerUnleasehed;
using knockabout::provok1;

// ---- meditation ----

class Meditation : public combat_test::CombatWorld {
protected:
    Medite& medit() { return *cc()->medit; }
    eng::GameObject* glow() { return medit().Explosion.get(); }
    /// Wounded to `life` of 100 with `stam` stamina, then the main button pressed with the stick centred.
    void meditate(float life, float stam) {
        loadDuel(30);
        playerLife()->MaxHp = life;
        cc()->stam = stam;
        // Clears whatever direction the loaded scene left; the press has to find the stick
        // centred.
        player()->direction = {};
        cc()->onPress(2);
        ASSERT_TRUE(medit().enabled());
    }
    // Counts from the call, so 1 means the pose ended in the very next step and -1 that it
    // outlasted the limit.
    int stepsUntilOff(int limit) {
        for (int i = 1; i <= limit; ++i) {
            world->runSteps(1);
            if (!medit().enabled()) return i;
        }
        return -1;
    }
    void expectBodyBack() {
        PlayerDirection& pd = *player();
        EXPECT_FALSE(pd.Combat);
        EXPECT_TRUE(pd.control);
        EXPECT_TRUE(pd.controlBras);
        EXPECT_TRUE(pd.controlBras2);
        EXPECT_EQ(pd.TO_REMOVE, -8);
        EXPECT_TRUE(pd.mainH_1->useLimits());
        EXPECT_TRUE(medit().jambeH_1->useLimits());
        EXPECT_TRUE(medit().piedH_2->useLimits());
        EXPECT_TRUE(pd.jambe_1->enabled());
        EXPECT_TRUE(pd.corpsScript1->enabled());
        // The counters are back at their starting values too, time at 0 and numTime at 2, so
        // another meditation would begin like the first.
        EXPECT_EQ(medit().time, 0);
        EXPECT_EQ(medit().numTime, 2);
    }
};

TEST_F(Meditation, HealsWhileSpendingStaminaAndEndsTwoStepsAfterTheRelease) {
    meditate(40, 0.6f);
    world->runSteps(1);
    EXPECT_TRUE(glow()->activeSelf()) << "a wounded meditation shows its effect";
    EXPECT_TRUE(player()->Combat);
    EXPECT_FALSE(player()->control);
    // Read after the first step, so the ten steps below are measured on their own: 1.3 life gained
    // and 0.05 stamina spent. Stamina falls only from about 0.6 to 0.55 and stays above the 0.4
    // where the controller's refill would blur the figure.
    const float life = playerLife()->MaxHp, stam = cc()->stam;
    world->runSteps(10);
    EXPECT_NEAR(playerLife()->MaxHp - life, 10 * 0.13f, 1e-3f);
    EXPECT_NEAR(stam - cc()->stam, 10 * 0.005f, 1e-4f);
    EXPECT_GT(player()->rb->velocity().y, 1.5f) << "the fighter hovers";

    cc()->onRelease(2);
    EXPECT_EQ(stepsUntilOff(10), 3) << "the step that sees the release and two more";
    expectBodyBack();
}

TEST_F(Meditation, AtFullLifeShowsNothingAndSpendsNothing) {
    meditate(100, 0.6f);
    world->runSteps(10);
    EXPECT_FALSE(glow()->activeSelf());
    // At 0.6 the controller's refill is not at work either, so an unchanged bar really means
    // nothing was spent.
    EXPECT_FLOAT_EQ(cc()->stam, 0.6f);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 100);
    EXPECT_TRUE(medit().enabled()) << "the pose holds while the button is held";
}

// Wounded means more than half a point below full life: a scratch heals nothing and shows nothing.
struct WoundCase {
    float life;
    bool heals;
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in its
// messages. It has to stay in the same namespace as WoundCase.
void PrintTo(const WoundCase& c, std::ostream* os) { *os << "life " << c.life << (c.heals ? " heals" : " does not heal"); }

class MeditationWound : public Meditation, public ::testing::WithParamInterface<WoundCase> {};

TEST_P(MeditationWound, HealsOnlyBeyondHalfAPointBelowFullLife) {
    const WoundCase k = GetParam();
    meditate(k.life, 0.6f);
    world->runSteps(5);
    EXPECT_EQ(glow()->activeSelf(), k.heals);
    if (k.heals) {
        EXPECT_GT(playerLife()->MaxHp, k.life);
        EXPECT_LT(cc()->stam, 0.6f);
    } else {
        EXPECT_FLOAT_EQ(playerLife()->MaxHp, k.life);
        EXPECT_FLOAT_EQ(cc()->stam, 0.6f);
    }
}

// The middle case lies exactly half a point below full life and must not heal, so the comparison
// is strict. All three values are exact in binary floating point, so rounding cannot shift that
// edge.
INSTANTIATE_TEST_SUITE_P(Margin, MeditationWound,
                         ::testing::Values(WoundCase{99.75f, false}, WoundCase{99.5f, false}, WoundCase{99.25f, true}));

TEST_F(Meditation, WithoutStaminaThePoseHoldsButNothingHeals) {
    // The controller's own refill (0.001 a step below 0.4) keeps it under the healing threshold.
    meditate(40, 0.02f);
    // Five refills of 0.001 bring the bar from 0.02 to no more than 0.025.
    world->runSteps(5);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 40);
    EXPECT_TRUE(medit().enabled());
}

TEST_F(Meditation, ATapReleasedBeforeTheFirstStepStillEnds) {
    meditate(40, 0.6f);
    cc()->onRelease(2);
    // The same three steps as after a long hold: a release that comes before the first step is
    // still noticed and does not leave the pose stuck.
    EXPECT_EQ(stepsUntilOff(10), 3);
    expectBodyBack();
}

TEST_F(Meditation, AStunEndsItAtOnceWithTheBodyBack) {
    meditate(40, 0.6f);
    world->runSteps(5);
    playerLife()->StunActivate(1);
    // The stun skips the wind-down of a normal release, which takes three steps.
    EXPECT_EQ(stepsUntilOff(2), 1);
    EXPECT_FALSE(player()->Combat);
    EXPECT_TRUE(player()->mainH_1->useLimits());
    EXPECT_EQ(medit().numTime, 2);
}

// ---- taunt and burst on the burster ----

class Burster : public enemy_test::EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        pd = owner("template/enemy/burster");
        taunt = pd->gameObject().find("Taunt")->getComponent<provok1>();
        burst = pd->gameObject().find("Burst")->getComponent<PowerUnleasehed>();
        zone = pd->gameObject().find("BurstZone")->getComponent<knockabout::explosion>();
    }
    // An empty result never equals a number, so a move that outlasts the limit fails the
    // comparison at the call.
    static std::optional<int> runOut(eng::World& w, eng::Component* a, int limit) {
        for (int i = 1; i <= limit; ++i) {
            w.runSteps(1);
            if (!a->enabled()) return i;
        }
        return std::nullopt;
    }
    // Covers what the taunt and the burst both have to give back. The flag control is not among
    // it; the taunt's test checks that separately.
    void expectHandsBack() {
        EXPECT_FALSE(pd->Combat);
        EXPECT_TRUE(pd->controlBras);
        EXPECT_TRUE(pd->controlBras2);
        EXPECT_TRUE(pd->mainH_1->useLimits());
        EXPECT_TRUE(pd->mainH_2->useLimits());
    }
    PlayerDirection* pd = nullptr;
    provok1* taunt = nullptr;
    PowerUnleasehed* burst = nullptr;
    knockabout::explosion* zone = nullptr;
};

TEST_F(Burster, TheTauntsThreeWavesLast118Steps) {
    pd->direction = {-1, 0};
    taunt->setEnabled(true);
    world->runSteps(1);
    EXPECT_EQ(taunt->dir, -1);
    EXPECT_TRUE(pd->Combat);
    EXPECT_FALSE(pd->control);
    // One step has already run, so 117 more make the 118.
    EXPECT_EQ(runOut(*world, taunt, 200), 117);
    expectHandsBack();
    EXPECT_TRUE(pd->control);
    EXPECT_TRUE(taunt->jambeH_1->useLimits());
    EXPECT_EQ(taunt->numTime, 2);
}

TEST_F(Burster, AStunInAnyWaveEndsTheTauntWithTheBodyBack) {
    // All three points lie before the end at step 118, spread over the taunt so that each stun
    // meets a different stage.
    for (int at : {5, 45, 100}) {
        SCOPED_TRACE(at);
        taunt->setEnabled(true);
        world->runSteps(at);
        ASSERT_TRUE(taunt->enabled());
        lifeOf(pd)->StunActivate(1);
        EXPECT_EQ(runOut(*world, taunt, 2), 1);
        expectHandsBack();
        EXPECT_EQ(taunt->numTime, 2);
        // The fighter is reused, so the stun has to be lifted and a step run before the next round
        // can start a fresh taunt.
        lifeOf(pd)->RemoveStun();
        world->runSteps(1);
    }
}

TEST_F(Burster, TheBurstHealsHalfTheMissingLifeThenSetsOffItsZoneAtRadiusZero) {
    const knockabout::Punch& p = *burst->DataPunch;
    // The second use starts with the zone's values deliberately spoiled and must behave just like
    // the first.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        lifeOf(pd)->MAXHPt = 100;
        lifeOf(pd)->MaxHp = 20;
        zone->Size = 2.5f;  // whatever a previous use left
        zone->Damage = 0;
        burst->setEnabled(true);
        world->runSteps(1);
        // Of 100 life 80 are missing, and half of that is 40, so 20 becomes 60 in the first step.
        EXPECT_FLOAT_EQ(lifeOf(pd)->MaxHp, 60);
        EXPECT_TRUE(pd->tete->constraints() & eng::FreezePositionY) << "the head holds still in the crouch";
        world->runSteps(p.PrepTime - 2);
        // Asked of the first use only, because on the second the zone may still be active from the
        // burst before.
        EXPECT_FALSE(zone->gameObject().activeSelf() && use == 0) << "not before the end of the crouch";
        world->runSteps(1);
        ASSERT_TRUE(zone->gameObject().activeSelf());
        // MaxSize equals DashForce, so the zone must be under a fifth of its final size. That
        // shows growth from 0 and not from the leftover Size.
        EXPECT_LT(zone->Size, p.DashForce / 5) << "grown one step from 0";
        EXPECT_FLOAT_EQ(zone->MaxSize, p.DashForce);
        // PrepTime steps are already behind, so what remains of AttackTime is the difference.
        EXPECT_EQ(runOut(*world, burst, 100), p.AttackTime - p.PrepTime);
        expectHandsBack();
        EXPECT_EQ(pd->tete->constraints(), eng::FreezeNone);
        EXPECT_EQ(burst->time, 0);
    }
}

// A stun does not stop a burst once begun; stopping it from outside (StunInCombat) gives the body back
// in the crouch as in the fling.
TEST_F(Burster, AStunLetsTheBurstRunOnAndAStopGivesTheBodyBack) {
    const knockabout::Punch& p = *burst->DataPunch;
    for (int at : {5, 35}) {
        SCOPED_TRACE(at);
        burst->setEnabled(true);
        world->runSteps(at);
        ASSERT_TRUE(burst->enabled());
        lifeOf(pd)->StunActivate(1);
        world->runSteps(1);
        EXPECT_TRUE(burst->enabled()) << "stunned, it goes on";
        // The counter moved on during the stunned step, so the burst is really running and not
        // merely left enabled.
        EXPECT_EQ(burst->time, at + 1);
        burst->StunInCombat();
        EXPECT_FALSE(burst->enabled());
        expectHandsBack();
        EXPECT_EQ(pd->tete->constraints(), eng::FreezeNone) << "the head is not left frozen in the air";
        lifeOf(pd)->RemoveStun();
        world->runSteps(1);
    }
    lifeOf(pd)->StunActivate(1);
    burst->setEnabled(true);
    // Counted from the enabling, with no step run before, hence the whole AttackTime.
    EXPECT_EQ(runOut(*world, burst, 100), p.AttackTime) << "a stun from the start: it runs to its end";
    expectHandsBack();
}

TEST_F(Burster, TheBurstZoneHurtsThePlayersSideAndNotTheBurster) {
    PlayerDirection* f = foe(1.2f);
    const float ownBefore = lifeOf(pd)->MaxHp;
    burst->setEnabled(true);
    world->runSteps(60);
    EXPECT_LT(lifeOf(f)->MaxHp, lifeOf(f)->MAXHPt);
    // Not an equality, since the burst also heals its owner; a burster hurt by its own zone would
    // fall below this value.
    EXPECT_GE(lifeOf(pd)->MaxHp, ownBefore);
}

}  // namespace

namespace {

class MeditateScenario : public testing_support::GameTest {};

TEST_F(MeditateScenario, TheShippedSceneHealsThePlayerAsTheMeditationRuns) {
    world->loadScene("scenario/meditate");
    world->runSeconds(6);
    const eng::Json r = world->report();
    ASSERT_TRUE(r.contains("woundedLife") && r.contains("lifeAtRelease")) << r.dump();
    // 150 held steps at 0.13 give 19.5, so life should go from 40 to about 59.5.
    const int held = 150;
    EXPECT_FLOAT_EQ(r["woundedLife"].get<float>(), 40);
    EXPECT_NEAR(r["lifeAtRelease"].get<float>() - 40, held * 0.13f, 0.01f) << r.dump();
    // 0.005 a step, less the controller's own refill of 0.001 a step once the bar is under 0.4.
    const float spent = r["staminaBefore"].get<float>() - r["staminaAtRelease"].get<float>();
    // The refill can win back at most 0.001 a step, so the net cost lies between 0.004 and 0.005 a
    // step, or 0.6 to 0.75 over the hold.
    EXPECT_GT(spent, held * 0.004f) << r.dump();
    EXPECT_LE(spent, held * 0.005f + 1e-3f) << r.dump();
    EXPECT_EQ(r["meditatedSteps"].get<int>(), held + 2) << "two more steps after the release";
}

}  // namespace
