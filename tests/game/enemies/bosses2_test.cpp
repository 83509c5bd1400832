// The kicking, charging, tentacle and spinning bosses on their shipped templates: each attack's
// timeline and its ends, the kick's bounce, the tentacle count, the spin chain. Their template rules
// and their fights against the scripted player are in bosses_test.cpp with the other bosses.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "game/combat/punch.h"
#include "game/enemies/boss_kicks.h"
#include "game/enemies/boss_spin.h"
#include "game/enemies/boss_tentacle.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::chargeBoss;
using knockabout::DashBoss;
using knockabout::PlayerDirection;
using knockabout::rotBoss;
using knockabout::StepAttack;
using knockabout::TentacleAttack;
using knockabout::tentaculSlashBoss;
using knockabout::tentaculSpykeBoss;

constexpr const char* kKickBoss = "template/boss/kicker";
constexpr const char* kChargeBoss = "template/boss/charger";
constexpr const char* kTentacleBoss = "template/boss/tentacle";
constexpr const char* kSpinBoss = "template/boss/spinner";

// Shared base for the suites here. Tests place a boss with owner(), fetch one attack by the name
// of its child object, set the aim in pd->direction, then enable the attack and step the world by
// hand, so each expectation is tied to a step count.
class Bosses : public EnemyAttack {
protected:
    // Typed access to an attack's own fields, where move() hands out the StepAttack base. The
    // result of find() is dereferenced at once, so the child must exist in the template.
    template <class T>
    static T* attack(PlayerDirection* pd, const char* child) {
        return pd->gameObject().find(child)->getComponent<T>();
    }
    /// The attack's data replaced by a copy the test may change.
    static knockabout::Punch& ownData(StepAttack* a) {
        // The attack's pointer is redirected to the copy, so a change to it does not reach
        // whatever else uses the original Punch. Take references to *a->DataPunch after this call:
        // one taken earlier still reads the old data.
        auto* p = new knockabout::Punch(*a->DataPunch);
        owned().emplace_back(p);
        a->DataPunch.ptr = p;
        return *p;
    }
    static std::vector<std::unique_ptr<knockabout::Punch>>& owned() {
        // The list lives until the program ends, so an attack's redirected DataPunch stays valid
        // however late the world is torn down. Growth moves the unique_ptrs but not the Punch
        // objects, so references returned by ownData() also survive later calls.
        static std::vector<std::unique_ptr<knockabout::Punch>> v;
        return v;
    }
};

// ---- each attack's timeline: the three ends and an abort in each phase ----

enum class Abort { None, SetUp, WindUp, Strike, Recovery, AtEnd, AtLastRecovery, AtResolve };

// One run of one attack. The reach matters just when hit is true; otherwise the foe is placed at
// 40, out of the way, whatever the field holds.
struct TimelineCase {
    const char* templ;
    const char* child;
    Abort abort;
    bool hit;            ///< a foe stands within reach
    float reach = 2;
    bool lands = true;  ///< for AtResolve: the blow pending at the abort still lands
};

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.templ << " " << c.child; }

// Builds the test's name from child, phase and outcome: the Kick row with Abort::Recovery and a
// hit becomes "KickAbortInRecoveryWithHit". The template is left out, so two bosses sharing a
// child name and a phase would collide, and GoogleTest demands unique names.
std::string timelineName(const ::testing::TestParamInfo<TimelineCase>& i) {
    // Indexed by the enum's integer value, so these eight entries must stay in the order of
    // Abort's enumerators. A new enumerator needs its entry at the same position.
    static const char* phases[] = {"Runs",          "AbortAtSetUp",          "AbortInWindUp", "AbortInStrike",
                                   "AbortInRecovery", "AbortInItsEndStep", "AbortInItsLastRecoveryStep",
                                   "AbortInItsResolvingStep"};
    return std::string(i.param.child) + phases[int(i.param.abort)] + (i.param.hit ? "WithHit" : "AfterMiss");
}

class BossTimeline : public Bosses, public ::testing::WithParamInterface<TimelineCase> {};

// Three routes lead to the same final checks: a stun timed by asking what the next step will do, a
// stun timed by counting steps, and an undisturbed run. Whichever way the attack ended, the body
// must be free and the attack's count back at zero.
TEST_P(BossTimeline, EndsInTimeAndHandsTheBodyBack) {
    const TimelineCase k = GetParam();
    PlayerDirection* pd = owner(k.templ);
    PlayerDirection* victim = foe(k.hit ? k.reach : 40);
    StepAttack* a = move(pd, k.child);
    const knockabout::Punch& p = *a->DataPunch;
    brainOf(pd)->player = &victim->rb->gameObject();  // the kick's bounces aim at the foe
    // Only the attack is timed here: a foe's touch on the weak point would stun the boss.
    if (eng::GameObject* marks = pd->gameObject().find("Marks")) marks->setActive(false);
    // The spikes shoot along the aim: at the foe's chest from the boss's own.
    pd->direction = k.child == std::string("Spikes") ? (victim->rb->position() - pd->tete->position()).normalized()
                                                     : eng::Vec2{1, 0.1f};
    a->setEnabled(true);
    int steps = 0;
    auto stepOnce = [&] {
        world->runSteps(1);
        ++steps;
    };
    // The comparison relies on the enum's order: AtEnd and the enumerators after it are moments
    // that can't be given as a fixed step number, so they are found with stunStepNext(). A new
    // fixed phase belongs before AtEnd.
    if (k.abort >= Abort::AtEnd) {
        const End e = k.abort == Abort::AtEnd            ? End::StunAtEnd
                      : k.abort == Abort::AtLastRecovery ? End::StunAtLastRecovery
                                                         : End::StunAtResolve;
        // The bound, with 60 steps to spare, stops the search if the wanted step never comes. The
        // loop halts one step early on purpose: the stun has to be in place before the step under
        // test runs.
        const int bound = p.AttackTime + p.RecoveryTime + 60;
        while (a->enabled() && steps < bound && !stunStepNext(*a, e)) stepOnce();
        ASSERT_TRUE(a->enabled() && stunStepNext(*a, e)) << k.child << ": the step never came";
        lifeOf(pd)->StunActivate(2);
        stepOnce();
        EXPECT_FALSE(a->enabled()) << "a stun ends the attack in the step that finds it";
        if (k.abort == Abort::AtResolve) {
            if (k.lands)
                EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the blow recorded before the stun lands";
            else
                EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "the stun came before the blow";
        }
    } else if (k.abort != Abort::None) {
        // at is the number of the step that should find the stun, so at - 1 steps run first.
        // Set-up keeps 1, which stuns the boss before any step has run.
        int at = 1;
        // The floor of 2 lets at least the set-up step pass even for a very short wind-up. With a
        // PrepTime of 30, at is 15: fourteen steps run and the fifteenth finds the stun.
        if (k.abort == Abort::WindUp) at = std::max(2, p.PrepTime / 2);
        if (k.abort == Abort::Strike) at = p.PrepTime + 2;
        if (k.abort == Abort::Recovery) {
            // The start of the recovery depends on when the foe is struck, so it is awaited rather
            // than computed. Waiting until timeRecovery exceeds 1 puts the stun inside the
            // recovery instead of on its first count.
            for (int i = 0; i < p.AttackTime + 5 && a->timeRecovery <= 1; ++i) stepOnce();
            ASSERT_GT(a->timeRecovery, 1) << "no recovery: the foe at " << k.reach << " was never struck";
        } else {
            while (steps < at - 1) stepOnce();
        }
        ASSERT_TRUE(a->enabled());
        lifeOf(pd)->StunActivate(2);
        stepOnce();
        EXPECT_FALSE(a->enabled()) << "a stun ends the attack in the step that finds it";
    } else {
        // The loop's limit is looser than the expectations below, so a run that is a few steps
        // late fails on its length, and one that does not end at all fails on the assertion.
        const int limit = p.AttackTime + p.RecoveryTime + 2;
        while (a->enabled() && steps < limit) stepOnce();
        ASSERT_FALSE(a->enabled()) << "still running after " << limit << " steps";
        if (k.hit) {
            EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the foe at " << k.reach << " was not struck";
            // A hit may come before the strike's last step, so this is an upper bound and not an
            // exact length.
            EXPECT_LE(steps, p.AttackTime + p.RecoveryTime - 2);
        } else {
            EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
            // A missed attack may still recover, as the kick does, and a recovery of 2 or less
            // adds no steps. With an AttackTime of 60, a RecoveryTime of 90 allows 148 steps, and
            // a RecoveryTime of 1 allows 60, not 59.
            EXPECT_LE(steps, p.AttackTime + std::max(0, p.RecoveryTime - 2));
        }
    }
    // Checked for every route: a Combat flag left set would keep the body marked busy, and a count
    // left above zero would carry over into the next use of the attack.
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->running());
}

// Six rows per attack: two full runs, a miss and a hit, then one abort per phase. The recovery
// abort is the one abort with a foe in reach, because most of these attacks get a recovery by
// striking someone. R must therefore be a distance at which the attack really connects.
#define BOSS_ROWS(T, C, R) \
    TimelineCase{T, C, Abort::None, false}, TimelineCase{T, C, Abort::None, true, R}, \
        TimelineCase{T, C, Abort::SetUp, false}, TimelineCase{T, C, Abort::WindUp, false}, \
        TimelineCase{T, C, Abort::Strike, false}, TimelineCase{T, C, Abort::Recovery, true, R}

// A stun in the step where the strike ends (a miss), where the recovery runs out (after a hit, or
// a miss for the kick) and where a blow resolves; every one of these bosses lands that blow.
#define BOSS_STUN_ROWS(T, C, R, RECOVERS_AFTER_MISS)                                        \
    TimelineCase{T, C, Abort::AtEnd, false}, TimelineCase{T, C, Abort::AtLastRecovery, !(RECOVERS_AFTER_MISS), R}, \
        TimelineCase{T, C, Abort::AtResolve, true, R}

// Five attacks take both sets of rows and the two blade attacks take just the stun rows, which
// makes 5 x 6 + 7 x 3 = 51 cases. The last argument of the stun rows is true for the kick alone:
// its last recovery step is tested after a miss, so no foe is put in reach.
INSTANTIATE_TEST_SUITE_P(EveryBossAttack, BossTimeline,
                         ::testing::Values(BOSS_ROWS(kKickBoss, "Kick", 1.5f), BOSS_ROWS(kChargeBoss, "Charge", 3),
                                           BOSS_ROWS(kTentacleBoss, "Whirl", 2.5f),
                                           BOSS_ROWS(kTentacleBoss, "Spikes", 4),
                                           BOSS_ROWS(kSpinBoss, "Spin", 1.2f),
                                           BOSS_STUN_ROWS(kKickBoss, "Kick", 1.5f, true),
                                           BOSS_STUN_ROWS(kChargeBoss, "Charge", 3, false),
                                           BOSS_STUN_ROWS(kTentacleBoss, "Whirl", 2.5f, false),
                                           BOSS_STUN_ROWS(kTentacleBoss, "Spikes", 4, false),
                                           BOSS_STUN_ROWS(kSpinBoss, "Spin", 1.2f, false),
                                           BOSS_STUN_ROWS("template/boss/twoblade", "Slash", 1.6f, false),
                                           BOSS_STUN_ROWS("template/boss/twoblade", "Slam", 1.6f, false)),
                         timelineName);


// ---- a blow recorded in the step before the attacker is found stunned ----

struct PendingCase {
    const char* templ;
    const char* child;
    bool lands;  ///< the abort still resolves it
};

void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.templ << " " << c.child; }

class BlowPendingAtAbort : public Bosses, public ::testing::WithParamInterface<PendingCase> {};

// The foe stands at 30, beyond the attack's own reach, and the blow is handed over by hand. The
// health checked at the end therefore depends on that single recorded contact and on what the
// abort does with it.
TEST_P(BlowPendingAtAbort, AbortsAndResolvesItAsTheAttackSays) {
    const PendingCase k = GetParam();
    PlayerDirection* pd = owner(k.templ);
    PlayerDirection* victim = foe(30);
    if (eng::GameObject* marks = pd->gameObject().find("Marks")) marks->setActive(false);
    StepAttack* a = move(pd, k.child);
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    while (a->enabled() && a->time < a->DataPunch->PrepTime + 2) world->runSteps(1);
    // The wait above also stops if the attack ends early. Without this check the contact could be
    // recorded on an attack that is no longer striking, and the test would say nothing about the
    // abort.
    ASSERT_TRUE(a->running());
    // The contact comes before the stun and no step runs between them, so a single step meets both
    // the pending blow and the stunned attacker.
    a->contactEnnemy(lifeOf(victim), *victim->rb2);
    lifeOf(pd)->StunActivate(2);
    world->runSteps(1);
    EXPECT_FALSE(a->enabled()) << "the stun aborts in the step that finds it";
    EXPECT_FALSE(pd->Combat);
    if (k.lands)
        EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the blow recorded before the stun lands";
    else
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "the abort ended the stroke the blow needed";
}

// The blade orb strikes only with a live stroke, which its abort ends; the others damage either way.
INSTANTIATE_TEST_SUITE_P(EveryAttackThatResolvesAfterItsAbort, BlowPendingAtAbort,
                         ::testing::Values(PendingCase{"template/boss/twoblade", "Slash", true},
                                           PendingCase{kKickBoss, "Kick", true},
                                           PendingCase{kTentacleBoss, "Whirl", true},
                                           PendingCase{kTentacleBoss, "Spikes", true},
                                           PendingCase{"template/enemy/orb", "Missiles", true},
                                           PendingCase{"template/enemy/orb", "Laser", true},
                                           PendingCase{"template/enemy/orb", "OrbSword", false}),
                         [](const auto& i) { return std::string(i.param.child); });

TEST_F(Bosses, EveryAttackEndsWithoutItsSounds) {
    // Clips are picked by fixed positions in the list: a short list plays nothing rather than failing.
    for (auto [t, c] : {std::pair{kKickBoss, "Kick"}, {kChargeBoss, "Charge"}, {kTentacleBoss, "Whirl"},
                        {kTentacleBoss, "Spikes"}, {kSpinBoss, "Spin"}}) {
        PlayerDirection* pd = owner(t);
        StepAttack* a = move(pd, c);
        // The list is emptied on a private copy, so the other tests keep their sounds. It has to
        // happen before the attack is enabled, and p below is bound afterwards so that it reads
        // the copy.
        ownData(a).sounds.clear();
        pd->direction = {1, 0};
        a->setEnabled(true);
        const knockabout::Punch& p = *a->DataPunch;
        EXPECT_TRUE(runOut(*world, a, p.AttackTime + p.RecoveryTime + 2).has_value()) << c;
        // The boss is removed and the world stepped before the next one is placed, so the bosses
        // don't meet and disturb each other's attacks.
        world->destroy(&pd->gameObject());
        world->runSteps(1);
    }
}

// ---- the kicking boss ----

class KickBoss : public Bosses {
protected:
    void SetUp() override {
        Bosses::SetUp();
        pd = owner(kKickBoss);
        pd->gameObject().find("Marks")->setActive(false);
        kick = attack<DashBoss>(pd, "Kick");
    }
    PlayerDirection* pd = nullptr;
    DashBoss* kick = nullptr;
};

// The parameter is the RecoveryTime written into the kick's private data.
class KickRecovery : public KickBoss, public ::testing::WithParamInterface<int> {};

TEST_P(KickRecovery, AMissEndsRecoveryTimeMinusTwoStepsAfterTheLandingWithoutKickingAgain) {
    knockabout::Punch& p = ownData(kick);
    const int A = p.AttackTime;
    const int R = GetParam();
    p.RecoveryTime = R;
    pd->direction = {1, 0};
    kick->setEnabled(true);
    // The miss lands exactly AttackTime steps after the start. Combat is already released at that
    // moment, although the kick itself may stay enabled for its recovery.
    world->runSteps(A);
    EXPECT_FALSE(pd->Combat) << "landed";
    if (R <= 2) {
        EXPECT_FALSE(kick->enabled()) << "a recovery of 2 or less ends in the landing step";
        return;
    }
    int ran = 0;
    // The margin of 5 lets a recovery that is too long show up as a failed expectation instead of
    // an endless loop.
    while (kick->enabled() && ran < R + 5) {
        world->runSteps(1);
        ++ran;
        // The landing does not set the kick up again: no new count, no hit boxes.
        if (kick->enabled()) {
            EXPECT_EQ(kick->realTime, A);
            EXPECT_FALSE(kick->Hitbox[0]->activeSelf());
        }
    }
    EXPECT_FALSE(kick->enabled()) << "the kick is still running";
    // Two counts of the recovery fall outside the steps after the landing, so ran must be R - 2: a
    // recovery of 3 takes 1 more step, 90 takes 88 and 95 takes 93.
    EXPECT_EQ(A + ran, A + R - 2);
}

// 0, 1 and 2 all end in the landing step, and 3 is the smallest value with a step of its own
// afterwards. The two long values check that the count stays linear.
INSTANTIATE_TEST_SUITE_P(Recoveries, KickRecovery, ::testing::Values(0, 1, 2, 3, 90, 95));

// No foe is placed, so this is the end after a miss with its whole recovery run out. Whatever the
// kick did to the body meanwhile, the body and foot scripts must be enabled and the hit boxes off
// at that point.
TEST_F(KickBoss, TheEndLeavesTheArmsDownTheFeetRedAndTheBodyItsOwn) {
    pd->direction = {1, 0};
    kick->setEnabled(true);
    const knockabout::Punch& p = *kick->DataPunch;
    ASSERT_TRUE(runOut(*world, kick, p.AttackTime + p.RecoveryTime).has_value());
    EXPECT_EQ(pd->TO_REMOVE, -8);
    EXPECT_GT(pd->stunBras, 40);
    EXPECT_TRUE(kick->end);
    EXPECT_FALSE(pd->Dash);
    EXPECT_TRUE(pd->corpsScript1->enabled() && pd->corpsScript2->enabled());
    EXPECT_TRUE(pd->piedScript1->enabled() && pd->piedScript2->enabled());
    for (auto* f : {pd->Pied1.get(), pd->Pied2.get()})
        EXPECT_EQ(f->gameObject().getComponent<eng::ShapeRenderer>()->color.g, 0) << "red feet";
    for (auto& h : kick->Hitbox) EXPECT_FALSE(h->activeSelf());
}

TEST_F(KickBoss, TheFeetTouchingTheGroundMidKickBounceItAtTheTargetOncePer200Steps) {
    PlayerDirection* target = foe(6);
    brainOf(pd)->player = &target->rb->gameObject();
    pd->direction = {1, 0};
    kick->setEnabled(true);
    const int prep = kick->DataPunch->PrepTime;
    int bouncedAt = -1;
    float firstRation = 0;
    // The search stops at the first step with a lock-out running and keeps the values of that very
    // step, before later steps can alter them.
    for (int i = 1; i <= 30 && bouncedAt < 0; ++i) {
        world->runSteps(1);
        if (kick->BounceTime > 0) {
            bouncedAt = i;
            firstRation = kick->ration;
        }
    }
    ASSERT_GE(bouncedAt, 0) << "the joined feet meet the ground as the kick starts";
    EXPECT_FLOAT_EQ(firstRation, 1.1f);
    EXPECT_NEAR(kick->dirHit.magnitude(), 1, 1e-4) << "a bounce aims with a unit vector";
    EXPECT_GT(kick->dirHit.x, 0) << "toward the target";
    // A bounce sets the count back instead of ending the kick. With a PrepTime of 30 the count may
    // be at most 20 + 1 = 21, the 1 allowing for the step's own advance.
    EXPECT_LE(kick->time, int(prep / 1.5f) + 1) << "back into the wind-up";
    // Every later touch within the lock-out is no bounce.
    world->runSteps(60);
    EXPECT_FLOAT_EQ(kick->ration, 1.1f);
    // The lock-out starts at 200 and loses one per step, so 60 steps later it stands at 140. A
    // second bounce would have started it again and left a higher number.
    EXPECT_EQ(kick->BounceTime, 140) << "the lock-out counts down while the kick runs";
}

TEST_F(KickBoss, WithoutAKickOrATargetTheFeetBounceNothing) {
    // Walking on its feet before any kick: no bounce is stored for the next kick.
    PlayerDirection* target = foe(6);
    brainOf(pd)->player = &target->rb->gameObject();
    pd->direction = {1, 0};
    run(2);
    EXPECT_EQ(kick->time, 0);
    // This zero also prepares the second half: no lock-out is running when the kick starts, so a
    // missing bounce there can't be blamed on an earlier one.
    EXPECT_EQ(kick->BounceTime, 0);
    EXPECT_FLOAT_EQ(kick->ration, 1);
    // A kick with no target yet (the brain has not looked): no bounce.
    brainOf(pd)->player.reset();
    kick->setEnabled(true);
    world->runSteps(20);
    EXPECT_EQ(kick->BounceTime, 0);
}

// A hit takes two steps. The step of the touch sets hitthings and switches the hit boxes off; the
// next one applies damage and stun and leaves the kick recovering.
TEST_F(KickBoss, AHitLandsOnTheNextStepAndTheBossSpringsBack) {
    PlayerDirection* victim = foe(1.5f);
    brainOf(pd)->player = &victim->rb->gameObject();
    pd->direction = {1, 0};
    kick->setEnabled(true);
    bool touched = false;
    for (int i = 0; i < 80 && !touched; ++i) {
        world->runSteps(1);
        touched = kick->hitthings;
    }
    ASSERT_TRUE(touched);
    for (auto& h : kick->Hitbox) EXPECT_FALSE(h->activeSelf()) << "one hit per kick";
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "not before the next step";
    world->runSteps(1);
    // An exact value, not just a loss: a blow counted twice would take off double the Damage.
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - kick->DataPunch->Damage);
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_GT(kick->timeRecovery, 0);
}

// ---- the charging boss ----

struct ChargeEnd {
    const char* name;
    float reach;
    bool stun;
};

class ChargeEnds : public Bosses, public ::testing::WithParamInterface<ChargeEnd> {};

// The charge borrows the legs' gait and the top speed for its run and must return them however it
// ends. The test first proves that the run's values are in force, then picks the end, so a charge
// that changed nothing could not pass.
TEST_P(ChargeEnds, GivesBackTheLegsAndTopSpeedItFound) {
    PlayerDirection* pd = owner(kChargeBoss);
    pd->gameObject().find("Marks")->setActive(false);
    PlayerDirection* victim = foe(GetParam().reach);
    auto* run = attack<chargeBoss>(pd, "Charge");
    // A body tuned its own way: the run's gait must not stay on it.
    pd->jambe_1->multSpeedJambe = pd->jambe_2->multSpeedJambe = 321;
    pd->jambe_1->multRatioJambe = pd->jambe_2->multRatioJambe = 1234;
    pd->maxSpeed = 3.5f;
    pd->direction = {1, 0};
    run->setEnabled(true);
    const knockabout::Punch& p = *run->DataPunch;
    world->runSteps(p.PrepTime + 3);
    EXPECT_FLOAT_EQ(pd->jambe_1->multSpeedJambe, p.SizeMax) << "the run's stride";
    EXPECT_FLOAT_EQ(pd->maxSpeed, 15);
    // The stun comes after the run has begun, when the borrowed values are in place and the abort
    // has something to restore.
    if (GetParam().stun) lifeOf(pd)->StunActivate(2);
    ASSERT_TRUE(runOut(*world, run, p.AttackTime + p.RecoveryTime).has_value());
    if (GetParam().reach < 10) {
        EXPECT_LT(lifeOf(victim)->MaxHp, 100);
    }
    for (auto* j : {pd->jambe_1.get(), pd->jambe_2.get()}) {
        EXPECT_FLOAT_EQ(j->multSpeedJambe, 321);
        EXPECT_FLOAT_EQ(j->multRatioJambe, 1234);
    }
    EXPECT_FLOAT_EQ(pd->maxSpeed, 3.5f);
    EXPECT_FALSE(run->prepHit->activeSelf());
    EXPECT_FALSE(run->Hitbox->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ThreeEnds, ChargeEnds,
                         ::testing::Values(ChargeEnd{"Miss", 40, false}, ChargeEnd{"Hit", 3, false},
                                           ChargeEnd{"Abort", 40, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// No foe is placed; the test turns pd->direction itself. The charge must keep reading the aim
// during the run, since a direction fixed at the start would leave dirHit.x at 1.
TEST_F(Bosses, TheChargeTurnsWithItsTargetAndRamsItBack) {
    PlayerDirection* pd = owner(kChargeBoss);
    auto* run = attack<chargeBoss>(pd, "Charge");
    pd->direction = {1, 0};
    run->setEnabled(true);
    world->runSteps(run->DataPunch->PrepTime + 5);
    EXPECT_FLOAT_EQ(run->dirHit.x, 1);
    const float x = pd->rb->position().x;
    pd->direction = {-1, 0};
    world->runSteps(20);
    EXPECT_FLOAT_EQ(run->dirHit.x, -1);
    EXPECT_LT(pd->rb->position().x, x + 0.5f) << "the run came about";
}

// ---- the tentacle boss ----

struct CountCase {
    float lifePercent;
    int tentacles;
};

class TentacleCount : public Bosses, public ::testing::WithParamInterface<CountCase> {};

// The formula is checked alone first, then through the shipped boss, so a failure tells a wrong
// band from a whirl that ignores the count. Cases at zero life or below stop after the formula,
// because a dead boss does not start the whirl.
TEST_P(TentacleCount, GrowsWithLostLife) {
    EXPECT_EQ(knockabout::tentacleCount(100, GetParam().lifePercent), GetParam().tentacles);
    // The shipped boss at that life grows as many tentacles at its whirl's set-up.
    if (GetParam().lifePercent <= 0) return;
    PlayerDirection* pd = owner(kTentacleBoss);
    auto* life = lifeOf(pd);
    // MaxHp is the life left and MAXHPt the full amount: at 64 percent of a full life of 200, the
    // boss is left with 128. It is set before the whirl is enabled, since the count is taken at
    // set-up.
    life->MaxHp = life->MAXHPt * GetParam().lifePercent / 100;
    auto* whirl = attack<tentaculSlashBoss>(pd, "Whirl");
    pd->direction = {1, 0};
    whirl->setEnabled(true);
    world->runSteps(whirl->DataPunch->HitboxTime + 1);
    EXPECT_EQ(whirl->numT, GetParam().tentacles);
    // A tentacle, its tip and its hit box share an index and must switch together. At a count of
    // 2, indices 0 and 1 are on and 2 and 3 off; a hit box left on without its tentacle would
    // strike unseen.
    for (int i = 0; i < 4; ++i) {
        const bool grown = i < GetParam().tentacles;
        EXPECT_EQ(whirl->tentacle[size_t(i)]->gameObject().activeSelf(), grown) << "tentacle " << i;
        EXPECT_EQ(whirl->arme[size_t(i)]->gameObject().activeSelf(), grown) << "tip " << i;
        EXPECT_EQ(whirl->hitBoxes[size_t(i)]->enabled(), grown) << "hit box " << i;
    }
}

// The values sit on both sides of each change: one tentacle becomes two between 96 and 95 percent,
// two become three between 64 and 63.3, and three become four between 48 and 47.5. Zero and
// negative life keep the highest count rather than running past the four slots.
INSTANTIATE_TEST_SUITE_P(Bands, TentacleCount,
                         ::testing::Values(CountCase{100, 1}, CountCase{96, 1}, CountCase{95, 2}, CountCase{64, 2},
                                           CountCase{63.3f, 3}, CountCase{48, 3}, CountCase{47.5f, 4},
                                           CountCase{20, 4}, CountCase{0, 4}, CountCase{-5, 4}),
                         [](const auto& i) {
                             // GoogleTest names allow no dot or minus sign, so the percentage is
                             // written in tenths and the sign as a word: 47.5 becomes
                             // "Life475Per1000" and -5 becomes "LifeMinus50Per1000".
                             const int l = int(i.param.lifePercent * 10);
                             return (l < 0 ? "LifeMinus" : "Life") + std::to_string(std::abs(l)) + "Per1000";
                         });

// The count formula gives 4 at zero life, so the whirl itself has to refuse: it must switch off
// within two steps without leaving the body in Combat.
TEST_F(Bosses, ADeadTentacleBossGrowsNoTentacles) {
    PlayerDirection* pd = owner(kTentacleBoss);
    lifeOf(pd)->MaxHp = 0;
    auto* whirl = attack<tentaculSlashBoss>(pd, "Whirl");
    whirl->setEnabled(true);
    world->runSteps(2);
    EXPECT_FALSE(whirl->enabled());
    EXPECT_FALSE(pd->Combat);
    EXPECT_FALSE(whirl->tentacle[0]->gameObject().activeSelf());
}

// A tip's linearDrag doubles as its identity, so retuning the drag of one tip in the template can
// make it pass for another or for none.
TEST_F(Bosses, EachTipIsToldByItsDrag) {
    PlayerDirection* pd = owner(kTentacleBoss);
    auto* whirl = attack<tentaculSlashBoss>(pd, "Whirl");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TentacleAttack::tipByDrag(whirl->arme[size_t(i)]->linearDrag), i);
    EXPECT_EQ(TentacleAttack::tipByDrag(0.5f), -1) << "a drag above every band drags nothing";
}

TEST_F(Bosses, AChainSettlesAlongItsRootsUpAxis) {
    eng::GameObject* root = world->build({{"name", "Root"}, {"position", {1, 2}}}, "root");
    eng::GameObject* g = world->build(
        {{"name", "Chain"},
         {"components",
          {{{"type", "LineRenderer"}},
           {{"type", "tentacleControl"}, {"lenght", 4}, {"lineRend", ""}, {"targetDist", -0.8},
            {"smoothSpeed", 0.05}, {"trailSpeed", 10}}}}},
        "chain");
    auto* t = g->getComponent<knockabout::tentacleControl>();
    t->targetDir = root;
    // The points approach their places smoothly, so the chain gets 120 steps to come to rest
    // before it is measured.
    world->runSteps(120);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(t->segmentPoses[size_t(j)].x, 1, 1e-3) << j;
        // Each point hangs one targetDist from the one before, and the negative distance points
        // down the root's up axis. From a root at y = 2 the four points settle at 2, 1.2, 0.4 and
        // -0.4, which is why the tip is expected at -0.4.
        EXPECT_NEAR(t->segmentPoses[size_t(j)].y, 2 - 0.8f * float(j), 1e-3) << j;
    }
    EXPECT_NEAR(t->tipPoint().y, 2 - 2.4f, 1e-3) << "the tip follows the fourth point";
}

TEST_F(Bosses, TheSpikesDrawInThenShootOut) {
    PlayerDirection* pd = owner(kTentacleBoss);
    auto* spikes = attack<tentaculSpykeBoss>(pd, "Spikes");
    const knockabout::Punch& p = *spikes->DataPunch;
    pd->direction = {1, 0};
    spikes->setEnabled(true);
    world->runSteps(p.HitboxTime);
    EXPECT_FLOAT_EQ(spikes->tentacle[0]->targetDist, -0.01f);
    // This brings the total to PrepTime + 4 steps. The thrust's first step is step PrepTime, so
    // five have run and the distance is -0.01 - 0.75 = -0.76.
    world->runSteps(p.PrepTime - p.HitboxTime + 4);
    EXPECT_NEAR(spikes->tentacle[0]->targetDist, -0.01f - 0.15f * 5, 1e-4) << "0.15 further each thrust step";
    ASSERT_TRUE(runOut(*world, spikes, p.AttackTime + p.RecoveryTime).has_value());
    EXPECT_FLOAT_EQ(spikes->tentacle[0]->targetDist, TentacleAttack::kRestDist);
    EXPECT_FALSE(spikes->arme[0]->gameObject().activeSelf()) << "the tip goes back in";
}

// ---- the spinning boss ----

class SpinBoss : public Bosses {
protected:
    void SetUp() override {
        Bosses::SetUp();
        pd = owner(kSpinBoss);
        pd->gameObject().find("Marks")->setActive(false);
        spin = attack<rotBoss>(pd, "Spin");
    }
    /// One spin that hits nothing, to its end; whether it chained the next.
    bool oneSpin() {
        pd->direction = {1, 0};
        spin->setEnabled(true);
        const knockabout::Punch& p = *spin->DataPunch;
        // The limit of AttackTime + 1 leaves no room for a recovery: a spin that hits nothing ends
        // with its strike.
        EXPECT_TRUE(runOut(*world, spin, p.AttackTime + 1).has_value());
        // The next spin is merely scheduled at this point. The caller must cancel it or let it
        // come due; enabling another spin on top would mix the two.
        return spin->isInvoking("combo");
    }
    PlayerDirection* pd = nullptr;
    rotBoss* spin = nullptr;
};

TEST_F(SpinBoss, TurnsTenDegreesAStepWithItsBladesOpposite) {
    const knockabout::Punch& p = *spin->DataPunch;
    pd->direction = {1, 0};
    spin->setEnabled(true);
    world->runSteps(p.PrepTime + 1);
    const float o = spin->orient;
    for (int i = 1; i <= 30; ++i) {
        world->runSteps(1);
        // The gain is measured from the angle after the wind-up, so the starting angle does not
        // matter. A DashForce of 500 gives 500 x 0.02 = 10 degrees a step, or 300 after thirty;
        // orient is compared unwrapped.
        EXPECT_NEAR(spin->orient - o, p.DashForce * 0.02f * float(i), 1e-3);
        // The second arm swings over to its side in the first steps; then the blades turn opposite.
        const float apart = eng::wrap180(spin->arme[1]->rotation() - spin->arme[0]->rotation());
        if (i > 10) {
            EXPECT_NEAR(std::abs(apart), 180, 20) << "step " << i;
        }
    }
}

TEST_F(SpinBoss, SixSpinsInTenAreChainedInTheSameSenseTheOthersTurnBack) {
    // A fixed seed makes the share of chained spins repeatable from run to run.
    world->random.reseed(7);
    int chained = 0;
    const int n = 60;
    for (int i = 0; i < n; ++i) {
        const int before = spin->select;
        const bool chain = oneSpin();
        chained += chain ? 1 : 0;
        // select is 0 or 1, so 1 - before is the other sense. The chain must be judged with the
        // sense, spin by spin: the right share of chains with the wrong turns would still be
        // wrong.
        EXPECT_EQ(spin->select, chain ? before : 1 - before) << "spin " << i;
        // Otherwise the scheduled spin would start by itself and be counted together with the next
        // one.
        spin->cancelInvoke("combo");
        world->runSteps(5);
    }
    // Six in ten of 60 spins is 36. The limits work out to more than 27 and fewer than 45, wide
    // enough for chance but too narrow for an even split of always or never chaining.
    EXPECT_GT(chained, n * 45 / 100);
    EXPECT_LT(chained, n * 75 / 100);
}

struct GapCase {
    const char* name;
    int what;  // 0 dead, 1 stunned, 2 busy
};

class SpinGap : public SpinBoss, public ::testing::WithParamInterface<GapCase> {};

TEST_P(SpinGap, AChainedSpinDoesNothingOnADeadStunnedOrBusyBoss) {
    bool chain = false;
    // Spins repeat until one chains. At six in ten, twenty misses in a row have a chance of about
    // one in a hundred million, so the bound is there to end a broken loop.
    for (int i = 0; i < 20 && !chain; ++i) chain = oneSpin();
    ASSERT_TRUE(chain);
    const int sense = spin->select;
    if (GetParam().what == 0) lifeOf(pd)->MaxHp = 0;
    if (GetParam().what == 1) lifeOf(pd)->StunActivate(2);
    if (GetParam().what == 2) pd->Combat = true;
    // The chained spin is left pending and the boss disabled first, so the check for a dead,
    // stunned or busy body has to happen when the spin comes due, not when it was scheduled.
    run(0.2f);
    EXPECT_FALSE(spin->enabled());
    // An unchanged sense shows that the refused spin did not even begin: a spin that started and
    // was aborted would have turned it.
    EXPECT_EQ(spin->select, sense);
    for (auto& h : spin->hitBoxes) EXPECT_FALSE(h->enabled());
}

INSTANTIATE_TEST_SUITE_P(Gaps, SpinGap,
                         ::testing::Values(GapCase{"Dead", 0}, GapCase{"Stunned", 1}, GapCase{"Busy", 2}),
                         [](const auto& i) { return std::string(i.param.name); });

// A blow recorded after a clash, or in the spin's last step, still damages and stuns (it only
// pushes nobody).
TEST_F(SpinBoss, ABlowAfterAClashOrInTheLastStepStillDamagesAndStuns) {
    const knockabout::Punch& p = *spin->DataPunch;
    // The first moment lies just inside the strike. The second is one step before its end, so the
    // step that follows resolves the blow in the spin's last step.
    for (int at : {p.PrepTime + 3, p.AttackTime - 1}) {
        SCOPED_TRACE(at);
        // Each round gets a fresh foe with 100 health, standing at 8 where the blades don't reach,
        // so the exact damage below comes from the one contact recorded by hand.
        PlayerDirection* victim = foe(8);
        pd->direction = {1, 0};
        spin->setEnabled(true);
        world->runSteps(at);
        ASSERT_TRUE(spin->running());
        if (at < p.AttackTime - 1) spin->Slash = false;  // as a clash leaves it
        spin->contactEnnemy(lifeOf(victim), *victim->rb);
        world->runSteps(1);
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
        EXPECT_TRUE(lifeOf(victim)->stun);
        ASSERT_TRUE(runOut(*world, spin, p.AttackTime + p.RecoveryTime).has_value());
        spin->cancelInvoke("combo");
        world->destroy(&victim->gameObject());
        run(1);
    }
}

// Two ends in a row are checked on one boss: the hit flips select and the abort flips it again.
// Starting from 0 it goes to 1 and back to 0, so an end that failed to turn it would show at its
// own check.
TEST_F(SpinBoss, AHitAndAnAbortEachTurnTheNextSpinBack) {
    PlayerDirection* victim = foe(1.2f);
    const int before = spin->select;
    pd->direction = {1, 0};
    spin->setEnabled(true);
    const knockabout::Punch& p = *spin->DataPunch;
    ASSERT_TRUE(runOut(*world, spin, p.AttackTime + p.RecoveryTime).has_value());
    ASSERT_LT(lifeOf(victim)->MaxHp, 100);
    EXPECT_FALSE(spin->isInvoking("combo")) << "no chain after a hit";
    EXPECT_EQ(spin->select, 1 - before);
    run(3);
    spin->setEnabled(true);
    world->runSteps(5);
    // Five steps have run, so the abort meets a spin that has been set up, not one that has yet to
    // begin.
    lifeOf(pd)->StunActivate(2);
    world->runSteps(1);
    EXPECT_FALSE(spin->enabled());
    EXPECT_EQ(spin->select, before);
}


}  // namespace
}  // namespace enemy_test
