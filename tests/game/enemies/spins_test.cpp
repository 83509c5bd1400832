// The spinner's two attacks on real fighters: the spiked charge (ends at its AttackTime, or in the
// step after it meets a fighter; rolls along the ground) and the elbow drop (rise to 8 units up, a
// drop whose force grows every step, a landing that ends it 30 steps later).
#include "game/enemies/spins.h"

#include "game/combat/relays.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::elbow;
using knockabout::HitBoxDefault;
using knockabout::Punch;
using knockabout::spyke;

inline constexpr const char* kSpinner = "template/enemy/spinner";

// The casts give null if the named child holds another kind of attack, so each helper ties a child
// name to the class that the tests read fields from.
class Spinner : public EnemyAttack {
protected:
    spyke* spin(PlayerDirection* pd) { return dynamic_cast<spyke*>(move(pd, "Spin")); }
    elbow* drop(PlayerDirection* pd) { return dynamic_cast<elbow*>(move(pd, "Elbow")); }
    /// The elbow point no longer lands: its drop then runs to the end of its recovery.
    static void noLanding(PlayerDirection* pd) {
        // With hitSol off, the floor no longer sets the drop's counter, so tests that count steps
        // up to AttackTime and through the recovery get the same number wherever the floor lies.
        pd->gameObject().find("ElbowPoint/Box")->getComponent<HitBoxDefault>()->hitSol = false;
    }
};

// ---- the timeline of both attacks: how each ends and what it hands back ----

struct SpinCase {
    const char* child;
    End end;
    Hands hands;
    // Read for End::Hit alone; the Miss and Stun rows pass 0 as a filler.
    int contactAt;  // the step at which a relay reports a fighter (Hit)
};

std::string spinName(const ::testing::TestParamInfo<SpinCase>& i) {
    // Indexed by the value of End, so the strings must keep the order of its enumerators, and a
    // new enumerator needs a new string. Spin with End::Hit gives "SpinHit"; the names must stay
    // unique within the suite.
    static const char* ends[] = {"Miss", "Hit", "Stun"};
    return std::string(i.param.child) + ends[int(i.param.end)];
}

class SpinnerTimeline : public Spinner, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinnerTimeline, EndsAtItsStepAndHandsTheBodyBack) {
    const SpinCase k = GetParam();
    PlayerDirection* pd = owner(kSpinner);
    // The victim stands 30 units off, out of reach of both attacks, so a blow comes from the
    // direct contactEnnemy call and a miss stays a miss.
    PlayerDirection* victim = foe(30);
    noLanding(pd);
    StepAttack* a = move(pd, k.child);
    // Expected steps and damage are worked out from the attack's own data, so retuning AttackTime,
    // RecoveryTime or Damage does not break the test.
    const Punch& p = *a->DataPunch;
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    // Stays empty if the attack outlasts its step limit, which the assertion below reports as
    // "still running" before the value is read.
    std::optional<int> ran;
    int expected = 0;
    if (k.end == End::Stun) {
        // Three steps put the attack well under way; the stun must then end it in the very next
        // step, whichever attack it is.
        world->runSteps(3);
        lifeOf(pd)->StunActivate(2);
        ran = runOut(*world, a, 1);
        expected = 1;
    } else if (k.end == End::Hit) {
        world->runSteps(k.contactAt);
        a->contactEnnemy(lifeOf(victim), *victim->rb);
        ran = runOut(*world, a, 200);
        // The blow lands in the next step; the spike has no recovery, the elbow its whole one.
        expected = k.child == std::string("Spin") ? 1 : p.RecoveryTime - 1;
        ASSERT_TRUE(ran.has_value());
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
        EXPECT_TRUE(lifeOf(victim)->stun);
    } else if (k.child == std::string("Spin")) {
        ran = runOut(*world, a, 200);
        expected = p.AttackTime;
    } else {
        // The leap may reach its top early and skip ahead to the drop; from AttackTime on, the recovery.
        int before = 0;
        // Counting steps alone would not find the start of the recovery, because reaching the top
        // moves the counter forward by more than one. The loop therefore watches the counter
        // itself, and the cap of 200 keeps a stuck attack from hanging the test.
        while (a->enabled() && a->time < p.AttackTime && before < 200) {
            world->runSteps(1);
            ++before;
        }
        EXPECT_LE(before, p.AttackTime);
        ran = runOut(*world, a, 200);
        // Counted from the step that brought the counter to AttackTime, not from the start of the
        // attack. With a RecoveryTime of 20, for instance, 18 more steps must end it.
        expected = p.RecoveryTime - 2;
    }
    if (k.end == End::Miss) {
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
    }
    ASSERT_TRUE(ran.has_value()) << "still running";
    EXPECT_EQ(*ran, expected);
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(pd->controlBras, k.hands.controlBras);
    EXPECT_EQ(pd->controlBras2, k.hands.controlBras2);
    EXPECT_EQ(pd->controlArme, k.hands.controlArme);
    // A counter left above 0 would make the next start resume in the middle of the move.
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->running());
    EXPECT_FALSE(
        pd->gameObject().find(k.child == std::string("Spin") ? "Spike/Box" : "ElbowPoint/Box")->activeSelf())
        << "the hit box is put away";
}

// A spike that met a fighter leaves both hands loose; its abort leaves hand 2 as the charge took it.
// The elbow always gives both hands back; the spinner's hand 1 holds the spike (controlArme).
INSTANTIATE_TEST_SUITE_P(Spins, SpinnerTimeline,
                         ::testing::Values(SpinCase{"Spin", End::Miss, {true, true, true}, 0},
                                           SpinCase{"Spin", End::Hit, {false, false, true}, 20},
                                           SpinCase{"Spin", End::Stun, {false, false, true}, 0},
                                           SpinCase{"Elbow", End::Miss, {true, true, true}, 0},
                                           SpinCase{"Elbow", End::Hit, {true, true, true}, 40},
                                           SpinCase{"Elbow", End::Stun, {true, true, true}, 0}),
                         spinName);

// ---- the spiked charge ----

TEST_F(Spinner, TheChargeSteersWithTheAimOfEachStep) {
    PlayerDirection* pd = owner(kSpinner);
    spyke* s = spin(pd);
    pd->direction = {4, 0};
    s->setEnabled(true);
    world->runSteps(25);
    const float right = s->rb->position().x;
    // Copied before the aim is reversed: the steering reads the aim again each step, while dirHit
    // has to keep the value from the start.
    const eng::Vec2 firstAim = s->dirHit;
    pd->direction = {-4, 0};
    world->runSteps(25);
    EXPECT_LT(s->rb->position().x, right - 0.5f) << "the spike follows the new aim";
    EXPECT_FLOAT_EQ(s->dirHit.x, firstAim.x) << "the aim taken at the start stays the blow's";
    EXPECT_GT(s->curveValue, 0);
}

TEST_F(Spinner, ASpinningChargeMeetsAFoeAndThrowsIt) {
    PlayerDirection* pd = owner(kSpinner);
    PlayerDirection* victim = foe(2.5f);
    spyke* s = spin(pd);
    int ran = 0;
    // Contact here comes from the physics, so a single charge may miss; up to three are tried. The
    // step count is not reset between them, so 400 steps is the limit for all tries together.
    for (int tries = 0; tries < 3 && lifeOf(victim)->MaxHp >= 100; ++tries) {
        pd->direction = (victim->rb->position() - pd->rb->position()).normalized() * 4;
        s->setEnabled(true);
        for (; s->enabled() && ran < 400; ++ran) {
            // Aimed again before each step because both bodies move; the aim keeps a length of 4
            // whatever the distance.
            pd->direction = (victim->rb->position() - pd->rb->position()).normalized() * 4;
            world->runSteps(1);
        }
    }
    EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the spike's hit box strikes on the enemy attack layer";
}

struct RollCase {
    float aimX, torsoVx;
    // Traced: aim 1 against -3 turns to 5, then 5 + 10 = 15. Aim 1 with 2 has nothing to turn, so
    // 2 + 10 = 12. Aim 0 adds nothing and 2 stays 2.
    float expectVx;  // the torso's x velocity after the roll
};

class SpikeRoll : public Spinner, public ::testing::WithParamInterface<RollCase> {};

TEST_P(SpikeRoll, GroundUnderTheSpikeRollsTheFighterAlongItsAim) {
    const RollCase k = GetParam();
    PlayerDirection* pd = owner(kSpinner);
    spyke* s = spin(pd);
    pd->direction = {k.aimX, 0};
    // Torso, second body and head start at one speed, so the head can be held to the same expected
    // value as the torso.
    for (eng::Rigidbody2D* b : {pd->rb.get(), pd->rb2.get(), pd->tete.get()}) b->setVelocity({k.torsoVx, 0});
    // The point lies 1.5 below the torso, which makes the upward speed 4 x 1.5 = 6.
    const eng::Vec2 p = pd->rb->position() - eng::Vec2{0, 1.5f};
    // The charge is never enabled and no step is run: the roll sets the velocities within this
    // call, so they are read before gravity can change them.
    s->contactSol(p, nullptr);
    EXPECT_FLOAT_EQ(pd->rb->velocity().x, k.expectVx);
    EXPECT_FLOAT_EQ(pd->rb->velocity().y, 6) << "up by 4 x the torso's height over the point";
    EXPECT_FLOAT_EQ(pd->tete->velocity().x, k.expectVx);
}

// Against its own motion the fighter first turns round at 5; then 10 x the aim is added.
INSTANTIATE_TEST_SUITE_P(Roll, SpikeRoll,
                         ::testing::Values(RollCase{1, -3, 15}, RollCase{-1, 3, -15}, RollCase{1, 2, 12},
                                           RollCase{-1, -2, -12}, RollCase{0, 2, 2}));

TEST_F(Spinner, ALooseObjectIsPushedAtTheEndNotTheFighterStruckAfterIt) {
    PlayerDirection* pd = owner(kSpinner);
    PlayerDirection* victim = foe(30);
    spyke* s = spin(pd);
    eng::GameObject* crate = world->createObject("crate");
    crate->transform.setPosition({20, 3});
    auto* body = crate->addComponent<eng::Rigidbody2D>();
    // Without gravity the crate gets no speed but the push, so its x velocity can be compared
    // closely.
    body->gravityScale = 0;
    pd->direction = {1, 0};
    s->setEnabled(true);
    world->runSteps(5);
    s->contactObject(*body);
    // The order matters: the fighter is reported after the crate and its contact ends the charge.
    // If it replaced the remembered object, the final push would go to the wrong body.
    s->contactEnnemy(lifeOf(victim), *victim->rb2);
    world->runSteps(1);
    ASSERT_FALSE(s->enabled());
    EXPECT_NEAR(body->velocity().x, 25 * s->dirHit.x, 1e-3f) << "the object flies off along the charge";
    EXPECT_LT(victim->rb2->velocity().x, 20) << "the fighter's body is not the object";
}

// ---- the elbow drop ----

TEST_F(Spinner, TheElbowRisesEightUnitsThenDropsWithAGrowingForce) {
    PlayerDirection* pd = owner(kSpinner);
    PlayerDirection* target = foe(6);
    // The leap and the drift take their side from the brain's player, so it is set before the
    // attack starts.
    brainOf(pd)->player = &target->rb->gameObject();
    elbow* e = drop(pd);
    noLanding(pd);
    const Punch& p = *e->DataPunch;
    const float start = pd->rb->position().y;
    pd->direction = {1, 0};
    e->setEnabled(true);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(e->heightTarget, start + 8);
    EXPECT_FALSE(pd->jambe_1->enabled()) << "legs and balance let go for the leap";
    EXPECT_FALSE(pd->corpsScript1->enabled());
    // Starts at 1 because the set-up step above has already run.
    int rose = 1;
    while (e->time < p.PrepTime && rose < 100) {
        world->runSteps(1);
        ++rose;
    }
    EXPECT_LT(rose, p.PrepTime) << "the top was reached before PrepTime: the drop starts at once";
    // Half a unit of slack under the 8, since the body is moved by physics and need not stop
    // exactly at heightTarget.
    EXPECT_GE(pd->rb->position().y, start + 7.5f);
    EXPECT_GT(pd->rb->position().x, 1) << "the leap goes toward the target";
    EXPECT_FLOAT_EQ(e->speedFall, 1) << "the first drop step ran in the step that reached the top";
    // One unit of force is added per step: 1 at the top plus five steps makes 6.
    for (int i = 0; i < 5; ++i) world->runSteps(1);
    EXPECT_FLOAT_EQ(e->speedFall, 6);
    EXPECT_GT(pd->rb->velocity().x, 0.3f) << "it drifts toward the target's side";
    EXPECT_LT(pd->rb->velocity().x, 4);
    while (e->running() && e->time < p.AttackTime) world->runSteps(1);
    EXPECT_LE(e->speedFall, 1) << "the force starts again from 0 after AttackTime";
    world->runSteps(3);
    // The count restarted at 0, so three recovery steps give 1, 2, 3.
    EXPECT_FLOAT_EQ(e->speedFall, 3);
}

TEST_F(Spinner, LandingPutsTheElbowAwayAndEndsTheDrop30StepsLater) {
    PlayerDirection* pd = owner(kSpinner);
    elbow* e = drop(pd);
    const Punch& p = *e->DataPunch;
    pd->direction = {1, 0};
    e->setEnabled(true);
    world->runSteps(p.HitboxTime + 1);
    ASSERT_TRUE(e->HitBoxGO->activeSelf());
    e->contactSol({0, 0}, nullptr);
    EXPECT_EQ(e->time, p.AttackTime - 30);
    EXPECT_FALSE(e->HitBoxGO->activeSelf());
    EXPECT_FALSE(e->hitboxEff->activeSelf());
    // Late in the drop a landing sets the counter back: the drop lasts longer.
    world->runSteps(25);
    // The 25 steps bring the counter from AttackTime - 30 to about AttackTime - 5; this second
    // landing returns it to AttackTime - 30, so the drop ends about 55 steps after the first
    // landing instead of 30.
    e->contactSol({0, 0}, nullptr);
    EXPECT_EQ(e->time, p.AttackTime - 30);
}

TEST_F(Spinner, ARealLandingOnTheFloorCutsTheDropShort) {
    PlayerDirection* pd = owner(kSpinner);
    elbow* e = drop(pd);
    const Punch& p = *e->DataPunch;
    pd->direction = {1, 0};
    e->setEnabled(true);
    int landedAt = -1;
    for (int i = 1; i <= 200 && e->enabled(); ++i) {
        world->runSteps(1);
        // Between HitboxTime and AttackTime the box is normally out, so finding it inactive there
        // marks a landing. The first such step is kept.
        if (landedAt < 0 && e->time > p.HitboxTime && e->time < p.AttackTime && !e->HitBoxGO->activeSelf())
            landedAt = i;
    }
    ASSERT_GT(landedAt, 0) << "the elbow point meets the floor";
    EXPECT_FALSE(e->hitboxEff->activeSelf());
    EXPECT_FALSE(e->enabled());
    run(1.5f);
    EXPECT_GT(pd->rb->position().y, 1.2f) << "legs and balance back, it gets up";
}

TEST_F(Spinner, AShortDropThatLandsEndsRatherThanStartingOver) {
    PlayerDirection* pd = owner(kSpinner);
    elbow* e = drop(pd);
    // A copy, so the shared attack data keeps its values for other users. The attack then points
    // at this local, which must outlive the steps run below.
    Punch shortDrop = *e->DataPunch;
    // Shorter than the 30 steps a landing leaves: 20 - 30 would put the counter at -10, which is
    // why it has to be held at 1 or more.
    shortDrop.AttackTime = 20;
    shortDrop.PrepTime = 5;
    shortDrop.HitboxTime = 2;
    e->DataPunch.ptr = &shortDrop;
    pd->direction = {1, 0};
    e->setEnabled(true);
    world->runSteps(4);
    e->contactSol({0, 0}, nullptr);
    EXPECT_GE(e->time, 1) << "a counter of 0 or less would restart the whole leap";
    const auto ran = runOut(*world, e, 100);
    ASSERT_TRUE(ran.has_value());
    EXPECT_LE(*ran, shortDrop.AttackTime + shortDrop.RecoveryTime);
}

TEST_F(Spinner, TheElbowSlamsItsVictimDown) {
    PlayerDirection* pd = owner(kSpinner);
    PlayerDirection* victim = foe(30);
    elbow* e = drop(pd);
    noLanding(pd);
    const Punch& p = *e->DataPunch;
    pd->direction = {1, 0};
    e->setEnabled(true);
    world->runSteps(40);
    // The contact names main_2, yet the checks read rb: the slam must reach the victim's centre
    // even when another of its bodies was struck.
    e->contactEnnemy(lifeOf(victim), *victim->main_2);
    world->runSteps(1);
    // A loose bound that tests direction and rough strength: a knockbackCenter of 10 asks for a
    // fall faster than 3.
    EXPECT_LT(victim->rb->velocity().y, -p.knockbackCenter * 0.3f) << "the centre slammed straight down";
    EXPECT_NEAR(victim->rb->velocity().x, 0, 1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
}

TEST_F(Spinner, AnElbowWithoutATargetDropsStraight) {
    PlayerDirection* pd = owner(kSpinner);
    elbow* e = drop(pd);
    noLanding(pd);
    // Dropping the link to the brain leaves the elbow no target to read; the attack must still run
    // without one.
    e->enManaj.reset();
    const float x0 = pd->rb->position().x;
    pd->direction = {1, 0};
    e->setEnabled(true);
    world->runSteps(50);
    // Still running at step 50, so the position below is measured during the attack. With a target
    // to the right, the same leap goes more than 1 unit sideways.
    EXPECT_TRUE(e->running());
    EXPECT_LT(std::abs(pd->rb->position().x - x0), 1);
}

}  // namespace
}  // namespace enemy_test
