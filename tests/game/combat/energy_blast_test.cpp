// The energy blast on real fighters: from its button with the aim held, its floored stamina cost,
// the ball released on its step that hurts the enemy, the end that gives the body back; balls back
// in the pool after their burst (or their flight time) and none thrown while all are out.
#include "game/abilities/energy_blast.h"
#include "game/fighters/tags.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::blastProj;
using knockabout::energyBlast;

class EnergyBlast : public CombatWorld {
protected:
    // Puts power 8 in both ability entries, then presses and releases slot 0 before any step runs,
    // so the caller sees the blast from its first step. The result is null when secAbility holds
    // another kind of ability.
    energyBlast* press(eng::Vec2 aim = {1, 0}) {
        player()->direction = aim;
        cc()->AbilitiesNum = {8, 8};
        cc()->onPress(0);
        cc()->onRelease(0);
        return dynamic_cast<energyBlast*>(cc()->secAbility.get());
    }
    static int flying(const energyBlast& b) {
        int n = 0;
        for (const auto& e : b.Projectile) n += e && e->gameObject().activeSelf();
        return n;
    }
};

TEST_F(EnergyBlast, FromItsButtonItPaysFlooredStaminaThrowsOneBallThatHurtsAndGivesTheBodyBack) {
    loadDuel(4);
    cc()->stam = 0.2f;
    energyBlast* b = press();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->enabled());
    const knockabout::Punch& p = *b->DataPunch;
    world->runSteps(1);
    EXPECT_FLOAT_EQ(cc()->stam, 0.002f) << "the cost is floored: the blast never empties the stamina";
    EXPECT_TRUE(player()->Combat);
    EXPECT_FALSE(player()->mainH_2->useLimits());
    // One step has run already, so this stops at step HitboxTime - 1, the last one before the
    // release. With HitboxTime 10 it runs 8 more, to step 9, and the single step below is the
    // tenth.
    world->runSteps(p.HitboxTime - 2);
    EXPECT_EQ(flying(*b), 0) << "nothing leaves before the release step";
    EXPECT_TRUE(b->blastIndic->activeSelf());
    world->runSteps(1);
    EXPECT_EQ(flying(*b), 1);
    EXPECT_FALSE(b->blastIndic->activeSelf()) << "the ready glow is hidden from the release";
    const int end = stepsUntilIdle(*b, 200);
    // The count in end starts after the release step, so the sum is the length of the whole blast:
    // with AttackTime 20 and RecoveryTime 10 it is 28 steps, wherever the release falls in it.
    EXPECT_EQ(p.HitboxTime + end, p.AttackTime + p.RecoveryTime - 2);
    EXPECT_FALSE(player()->Combat);
    EXPECT_TRUE(player()->controlBras);
    EXPECT_TRUE(player()->mainH_1->useLimits());
    EXPECT_TRUE(player()->mainH_2->useLimits());
    EXPECT_TRUE(b->blastIndic->activeSelf());
    world->runSteps(30);
    const float dam = b->Projectile[0]->getComponent<blastProj>()->dam;
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt) << "the ball hurts the enemy";
    EXPECT_GE(enemy()->MaxHp, enemy()->MAXHPt - dam) << "once";
    EXPECT_EQ(flying(*b), 0) << "the burst ball is back in the pool";
    blastProj& ball = *b->Projectile[0]->getComponent<blastProj>();
    // The next blast takes this same object from the pool, so the burst has to be undone
    // completely: flag down, body dynamic again, components enabled.
    EXPECT_FALSE(ball.DestroyFunc);
    EXPECT_EQ(b->Projectile[0]->bodyType(), eng::BodyType::Dynamic);
    EXPECT_TRUE(ball.cl->enabled());
    EXPECT_TRUE(ball.sp->enabled());
}

TEST_F(EnergyBlast, BallsShotIntoTheSkyComeBackAndWithEveryBallOutNothingIsThrown) {
    loadDuel(30);
    energyBlast* b = press({0, 1});
    const int pool = int(b->Projectile.size());
    ASSERT_GT(pool, 1);
    for (int i = 0; i < pool; ++i) {
        stepsUntilIdle(*b, 200);
        // The first press came before the loop, so the last pass must not press again. With a pool
        // of 3 that makes one press above and two here, one for each ball.
        if (i + 1 < pool) press({0, 1});
    }
    EXPECT_EQ(flying(*b), pool);
    const size_t objects = world->objectCount();
    cc()->stam = 1;
    const float before = cc()->stam;
    press({0, 1});
    EXPECT_GT(stepsUntilIdle(*b, 200), 0) << "with every ball out the blast still runs and ends";
    EXPECT_LT(cc()->stam, before) << "and is paid";
    EXPECT_EQ(world->objectCount(), objects) << "no object is made per blast";
    const blastProj& first = *b->Projectile[0]->getComponent<blastProj>();
    // Every ball left before this point, so a full flight time counted from here outlasts even the
    // latest one; the 30 extra steps leave room for the burst.
    world->runSteps(first.flightSteps + 30);
    EXPECT_EQ(flying(*b), 0) << "a ball that touches nothing bursts after its flight time";
}

TEST_F(EnergyBlast, ABallMeetingTheGroundAndABodyInOneStepHurtsOnceAndBurstsOnce) {
    // Neither order of the two contacts may change the damage. The duel is loaded anew for each,
    // so the enemy starts at full health.
    for (bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst);
        loadDuel(30);
        energyBlast* b = press({0, 1});
        world->runSteps(b->DataPunch->HitboxTime);
        ASSERT_EQ(flying(*b), 1);
        blastProj& ball = *b->Projectile[0]->getComponent<blastProj>();
        eng::Collider2D* ground = nullptr;
        for (eng::Collider2D* c : world->findObjectsOfType<eng::Collider2D>())
            if (c->gameObject().tag == knockabout::tags::Ground) ground = c;
        ASSERT_NE(ground, nullptr);
        eng::Collider2D& body = *enemyRoot()->find("Chest")->getComponent<eng::Collider2D>();
        // The callbacks are called by hand with no step between them, so the ball gets both
        // contacts before the world moves on, in an order the test chooses.
        if (groundFirst) ball.onTriggerEnter(*ground);
        ball.onTriggerEnter(body);
        if (!groundFirst) ball.onTriggerEnter(*ground);
        EXPECT_TRUE(ball.DestroyFunc);
        world->runSteps(1);
        EXPECT_FLOAT_EQ(enemy()->MAXHPt - enemy()->MaxHp, ball.dam);
        world->runSteps(5);
        EXPECT_FLOAT_EQ(enemy()->MAXHPt - enemy()->MaxHp, ball.dam) << "once";
    }
}

TEST_F(EnergyBlast, UnequippingDestroysTheBallsEvenInFlight) {
    loadDuel(30);
    energyBlast* b = press({0, 1});
    stepsUntilIdle(*b, 200);
    world->runSteps(1);
    cc()->equipPower(2);
    world->runSteps(1);
    const size_t before = world->objectCount();
    // The baseline above already follows one full round of blast and unequip. One ball left behind
    // per round would show here as 20 extra objects.
    for (int i = 0; i < 20; ++i) {
        b = press({0, 1});
        stepsUntilIdle(*b, 200);
        cc()->equipPower(2);
        world->runSteps(1);
    }
    EXPECT_EQ(world->objectCount(), before);
}

}  // namespace
}  // namespace combat_test
