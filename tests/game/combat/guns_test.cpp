// The guns on real fighters: each from its button with the aim held, its volley, its stamina and its
// end; the automatic gun firing again while held; bullets going back to their pool; no object made
// per shot or left behind by equipping and unequipping.
#include <string>

#include "game/combat/projectil.h"
#include "game/combat/shot_pl.h"
#include "game/fighters/bars.h"
#include "game/view/cam.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::ShotPl;

class Guns : public CombatWorld {
protected:
    // Aims along +x on every call, whatever aim was set before. With hold the button stays down,
    // and the test has to call onRelease(0) itself.
    ShotPl* press(int n, bool hold = false) {
        player()->direction = {1, 0};
        cc()->AbilitiesNum = {n, n};
        cc()->onPress(0);
        if (!hold) cc()->onRelease(0);
        return dynamic_cast<ShotPl*>(cc()->secAbility.get());
    }
    static int flying(const ShotPl& g) {
        int n = 0;
        for (const auto& b : g.Projectile) n += b && b->gameObject().activeSelf();
        return n;
    }
};

struct GunUse {
    int power;
    int volley;  ///< bullets a shot fires
    bool combat; ///< the body is taken (a one-bullet gun leaves it walking)
};

class GunFromButton : public Guns, public ::testing::WithParamInterface<GunUse> {};

TEST_P(GunFromButton, FiresItsVolleyHurtsTheEnemySpendsItsStaminaAndEnds) {
    const GunUse& u = GetParam();
    loadDuel(4);
    // Read before the press, because the press itself already takes 0.01 from the bar.
    const float before = cc()->stam;
    ShotPl* g = press(u.power);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->enabled());
    const knockabout::Punch& p = *g->DataPunch;
    EXPECT_EQ(flying(*g), 0);
    world->runSteps(1);
    EXPECT_EQ(player()->Combat, u.combat);
    EXPECT_NEAR(cc()->stam, before - 0.01f - g->staminaCost, 1e-4f) << "the press and the shot's cost";
    // One step has run, so this ends at step AttackTime - 1. With AttackTime 12 it runs 10 more,
    // to step 11, and the volley leaves in the twelfth.
    world->runSteps(p.AttackTime - 2);
    EXPECT_EQ(flying(*g), 0) << "nothing leaves before the volley step";
    world->runSteps(1);
    EXPECT_EQ(flying(*g), u.volley);
    const int end = stepsUntilIdle(*g, 100);
    EXPECT_EQ(end, p.RecoveryTime - 2) << "the shot ends RecoveryTime - 1 steps after its volley step";
    world->runSteps(20);
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt) << "the bullets hurt the enemy";
    EXPECT_FALSE(player()->Combat);
    EXPECT_TRUE(player()->controlBras);
}

INSTANTIATE_TEST_SUITE_P(EveryGun, GunFromButton,
                         ::testing::Values(GunUse{5, 1, false}, GunUse{6, 5, true}, GunUse{7, 1, false}));

TEST_F(Guns, TheAutomaticGunFiresAgainWithNoIdleStepWhileHeldAndStopsOnRelease) {
    loadDuel(30);
    ShotPl* g = press(7, true);
    // Read after the press, so its 0.01 stays out of the sum and only the cost of the shots is
    // compared.
    const float before = cc()->stam;
    int shots = 0;
    for (int i = 0; i < 40; ++i) {
        world->runSteps(1);
        ASSERT_TRUE(g->enabled()) << "held, it never rests (step " << i << ")";
        // The counter stands at 1 in just one step of a shot, so this counts each shot once.
        shots += g->time == 1;
    }
    const knockabout::Punch& p = *g->DataPunch;
    const int length = p.AttackTime + p.RecoveryTime - 2;
    // Integer division: with AttackTime 6 and RecoveryTime 6 a shot takes 10 steps, and 40 steps
    // hold 4 shots. An idle step between shots would also fail the check inside the loop.
    EXPECT_EQ(shots, 40 / length);
    EXPECT_NEAR(cc()->stam, before - shots * g->staminaCost, 1e-3f) << "each shot pays its cost";
    cc()->onRelease(0);
    EXPECT_GT(stepsUntilIdle(*g, length + 1), 0) << "released, the shot under way is the last";
    EXPECT_FALSE(player()->Combat);
}

TEST_F(Guns, EachShotShakesTheCameraFromNothingAgain) {
    loadDuel(30);
    // The duel has no camera rig of its own.
    auto* cam = world->createObject("Cam")->addComponent<knockabout::Cam>();
    // Reads the shake a given number of steps into a shot, then lets that shot end, so the next
    // call starts from a gun at rest.
    auto shakeAfter = [&](int steps) {
        ShotPl* g = press(6);
        world->runSteps(steps);
        const float power = cam->powerCheck;
        EXPECT_GT(stepsUntilIdle(*g, 100), 0);
        EXPECT_EQ(g->realtime, 0) << "an ended shot counts from 0 again";
        return power;
    };
    const float first = shakeAfter(3);
    // Two shots that shake nothing would compare as equal, so the first has to shake at all.
    ASSERT_GT(first, 0);
    EXPECT_FLOAT_EQ(shakeAfter(3), first) << "the second shot shakes as the first";
}

TEST_F(Guns, BulletsComeBackToThePoolAfterTheirLifetimeAndNoObjectIsMadePerShot) {
    loadDuel(30);
    player()->direction = {0, 1};
    ShotPl* g = press(6);
    // press() has just aimed along +x. The bullets leave only at the volley step, so turning the
    // aim up before any step runs sends them into the sky.
    player()->direction = {0, 1};
    stepsUntilIdle(*g, 100);
    world->runSteps(1);
    const size_t afterFirst = world->objectCount();
    EXPECT_GT(flying(*g), 0);
    world->runSteps(80);
    EXPECT_EQ(flying(*g), 0) << "every bullet shot into the sky is back";
    // Power 6 fires 5 bullets a shot, so these five shots would add 25 objects if each bullet were
    // made anew.
    for (int i = 0; i < 5; ++i) {
        press(6);
        stepsUntilIdle(*g, 100);
    }
    world->runSteps(1);
    EXPECT_EQ(world->objectCount(), afterFirst) << "later volleys reuse the pool";
}

TEST_F(Guns, AHundredEquipsAndUnequipsLeaveNoObjectBehind) {
    loadDuel(30);
    auto cycle = [&] {
        ShotPl* g = press(6);
        stepsUntilIdle(*g, 100);
        cc()->equipPower(2);
        world->runSteps(1);
    };
    // One cycle runs before the baseline, so that whatever the first equip or the change to power
    // 2 makes once is already counted. After that, one effect left per bullet would add 5 objects
    // a cycle, 500 in all.
    cycle();
    const size_t before = world->objectCount();
    for (int i = 0; i < 100; ++i) cycle();
    EXPECT_EQ(world->objectCount(), before) << "each bullet's impact effect goes with its bullet";
}

TEST_F(Guns, AShotThatMissesStillEndsAndAStunInTheWindUpHidesTheAimAndFreesTheBody) {
    loadDuel(30);
    ShotPl* g = press(6);
    world->runSteps(2);
    ASSERT_TRUE(g->targetBase->activeSelf());
    // The stun comes before the volley step, so the shot never reaches its normal end: the abort
    // has to hide the aim and free the body by itself, in the next step.
    playerLife()->StunActivate(1);
    world->runSteps(1);
    EXPECT_FALSE(g->enabled());
    EXPECT_FALSE(g->targetBase->activeSelf());
    EXPECT_FALSE(g->PrepShot->activeSelf());
    EXPECT_FALSE(player()->Combat);
    EXPECT_TRUE(player()->mainH_1->useLimits());
}

TEST_F(Guns, ABulletsHitFeedsTheRage) {
    loadDuel(4);
    // The duel has no rage bar of its own; the game scene's is checked in the shipped-scene test.
    auto* rage = world->createObject("Rage")->addComponent<knockabout::rageManag>();
    const float before = rage->Rage;
    ShotPl* g = press(5);
    stepsUntilIdle(*g, 100);
    world->runSteps(10);
    // Makes sure that a bullet struck, so a failure below is about the rage and not about a miss.
    ASSERT_LT(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_GT(rage->Rage, before + 0.3f);
}

}  // namespace
}  // namespace combat_test
