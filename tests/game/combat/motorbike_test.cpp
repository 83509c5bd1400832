// The motorbike on real fighters: ridden from its button, it runs the enemy over as its data says,
// burns stamina every step, ends and gives the body back hidden and out of the simulation; the
// crash scan, the hop and the wheel motors; the shipped game scene equips it.
#include <cmath>
#include <string>

#include "game/combat/motor_pl.h"
#include "game/fighters/jambe.h"
#include "game/levels/gen_level.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::MotorPl;

class Motorbike : public CombatWorld {
protected:
    // Aims right, puts ability 10 in both slots and presses button 0. The result is null if the
    // equipped ability is not a MotorPl. With hold set, the button stays down after the mount,
    // which the hop test needs.
    MotorPl* mount(bool hold = false) {
        player()->direction = {1, 0};
        cc()->AbilitiesNum = {10, 10};
        cc()->onPress(0);
        if (!hold) cc()->onRelease(0);
        return dynamic_cast<MotorPl*>(cc()->secAbility.get());
    }
    // True as soon as one wheel is simulated. A false result therefore speaks for both wheels, a
    // true one for at least one of them.
    static bool wheelsSimulated(const MotorPl& m) {
        for (const auto& w : m.wheel)
            if (w->getComponent<eng::Rigidbody2D>()->simulated()) return true;
        return false;
    }
    // The end state is the same after a ride that ran out and after a crash, so both tests share
    // this check: bike, wheels, hand joint and the rider's own flags.
    void expectPutAway(const MotorPl& m) {
        EXPECT_FALSE(m.enabled());
        EXPECT_FALSE(m.rb->simulated()) << "the bike is out of the simulation";
        EXPECT_FALSE(wheelsSimulated(m)) << "the wheels go with the bike";
        EXPECT_FALSE(m.motorSp->enabled()) << "the bike is hidden";
        EXPECT_TRUE(m.hj->enabled()) << "the bike hangs from the hand again";
        for (const auto& w : m.wheel) EXPECT_EQ(w->motor().motorSpeed, 0);
        knockabout::PlayerDirection& p = *player();
        EXPECT_FALSE(p.Combat);
        EXPECT_FALSE(p.Dash);
        EXPECT_TRUE(p.controlBras && p.controlBras2);
        EXPECT_TRUE(p.jambe_1->enabled() && p.jambe_2->enabled());
    }
};

// An enemy at 6 stands in the way of the ride, while one at 40 is too far off to be reached.
struct Ride {
    float enemyX;
    bool hit;
};

class MotorbikeRide : public Motorbike, public ::testing::WithParamInterface<Ride> {};

TEST_P(MotorbikeRide, RidesStrikesAsItsDataSaysBurnsStaminaAndPutsTheBikeAway) {
    const Ride& r = GetParam();
    loadDuel(r.enemyX);
    const float before = cc()->stam;
    const float startX = player()->rb->position().x;
    MotorPl* m = mount();
    ASSERT_NE(m, nullptr);
    const knockabout::Punch& p = *m->DataPunch;
    world->runSteps(1);
    EXPECT_TRUE(m->rb->simulated());
    EXPECT_TRUE(wheelsSimulated(*m));
    EXPECT_TRUE(m->motorSp->enabled());
    EXPECT_FALSE(m->hj->enabled()) << "the hand lets the bike go";
    EXPECT_TRUE(player()->Combat && player()->Dash);
    // The 0.01 and the mount cost are paid once, and the first step already burns fuel. The check
    // after the ride uses the same sum with fuel multiplied by the number of steps.
    EXPECT_NEAR(cc()->stam, before - 0.01f - MotorPl::mountCost - MotorPl::fuelCost, 1e-4f);

    // Together with the step above this makes PrepTime - 1 steps, the last moment before the
    // launch. The bound 0.25 is a squared speed, so the bike may drift at less than 0.5.
    world->runSteps(p.PrepTime - 2);
    EXPECT_LT(m->rb->velocity().sqrMagnitude(), 0.25f) << "the bike is held until it is launched";
    int steps = p.PrepTime - 1;
    bool faster = false;
    // The cap of 400 steps ends the loop if the ride never does; the step count below then fails
    // instead of the test hanging.
    while (m->enabled() && steps < 400) {
        world->runSteps(1);
        ++steps;
        // Kept once true, since the bike may have slowed down again by the time the loop ends.
        faster = faster || m->rb->velocity().x > 10;
        if (m->enabled()) {
            // The rider sits on the bike the whole ride.
            EXPECT_LT((m->rb->position() - player()->rb->position()).sqrMagnitude(), 2.0f) << steps;
        }
    }
    EXPECT_TRUE(faster) << "the launch";
    // A miss ends the ride at AttackTime. A hit carries it on through the recovery, to two steps
    // short of the sum of both times.
    EXPECT_EQ(steps, r.hit ? p.AttackTime + p.RecoveryTime - 2 : p.AttackTime);
    if (r.hit) {
        // Every impact above speed² 100 deals the full 10; the thrown enemy may be run over again.
        const float lost = enemy()->MAXHPt - enemy()->MaxHp;
        EXPECT_GE(lost, 10);
        // With 10 per impact the loss can be 10, 20 and so on; a remainder would mean that some
        // impact dealt only part of its damage.
        EXPECT_FLOAT_EQ(std::fmod(lost, 10.0f), 0) << lost;
    } else {
        EXPECT_EQ(enemy()->MaxHp, enemy()->MAXHPt);
        EXPECT_GT(player()->rb->position().x - startX, 4) << "the rider went along";
    }
    EXPECT_NEAR(cc()->stam, before - 0.01f - MotorPl::mountCost - MotorPl::fuelCost * float(steps), 1e-3f);
    expectPutAway(*m);
}

INSTANTIATE_TEST_SUITE_P(HitAndMiss, MotorbikeRide, ::testing::Values(Ride{6, true}, Ride{40, false}));

struct Crash {
    bool stunnedFirst;
    float damage;  ///< the rider's
};

class MotorbikeCrash : public Motorbike, public ::testing::WithParamInterface<Crash> {};

TEST_P(MotorbikeCrash, UpsideDownAtAScanThrowsTheRiderOnceAndAStunnedRiderTakesNoCrashDamage) {
    const Crash& c = GetParam();
    loadDuel(40);
    MotorPl* m = mount();
    // Fifteen steps past the preparation the bike is launched and under way, so the crash
    // interrupts a real ride.
    world->runSteps(m->DataPunch->PrepTime + 15);
    ASSERT_TRUE(m->enabled());
    knockabout::UnitLife& me = *playerLife();
    const float hp = me.MaxHp;
    // The next step scans, with the bike on its back.
    m->timeScan = m->TIME_SCAN - 1;
    // Only the angle changes. Half a turn added to the current rotation puts the bike on its back
    // wherever it is.
    m->rb->setPose(m->rb->position(), m->rb->rotation() + 180);
    if (c.stunnedFirst) me.StunActivate(1);
    world->runSteps(1);
    // For the rider stunned beforehand this is true anyway; it is the unstunned case that shows
    // the crash itself stuns.
    EXPECT_TRUE(me.stun);
    EXPECT_FLOAT_EQ(hp - me.MaxHp, c.damage);
    expectPutAway(*m);
}

INSTANTIATE_TEST_SUITE_P(Scan, MotorbikeCrash, ::testing::Values(Crash{false, MotorPl::crashDamage}, Crash{true, 0}));

TEST_F(Motorbike, OnlyANewPressHopsAndItPushesWithAOneStepForce) {
    // The same ride from a fresh load each time; at the same step the button is still held from the
    // mount, or was let go, or was let go and pressed anew.
    enum Button { HeldSinceMount, LetGo, PressedAnew };
    // Returns the change of vertical speed over a single step. Gravity and the ground act alike in
    // all three rides, so subtracting two results leaves only what the button did.
    auto riseAt = [&](Button b) {
        loadDuel(40);
        // Mounted with the button held, so that all three variants are identical up to the step
        // where they part.
        MotorPl* m = mount(true);
        world->runSteps(m->DataPunch->PrepTime + 20);
        EXPECT_TRUE(m->enabled());
        if (b != HeldSinceMount) cc()->onRelease(0);
        world->runSteps(1);
        if (b == PressedAnew) cc()->onPress(0);
        EXPECT_TRUE(m->enabled()) << "the press started nothing new";
        const float vy = m->rb->velocity().y;
        world->runSteps(1);
        return m->rb->velocity().y - vy;
    };
    const float held = riseAt(HeldSinceMount);
    const float letGo = riseAt(LetGo);
    const float anew = riseAt(PressedAnew);
    EXPECT_NEAR(held, letGo, 1e-4f) << "a press held since the mount never hops";
    // The bike and its wheels weigh 2.1: a force of 10 for one step adds about 0.1, an impulse of 10
    // would add about 5.
    const float push = MotorPl::hopForce / 50 / 2.1f;
    // With a force of 10, push is 10 / 50 / 2.1, about 0.095. The accepted gain thus runs from
    // about 0.03 to 0.29, wide enough for contact with the ground and far below an impulse's 4.8.
    EXPECT_GT(anew - letGo, push * 0.3f) << "a new press on the ground hops";
    EXPECT_LT(anew - letGo, push * 3) << "by a force, not an impulse";
}

TEST_F(Motorbike, TheExhaustSitsOnTheRidingSidesOwnPlace) {
    struct Case {
        float aimX;
        eng::Vec2 trail;
    };
    // Both sides share the same x; only the height differs, 0.84 when riding right and 0 when
    // riding left.
    for (const Case& c : {Case{1, {-3.54f, 0.84f}}, Case{-1, {-3.54f, 0}}}) {
        loadDuel(40);
        player()->direction = {c.aimX, 0};
        cc()->AbilitiesNum = {10, 10};
        cc()->onPress(0);
        cc()->onRelease(0);
        auto* m = dynamic_cast<MotorPl*>(cc()->secAbility.get());
        world->runSteps(2);
        ASSERT_TRUE(m && m->enabled());
        const eng::Vec2 at = m->Trail->transform.localPosition();
        EXPECT_NEAR(at.x, c.trail.x, 1e-4f) << c.aimX;
        EXPECT_NEAR(at.y, c.trail.y, 1e-4f) << c.aimX;
        EXPECT_TRUE(m->Trail->activeSelf());
    }
}

TEST_F(Motorbike, ARideThatHitSomeoneSquaresTheBikeToTheHandAtItsEndStep) {
    loadDuel(6);
    MotorPl* m = mount();
    const knockabout::Punch& p = *m->DataPunch;
    // Stops one step short of AttackTime, so the next single step is the one that turns the bike
    // to the hand.
    world->runSteps(p.AttackTime - 1);
    ASSERT_TRUE(m->enabled());
    ASSERT_LT(enemy()->MaxHp, enemy()->MAXHPt) << "the ride ran the enemy over";
    const float hand = player()->main_1->rotation();
    // wrap180 brings the difference into one half turn either way, so 350 against -5 counts as 5
    // degrees and not 355. Requiring more than 30 here makes the later bound of 10 proof of a real
    // turn.
    ASSERT_GT(std::fabs(eng::wrap180(m->rb->rotation() - hand)), 30) << "the bike rides at its own angle";
    world->runSteps(1);
    ASSERT_TRUE(m->enabled()) << "the ride goes on through its recovery";
    EXPECT_LT(std::fabs(eng::wrap180(m->rb->rotation() - hand)), 10);
}

// In these cases the speed is 2000 times the stick, cut to 1000 against the riding direction.
// Riding right, -0.6 would give -1200 and becomes -1000; riding left, -0.6 is forward and stays
// -1200, while a full push to the right is cut from 2000 to 1000.
TEST(MotorbikeWheels, MotorSpeedFollowsTheStickForEachRidingSide) {
    struct Case {
        bool right;
        float x, speed;
    };
    for (const Case& c : {Case{true, -1, -1000}, Case{true, -0.6f, -1000}, Case{true, 0, 0},
                          Case{true, 0.3f, 600}, Case{true, 1, 2000}, Case{false, -1, -2000},
                          Case{false, -0.6f, -1200}, Case{false, 0, 0}, Case{false, 0.3f, 600},
                          Case{false, 1, 1000}})
        EXPECT_FLOAT_EQ(MotorPl::wheelSpeed(c.right, c.x), c.speed) << c.right << " " << c.x;
}

TEST_F(Motorbike, TheShippedGameSceneEquipsAndRidesIt) {
    // Set before the scene loads, so that the level generator finds it when the scene starts.
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(2);
    auto* c = world->findObjectOfType<knockabout::combatControl>();
    ASSERT_NE(c, nullptr);
    c->stam = 1;
    c->equipPower(10);
    auto* m = dynamic_cast<MotorPl*>(c->secAbility.get());
    ASSERT_NE(m, nullptr) << "power 10 equips the motorbike";
    EXPECT_TRUE(m->DataPunch && m->rb && m->hj && m->motorSp && m->Trail && m->hitBox && m->cc);
    ASSERT_EQ(m->point.size(), 6u);
    for (const auto& pt : m->point) EXPECT_TRUE(pt);
    ASSERT_EQ(m->wheel.size(), 2u);
    // Each wheel joint must hang on this bike's body; a joint tied to anything else would leave
    // the wheel behind when the bike drives off.
    for (const auto& w : m->wheel) EXPECT_TRUE(w && w->connectedBody().get() == m->rb.get());
    EXPECT_EQ(m->hj->connectedBody().get(), c->playDir->main_1.get());
    c->playDir->direction = {1, 0};
    c->AbilitiesNum = {10, 10};
    c->onPress(0);
    c->onRelease(0);
    ASSERT_TRUE(m->enabled());
    // Long enough for either outcome, since a miss ends at AttackTime and a hit two steps before
    // this sum.
    world->runSteps(m->DataPunch->AttackTime + m->DataPunch->RecoveryTime);
    EXPECT_FALSE(m->enabled());
    EXPECT_FALSE(m->rb->simulated());
}

}  // namespace
}  // namespace combat_test
