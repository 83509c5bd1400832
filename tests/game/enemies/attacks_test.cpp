// The enemies' attacks and moves on real fighters: each ends after a miss, a hit and a stun and hands
// the body back as its timeline says; then the rules of single moves.
#include <cmath>
#include <optional>

#include "game/combat/attack_class.h"
#include "game/enemies/moves.h"
#include "game/enemies/slices.h"
#include "game/enemies/whip_slice.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::PlayerDirection;
using knockabout::StepAttack;

// Each row starts one move and ends it in one of three ways: a stun after three steps, a stun
// placed just before a chosen step, or no stun at all. The checks after the branches are shared,
// so a row's handsBack has to describe the body in the very step that ended the move.
TEST_P(EnemyAttackLiveness, EndsAndHandsTheBodyBack) {
    const LiveCase k = GetParam();
    PlayerDirection* pd = owner(k.templ);
    // The foe stands at the row's reach only for endings that need contact. For the others it is
    // 30 away, so it exists but the move should not touch it.
    PlayerDirection* victim = foe(testing_support::foeNear(k.end) ? k.reach : kFar);
    StepAttack* a = move(pd, k.child);
    // The whip's random dodges have their own rows.
    if (auto* w = dynamic_cast<knockabout::whipSlice*>(a)) w->esquive.reset();
    const knockabout::Punch& p = *a->DataPunch;
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    std::optional<int> ran;
    if (k.end == End::Stun) {
        // Three steps put the move well under way before the stun. runOut with a limit of 1 then
        // gives nullopt unless the very next step disables the move.
        world->runSteps(3);
        ASSERT_TRUE(a->enabled());
        lifeOf(pd)->StunActivate(2);
        ran = runOut(*world, a, 1);
        EXPECT_TRUE(ran.has_value()) << "a stun ends the move in the step that finds it";
    } else if (k.end != End::Miss && k.end != End::Hit) {
        // The 60 spare steps only keep the loop finite. A move that never comes to the wanted step
        // leaves the loop and fails the assertion below instead of hanging the test.
        const int bound = p.AttackTime + p.RecoveryTime + 60;
        // stunStepNext looks one step ahead, so the loop stops before the step of interest has
        // run. The stun must already be set when that step begins; one step later it would test a
        // different moment.
        for (int i = 0; i < bound && a->enabled() && !stunStepNext(*a, k.end); ++i) world->runSteps(1);
        ASSERT_TRUE(a->enabled() && stunStepNext(*a, k.end)) << k.child << ": the step never came";
        lifeOf(pd)->StunActivate(2);
        ran = runOut(*world, a, 1);
        EXPECT_TRUE(ran.has_value()) << "a stun ends the move in the step that finds it";
        // Only this ending has a blow waiting when the stun arrives, so only here does the foe's
        // life tell which of the two the move handles first.
        if (k.end == End::StunAtResolve) {
            if (k.lands)
                EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the blow recorded before the stun lands";
            else
                EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "the stun came before the blow";
        }
    } else {
        // The limit lies two steps past the whole timeline, so a move that overruns gives nullopt
        // and fails as still running rather than with a wrong count.
        ran = runOut(*world, a, p.AttackTime + p.RecoveryTime + 2);
        ASSERT_TRUE(ran.has_value()) << "still running";
        if (k.end == End::Miss) {
            // runOut counts from 1 and returns the step in which the move went off. With an
            // AttackTime of 40, a miss must return exactly 40, with no recovery after it.
            EXPECT_EQ(*ran, p.AttackTime) << "a miss ends at AttackTime";
            EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
        } else {
            // MaxHp serves as the life that is left: blows lower it, and a fighter from this
            // template starts at 100.
            EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the foe at " << k.reach << " was struck";
            // A roll or a flying kick that meets a fighter jumps to its AttackTime at once, so it ends sooner.
            if (k.child == std::string("Roll") || k.child == std::string("FlyingKick")) {
                EXPECT_LT(*ran, p.AttackTime + p.RecoveryTime - 2);
            } else {
                // With an AttackTime of 40 and a RecoveryTime of 20, a hit must return 58. The
                // count is exact, so a change of even one step in the order of the move's checks
                // shows up here.
                EXPECT_EQ(*ran, p.AttackTime + p.RecoveryTime - 2)
                    << "a hit ends RecoveryTime - 2 steps after AttackTime";
            }
        }
    }
    // From here on the rules hold for every ending: the combat flag is down, the arms are as the
    // row says, and the move's clock is back at 0 so that its next start begins afresh.
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(pd->controlBras, k.handsBack.controlBras);
    EXPECT_EQ(pd->controlBras2, k.handsBack.controlBras2);
    EXPECT_EQ(pd->controlArme, k.handsBack.controlArme);
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->running());
}

// Rows that leave out the last two values use a reach of 1.6 and a blow that lands; the lunge,
// roll and flying kick need a longer reach to meet their foe. A strike stunned in its end step or
// last recovery step hands back arm 2 as a normal end does, while one stunned as its blow resolves
// keeps it, like an early stun. liveName must give each row a different name, because googletest
// rejects duplicates.
INSTANTIATE_TEST_SUITE_P(
    EveryMove, EnemyAttackLiveness,
    ::testing::Values(
        LiveCase{kSword, "Slice", End::Miss, strike}, LiveCase{kSword, "Slice", End::Hit, strike},
        LiveCase{kSword, "Slice", End::Stun, strikeStunned}, LiveCase{kLunge, "Lunge", End::Miss, strike},
        LiveCase{kLunge, "Lunge", End::Hit, strike, 3}, LiveCase{kLunge, "Lunge", End::Stun, strikeStunned},
        LiveCase{kWhip, "Whip", End::Miss, strike}, LiveCase{kWhip, "Whip", End::Hit, strike},
        LiveCase{kWhip, "Whip", End::Stun, strikeStunned}, LiveCase{kDodger, "Roll", End::Miss, footwork},
        LiveCase{kDodger, "Roll", End::Hit, footwork, 4.5f}, LiveCase{kDodger, "Roll", End::Stun, footwork},
        LiveCase{kDodger, "Dodge", End::Miss, footwork}, LiveCase{kDodger, "Dodge", End::Stun, footwork},
        LiveCase{kDodger, "Hop", End::Miss, footwork}, LiveCase{kDodger, "Hop", End::Stun, footwork},
        LiveCase{kSword, "Jump", End::Miss, footwork}, LiveCase{kSword, "Jump", End::Stun, footwork},
        LiveCase{kDodger, "Flee", End::Miss, flee}, LiveCase{kDodger, "Flee", End::Stun, flee},
        LiveCase{kKicker, "FlyingKick", End::Miss, kickHands}, LiveCase{kKicker, "FlyingKick", End::Hit, kickHands, 3},
        LiveCase{kKicker, "FlyingKick", End::Stun, kickHands},
        // A stun in the step where the strike ends, the recovery runs out, or a blow resolves: the
        // slashes check it after their recovery and before the blow, the flying kick before its end.
        LiveCase{kSword, "Slice", End::StunAtEnd, strike}, LiveCase{kSword, "Slice", End::StunAtLastRecovery, strike},
        LiveCase{kSword, "Slice", End::StunAtResolve, strikeStunned, 1.6f, false},
        LiveCase{kLunge, "Lunge", End::StunAtEnd, strike}, LiveCase{kLunge, "Lunge", End::StunAtLastRecovery, strike, 3},
        LiveCase{kLunge, "Lunge", End::StunAtResolve, strikeStunned, 3, false},
        LiveCase{kWhip, "Whip", End::StunAtEnd, strike}, LiveCase{kWhip, "Whip", End::StunAtLastRecovery, strike},
        LiveCase{kWhip, "Whip", End::StunAtResolve, strikeStunned, 1.6f, false},
        LiveCase{kDodger, "Roll", End::StunAtEnd, footwork}, LiveCase{kDodger, "Roll", End::StunAtLastRecovery, footwork, 4.5f},
        LiveCase{kDodger, "Dodge", End::StunAtEnd, footwork}, LiveCase{kDodger, "Hop", End::StunAtEnd, footwork},
        LiveCase{kSword, "Jump", End::StunAtEnd, footwork}, LiveCase{kDodger, "Flee", End::StunAtEnd, flee},
        LiveCase{kKicker, "FlyingKick", End::StunAtEnd, kickHands},
        LiveCase{kKicker, "FlyingKick", End::StunAtResolve, kickHands, 3, false}),
    liveName);

// The attacks whose hand-back their own tables check: a stun in the step where the strike ends or
// where the recovery runs out still ends each in that step (the mouth volley has no single end step:
// it fires at every multiple of its AttackTime).
struct StunMomentCase {
    const char* templ;
    const char* child;
    // The table uses only StunAtEnd and StunAtLastRecovery. The name function labels anything but
    // StunAtEnd as the last recovery step, so a row with a third ending would carry a misleading
    // name.
    End end;
};

// The row's index closes the name, as in ReachInItsEndStep0 and ReachInItsLastRecoveryStep1. It
// keeps names unique even if two templates have a child of the same name, but inserting a row
// renames those after it, which matters to test filters.
std::string stunMomentName(const ::testing::TestParamInfo<StunMomentCase>& i) {
    const bool atEnd = i.param.end == End::StunAtEnd;
    return std::string(i.param.child) + (atEnd ? "InItsEndStep" : "InItsLastRecoveryStep") + std::to_string(i.index);
}

class EnemyAttackStunMoment : public EnemyAttack, public ::testing::WithParamInterface<StunMomentCase> {};

// The method is that of the late stuns in the liveness table, without the arm flags. The foe is at
// 30 in every row, so a row fits only if its move comes to the chosen step without hitting anyone;
// a recovery row therefore needs a move that recovers after a miss too.
TEST_P(EnemyAttackStunMoment, EndsInThatStep) {
    const StunMomentCase k = GetParam();
    PlayerDirection* pd = owner(k.templ);
    foe(kFar);
    // Only some owners have this child, so the lookup is guarded and one test body can serve every
    // template.
    if (eng::GameObject* marks = pd->gameObject().find("Marks")) marks->setActive(false);
    StepAttack* a = move(pd, k.child);
    const knockabout::Punch& p = *a->DataPunch;
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    for (int i = 0; i < p.AttackTime + p.RecoveryTime + 60 && a->enabled() && !stunStepNext(*a, k.end); ++i)
        world->runSteps(1);
    ASSERT_TRUE(a->enabled() && stunStepNext(*a, k.end)) << k.child << ": the step never came";
    lifeOf(pd)->StunActivate(2);
    // A limit of 1 accepts only the step right after the stun. A move that needed a second step to
    // notice it would fail.
    EXPECT_TRUE(runOut(*world, a, 1).has_value()) << "a stun ends the move in the step that finds it";
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->running());
}

// A new row needs a child that carries a StepAttack with attack data, since the test reads its
// timeline before starting it.
INSTANTIATE_TEST_SUITE_P(
    OwnTables, EnemyAttackStunMoment,
    ::testing::Values(StunMomentCase{"template/enemy/grabber", "Reach", End::StunAtEnd},
                      StunMomentCase{"template/enemy/grabber", "Reach", End::StunAtLastRecovery},
                      StunMomentCase{"template/enemy/grabber", "Thread", End::StunAtEnd},
                      StunMomentCase{"template/enemy/spinner", "Spin", End::StunAtEnd},
                      StunMomentCase{"template/enemy/spinner", "Elbow", End::StunAtEnd},
                      StunMomentCase{"template/enemy/spinner", "Elbow", End::StunAtLastRecovery},
                      StunMomentCase{"template/boss/electric", "Discharge", End::StunAtEnd},
                      StunMomentCase{"template/boss/electric", "Shock", End::StunAtEnd},
                      StunMomentCase{"template/boss/brain", "Ray", End::StunAtEnd},
                      StunMomentCase{"template/boss/brain", "Shield", End::StunAtEnd},
                      StunMomentCase{"template/boss/gunner", "Double", End::StunAtEnd},
                      StunMomentCase{"template/boss/gunner", "Shot", End::StunAtEnd},
                      StunMomentCase{"template/boss/toxic", "Volley", End::StunAtLastRecovery},
                      StunMomentCase{"template/boss/toxic", "Fan", End::StunAtEnd},
                      StunMomentCase{"template/boss/toxic", "Fan", End::StunAtLastRecovery},
                      StunMomentCase{"template/boss/toxic", "Fall", End::StunAtEnd},
                      StunMomentCase{"template/boss/toxic", "Hop", End::StunAtEnd},
                      StunMomentCase{"template/boss/toxic", "Pounce", End::StunAtEnd}),
    stunMomentName);

// ---- single moves ----

TEST_F(EnemyAttack, ASlashStartsCleanOfContactsThatAnAbortLeftBehind) {
    PlayerDirection* pd = owner(kSword);
    StepAttack* a = move(pd, "Slice");
    // What a stun abort right after a blow leaves: a touched fighter and a clash not yet resolved.
    a->hitthings = a->hitArme = a->SliceBodyv = true;
    pd->direction = {1, 0};
    a->setEnabled(true);
    world->runSteps(1);
    // The swing goes to the right, so a recoil would show as a strong speed to the left. The bound
    // leaves room for the small movements of an ordinary first step.
    EXPECT_GT(pd->rb->velocity().x, -10) << "no recoil from a clash of the last swing";
    const auto ran = runOut(*world, a, 100);
    ASSERT_TRUE(ran.has_value());
    // One step ran before runOut began to count, hence the added 1: with an AttackTime of 40,
    // runOut returns 39. A leftover hit flag would add the recovery and make the count longer.
    EXPECT_EQ(*ran + 1, a->DataPunch->AttackTime) << "a miss: no recovery for a hit of the last swing";
}

TEST_F(EnemyAttack, ASwingThatHitsOnlyAPropEndsFirstAndThrowsThePropAtTheHalvedBladeSpeed) {
    // The crate is 30 away, out of the blade's path, so the only contact it gets is the one the
    // test reports by hand.
    world->build({{"name", "Crate"},
                  {"tag", "Loose"},
                  {"layer", 8},
                  {"position", {30, 2.0f}},
                  {"components",
                   {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"size", {0.6f, 0.6f}}}}}},
                 "test crate");
    PlayerDirection* pd = owner(kSword);
    auto* a = dynamic_cast<knockabout::slice1*>(move(pd, "Slice"));
    auto* crate = world->find("Crate")->getComponent<eng::Rigidbody2D>();
    pd->direction = {1, 0};
    a->setEnabled(true);
    while (a->time < a->DataPunch->AttackTime - 1) world->runSteps(1);
    // The contact is reported one step before AttackTime, so the end step is the first to deal
    // with it and no earlier step can use it up.
    a->contactObject(*crate);
    ASSERT_GT(a->rb->velocity().magnitude(), 1) << "the blade is swinging";
    // The step is called directly instead of through the world: a physics step would change both
    // velocities before they could be compared.
    a->fixedUpdate();  // the end step, read before physics moves anything
    EXPECT_FALSE(a->enabled()) << "nothing but a prop was hit: the swing ends";
    // Both velocities are read after the end step, so the crate is compared with the speed the
    // blade has left, not with the speed it came in with.
    const eng::Vec2 blade = a->rb->velocity(), thrown = crate->velocity();
    EXPECT_NEAR(thrown.x, blade.x, 1e-4f);
    EXPECT_NEAR(thrown.y, blade.y, 1e-4f);
}

// This is the exception to the liveness table, where a stun ends a lunge in the next step. Here
// two steps pass after the stun and the move must still be on, then run out by itself within 100
// more.
TEST_F(EnemyAttack, AnInvincibleLungeShrugsOffAStunAndKeepsItsEdgeLive) {
    PlayerDirection* pd = owner(kLunge);
    auto* lunge = dynamic_cast<knockabout::slice2*>(move(pd, "Lunge"));
    lunge->invincible = true;
    pd->direction = {1, 0};
    lunge->setEnabled(true);
    world->runSteps(12);
    lifeOf(pd)->StunActivate(2);
    world->runSteps(2);
    EXPECT_TRUE(lunge->enabled()) << "not broken by the stun";
    ASSERT_TRUE(runOut(*world, lunge, 100).has_value());
    EXPECT_TRUE(lunge->hitBox->enabled()) << "the edge stays live between strikes";
}

TEST_F(EnemyAttack, AStunnedSlasherAbortsBeforeItsPendingHitLands) {
    for (const char* child : {"Slice", "Lunge"}) {
        SCOPED_TRACE(child);
        PlayerDirection* pd = owner(std::string(child) == "Slice" ? kSword : kLunge);
        // At 30 the foe is out of reach of both strikes, so any loss of life could come only from
        // the contact reported below.
        PlayerDirection* victim = foe(30);
        StepAttack* a = move(pd, child);
        pd->direction = {1, 0};
        a->setEnabled(true);
        while (a->time < a->DataPunch->PrepTime) world->runSteps(1);
        // The order matters: the contact records a blow, the stun follows, and only then does a
        // step run. That step finds both waiting and must abort before it deals the blow. Running
        // a step between the two calls would let the blow land.
        a->contactEnnemy(lifeOf(victim), *victim->rb2);
        lifeOf(pd)->StunActivate(2);
        world->runSteps(1);
        EXPECT_FALSE(a->enabled());
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "the stun came first";
    }
}

TEST_F(EnemyAttack, AfterAClashTheWhipsTipKeepsRidingAndADeadCutOnlyBites) {
    PlayerDirection* pd = owner(kWhip);
    PlayerDirection* victim = foe(30);
    auto* w = dynamic_cast<knockabout::whipSlice*>(move(pd, "Whip"));
    // With its random dodge left in, the whip could move its owner in the middle of the swing and
    // make the distances below vary.
    w->esquive.reset();
    pd->direction = {1, 0};
    w->setEnabled(true);
    while (w->time < w->DataPunch->PrepTime + 2) world->runSteps(1);
    // The two flags are set by hand to stand for a clash, so no second weapon is needed. One step
    // is enough for the whip to take them in and drop its cut.
    w->hitArme = w->SliceBodyv = true;
    world->runSteps(1);
    ASSERT_FALSE(w->Slash) << "the clash killed the cut";
    for (int i = 0; i < 5; ++i) {
        world->runSteps(1);
        // The tip should lie halfway between rope points 3 and 4. Checking it for five steps after
        // the clash shows that it follows the rope without a live cut, not just that it was there
        // when the cut died.
        const eng::Vec2 mid = (w->whip->position(3) + w->whip->position(4)) * 0.5f;
        EXPECT_LT((pd->arme->position() - mid).magnitude(), 1.0f) << "step " << i + 1;
    }
    // The speed is taken before the contact so that only the change is judged. Damage and throw
    // are separate effects here: the first must still happen and the second must not.
    const eng::Vec2 before = victim->rb2->velocity();
    w->contactEnnemy(lifeOf(victim), *victim->rb2);
    world->runSteps(1);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the whip bites, live cut or not";
    EXPECT_LT((victim->rb2->velocity() - before).magnitude(), 5.0f) << "but a dead cut throws nothing";
}

struct RageCase {
    float life;
    bool enraged;
};

class EnemyAttackRage : public EnemyAttack, public ::testing::WithParamInterface<RageCase> {};

// The limit is strict: a life of 50 keeps speed 4 and a chanceJump of 7, while 49.9 gives 5 and 4.
// The life is set before the move starts, and the two steps give the whip time to read it.
TEST_P(EnemyAttackRage, AWhipBelowHalfLifeIsEnragedForGood) {
    const RageCase k = GetParam();
    PlayerDirection* pd = owner(kWhip);
    auto* w = dynamic_cast<knockabout::whipSlice*>(move(pd, "Whip"));
    lifeOf(pd)->MaxHp = k.life;
    pd->direction = {1, 0};
    w->setEnabled(true);
    world->runSteps(2);
    EXPECT_FLOAT_EQ(pd->maxSpeed, k.enraged ? 5 : 4);
    EXPECT_EQ(w->chanceJump, k.enraged ? 4 : 7);
    EXPECT_TRUE(pd->arme->gameObject().activeSelf()) << "the tip is out";
    // The abort is called directly, without a stun on the fighter, so the checks after it show
    // only what the move itself undoes: the tip is put away, the higher speed stays.
    w->StunInCombat();
    EXPECT_FALSE(pd->arme->gameObject().activeSelf()) << "and put away at the end";
    EXPECT_FLOAT_EQ(pd->maxSpeed, k.enraged ? 5 : 4) << "the rage outlasts the attack";
}

INSTANTIATE_TEST_SUITE_P(HalfLife, EnemyAttackRage,
                         ::testing::Values(RageCase{50, false}, RageCase{49.9f, true}));

TEST_F(EnemyAttack, TheWhipsTipRidesTheMiddleOfTheRope) {
    PlayerDirection* pd = owner(kWhip);
    auto* w = dynamic_cast<knockabout::whipSlice*>(move(pd, "Whip"));
    w->esquive.reset();
    pd->direction = {1, 0};
    w->setEnabled(true);
    // The count begins with the first step of the move, so the tip has to follow the rope from the
    // start and not only during the strike.
    for (int i = 0; i < 30; ++i) {
        world->runSteps(1);
        const eng::Vec2 mid = (w->whip->position(3) + w->whip->position(4)) * 0.5f;
        // The tip is moved to where the rope was a step ago; the rope moves on by then.
        EXPECT_LT((pd->arme->position() - mid).magnitude(), 1.0f) << "step " << i + 1;
    }
}

struct DodgeCase {
    float target;
    // A factor of -1 turns the dodge back; 1.5 carries it on in the same direction and further.
    float xFactor;  // dirHit.x over direction.x
};

class EnemyAttackDodge : public EnemyAttack, public ::testing::WithParamInterface<DodgeCase> {};

// The owner stands at 0, so the target's x is the distance. 9.9 squared is 98.01, below 100, and
// dirHit.x becomes -0.8; 10.1 squared is 102.01 and it becomes 1.2.
TEST_P(EnemyAttackDodge, DodgesOnPastAFarTargetAndBackFromANearOne) {
    const DodgeCase k = GetParam();
    PlayerDirection* pd = owner(kDodger);
    PlayerDirection* target = foe(k.target);
    auto* d = dynamic_cast<knockabout::esquive*>(move(pd, "Dodge"));
    d->ctr->player = &target->rb->gameObject();
    pd->direction = {0.8f, 0.6f};
    d->setEnabled(true);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(d->dirHit.x, 0.8f * k.xFactor);
    // The vertical part is held to a range, the same for near and far targets, and not to an exact
    // value.
    EXPECT_GE(d->dirHit.y, -0.3f);
    EXPECT_LE(d->dirHit.y, 0.9f);
    EXPECT_TRUE(pd->Dash);
}

INSTANTIATE_TEST_SUITE_P(SquaredDistance100, EnemyAttackDodge,
                         ::testing::Values(DodgeCase{9.9f, -1}, DodgeCase{10.1f, 1.5f}));

TEST_F(EnemyAttack, AHopWithNoSideToItGoesLeft) {
    PlayerDirection* pd = owner(kDodger);
    auto* h = dynamic_cast<knockabout::dash*>(move(pd, "Hop"));
    // Straight up has an x of 0, the case where the sign of the direction decides nothing. The hop
    // must still pick a side, or it would not move at all.
    pd->direction = {0, 1};
    h->setEnabled(true);
    world->runSteps(h->DataPunch->HitboxTime);
    EXPECT_FLOAT_EQ(h->dirHit.x, -1);
    EXPECT_LT(pd->rb->velocity().x, -2) << "the hop";
    EXPECT_EQ(pd->direction, eng::Vec2(0, 1)) << "the direction is held through the hop";
}

TEST_F(EnemyAttack, AJumpInTheMiddleOfAnAttackGoesHalfAsFarAndEndsItsCombatFlag) {
    float vx[2];
    for (bool inAttack : {false, true}) {
        // Both rounds share one world, so the second fighter is placed at 40, clear of the first,
        // which is still standing at 0.
        PlayerDirection* pd = owner(kSword, inAttack ? 40.0f : 0.0f);
        StepAttack* j = move(pd, "Jump");
        // Raising the flag by hand stands for a running attack. No attack is there to lower it
        // again, so finding it down at the end shows that the jump did so.
        pd->Combat = inAttack;
        pd->direction = {1, 1};
        j->setEnabled(true);
        world->runSteps(j->DataPunch->HitboxTime);
        vx[inAttack] = pd->tete->velocity().x;
        ASSERT_TRUE(runOut(*world, j, 100).has_value());
        EXPECT_FALSE(pd->Combat);
    }
    // Both jumps have the same direction and are measured at the same step, so their ratio leaves
    // only the effect of the flag. Anything from 0.4 to 0.6 passes.
    EXPECT_NEAR(vx[1] / vx[0], 0.5f, 0.1f);
}

TEST_F(EnemyAttack, AJumpBesideARunningWhipLeavesTheWhipItsHold) {
    PlayerDirection* pd = owner(kWhip);
    auto* w = dynamic_cast<knockabout::whipSlice*>(move(pd, "Whip"));
    w->esquive.reset();
    StepAttack* j = move(pd, "Jump");
    pd->direction = {1, 0.5f};
    w->setEnabled(true);
    world->runSteps(3);
    j->setEnabled(true);
    ASSERT_TRUE(runOut(*world, j, 100).has_value());
    // The whip has to outlast the jump, otherwise the flags below would show the whip's own
    // hand-back and prove nothing about the jump.
    ASSERT_TRUE(w->running());
    // After a jump alone the liveness table expects all three flags to be true. Here they must
    // stay false, because the whip took them first and still needs them.
    EXPECT_FALSE(pd->controlBras);
    EXPECT_FALSE(pd->controlBras2);
    EXPECT_FALSE(pd->controlArme);
    EXPECT_FALSE(pd->mainH_1->useLimits()) << "hand 1 still swings the whip";
}

struct FleeCase {
    bool stunned;
};

class EnemyAttackFlee : public EnemyAttack, public ::testing::WithParamInterface<FleeCase> {};

// A run that ends puts both legs on the standard gait (200, 1680), whatever they had; a stun gives
// both legs leg 1's tuning from the start of the run.
TEST_P(EnemyAttackFlee, AFearRunLeavesTheLegsOnTheStandardGaitOrLegOnesTuningOnAStun) {
    PlayerDirection* pd = owner(kDodger);
    StepAttack* run = move(pd, "Flee");
    // The four values differ from each other and from 200 and 1680, so the numbers found at the
    // end show where each leg's tuning came from. If both legs began alike, a stun that restored
    // each leg's own values would look the same as one that copies leg 1.
    pd->jambe_1->multSpeedJambe = 333;
    pd->jambe_1->multRatioJambe = 1234;
    pd->jambe_2->multSpeedJambe = 444;
    pd->jambe_2->multRatioJambe = 999;
    pd->maxSpeed = 4.5f;
    pd->direction = {1, 0};
    run->setEnabled(true);
    world->runSteps(12);
    // During the run the attack data's ReculForce serves as the legs' ratio. This and the raised
    // speed prove that the run changed the values which the end must put right.
    ASSERT_FLOAT_EQ(pd->jambe_1->multRatioJambe, run->DataPunch->ReculForce)
        << "running on the run's own gait";
    ASSERT_FLOAT_EQ(pd->maxSpeed, 6);
    const bool stunned = GetParam().stunned;
    if (stunned) lifeOf(pd)->StunActivate(1);
    ASSERT_TRUE(runOut(*world, run, 200).has_value());
    for (knockabout::Jambe* leg : {pd->jambe_1.get(), pd->jambe_2.get()}) {
        EXPECT_FLOAT_EQ(leg->multSpeedJambe, stunned ? 333 : 200) << leg->gameObject().name;
        EXPECT_FLOAT_EQ(leg->multRatioJambe, stunned ? 1234 : 1680) << leg->gameObject().name;
    }
    // The speed, unlike the gait, goes back to what the fighter had before the run, 4.5, whether
    // the run ended normally or by a stun.
    EXPECT_FLOAT_EQ(pd->maxSpeed, 4.5f);
}

INSTANTIATE_TEST_SUITE_P(NormalEndAndStun, EnemyAttackFlee,
                         ::testing::Values(FleeCase{false}, FleeCase{true}));

TEST_F(EnemyAttack, AFearRunIntoAPropEndsOnTheNextStepAndHurtsTheRunner) {
    world->build(
        {{"name", "Crate"},
         {"tag", "Loose"},
         {"layer", 8},
         {"position", {-1.6f, 2.0f}},
         {"components",
          {{{"type", "Rigidbody2D"}, {"bodyType", 2}}, {{"type", "BoxCollider2D"}, {"size", {0.6f, 0.6f}}}}}},
        "test crate");
    PlayerDirection* pd = owner(kDodger);
    StepAttack* run = move(pd, "Flee");
    const knockabout::Punch& p = *run->DataPunch;
    pd->direction = {1, 0};  // flees to the left, into the crate
    run->setEnabled(true);
    // The limit is the run's full length, so the strict comparison below separates a run cut short
    // from one that ended in its last regular step.
    const auto ran = runOut(*world, run, p.AttackTime);
    ASSERT_TRUE(ran.has_value());
    EXPECT_LT(*ran, p.AttackTime) << "cut short by the crate";
    // The runner starts with 80 life and loses the Damage of its own move: what would hurt a foe
    // in another attack is here the price of running into something.
    EXPECT_FLOAT_EQ(lifeOf(pd)->MaxHp, 80 - p.Damage);
    EXPECT_TRUE(lifeOf(pd)->stun);
}

}  // namespace
}  // namespace enemy_test
