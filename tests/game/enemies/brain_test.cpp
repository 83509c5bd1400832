// The enemy brain on real fighters: thinking rate, targets, states, sleep, the choice of abilities,
// the crowd rule, the side read from UnitLife.Ally, and bad ability tables.
#include <ostream>
#include <algorithm>
#include <vector>

#include "game/core/game_instance.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/pied.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::ennemyManag;
using knockabout::PlayerDirection;

// Places fighters from templates on a floor and reads what their brains decide from the fighter's
// direction, the brain's state and target, and the enabled flag of its abilities. Some tests let
// the brain's repeating call run in game time; others stop that call and tick the brain by hand
// through Analyse or actionState. For hand ticking the fighters are started first, then the call
// is cancelled, and a test that skips Analyse fills in state and target itself. The parameter
// tables state the rules as cases, with distances picked just either side of a squared limit.
constexpr const char* kSword = "template/enemy/sword";
constexpr const char* kPlain = "template/fighter/enemy";

class EnemyBrain : public EnemyWorld {
protected:
    // Puts a GameInstance at level d into the scene. Its callers do this before they place a
    // fighter, so the level is already there when the brains start.
    knockabout::GameInstance* difficulty(int d) {
        eng::GameObject* g = world->build(
            {{"name", "GameInstance"}, {"components", {{{"type", "GameInstance"}}}}}, "test state");
        auto* gi = g->getComponent<knockabout::GameInstance>();
        gi->difficultyLevel = d;
        return gi;
    }
    /// Brings the placed fighters to life (start, registries) without a physics step.
    void startAll() { world->frame(0); }
    /// A brain the test ticks by hand: its own repeating call is stopped.
    ennemyManag* handBrain(PlayerDirection* pd) {
        ennemyManag* b = brainOf(pd);
        // Left running, the repeating call would tick the brain between the test's own ticks
        // whenever the world is stepped, moving cool-downs and redrawing the direction. Every
        // caller runs startAll first.
        b->cancelInvoke("Analyse");
        return b;
    }
    // Leaves the brain as if it had already closed in on the target, so actionState can be called
    // without Analyse. player and joueurDir must name the same fighter: one holds the torso's
    // object, the other its PlayerDirection.
    static void aimAt(ennemyManag* b, PlayerDirection* target) {
        b->AI_STATE = ennemyManag::Engaged;
        b->player = &target->rb->gameObject();
        b->joueurDir = target;
    }
    // Moves all bodies of a fighter by the same dx and keeps their rotations, so the limbs hold
    // their places relative to each other. Moving the torso alone would stretch the joints. Empty
    // entries in the list are skipped.
    static void shift(PlayerDirection* pd, float dx) {
        for (eng::Rigidbody2D* body : pd->bodies())
            if (body) body->setPose(body->position() + eng::Vec2{dx, 0}, body->rotation());
    }
};

// ---- thinking rate ----

struct RateCase {
    int difficulty;
    // Bounds of the interval, both ends included.
    float lo, hi;
};

class EnemyBrainRate : public EnemyBrain, public ::testing::WithParamInterface<RateCase> {};

TEST_P(EnemyBrainRate, ThinksFirstAfterHalfASecondThenAtTheIntervalDrawnForItsDifficulty) {
    const RateCase k = GetParam();
    difficulty(k.difficulty);
    // The gap of 60 is 3600 squared, between the sight limit of 3000 and the sleep limit of 4000.
    // The brain therefore stays idle and awake for the whole run.
    PlayerDirection* e = place(kSword, 0);
    place(kPlain, 60, true);  // in view of no rule: idle, far from sight and from sleep
    std::vector<float> ticks;
    eng::Vec2 last = e->direction;
    while (world->time.time < 6) {
        world->frame(0.02f);
        // An idle tick draws a new direction, so a change of direction marks a tick. The time is
        // that of the frame in which the change was seen.
        if (!(e->direction == last)) ticks.push_back(world->time.time);
        last = e->direction;
    }
    const float interval = brainOf(e)->thinkInterval();
    EXPECT_GE(interval, k.lo);
    EXPECT_LE(interval, k.hi);
    // Even at the longest interval of 1 s, ticks fall at about 0.5, 1.5, 2.5 and so on within the
    // 6 s, which leaves enough gaps to compare.
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0], 0.5f, 0.011f) << "the first tick";
    // Each gap is held against the one interval the brain reports, so drawing a new interval for
    // every tick would fail here. Both ends of a gap are rounded to a 0.02 s frame, hence a
    // tolerance of one frame.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], interval, 0.021f) << "tick " << i;
}

INSTANTIATE_TEST_SUITE_P(Difficulty, EnemyBrainRate,
                         ::testing::Values(RateCase{0, 0.5f, 1}, RateCase{1, 0.25f, 0.5f},
                                           RateCase{2, 0.5f, 0.5f}));

TEST_F(EnemyBrain, ThinksInGameTimeSoNotAtAllWhileTimeStandsStill) {
    PlayerDirection* e = place(kSword, 0);
    place(kPlain, 60, true);
    world->time.timeScale = 0;
    for (int i = 0; i < 200; ++i) world->frame(0.02f);
    // The direction starts at zero and the first tick changes it, so a zero direction means that
    // no tick has come yet.
    EXPECT_EQ(e->direction, eng::Vec2{}) << "no tick in 4 s of real time at time scale 0";
    world->time.timeScale = 1;
    for (int i = 0; i < 24; ++i) world->frame(0.02f);
    EXPECT_EQ(e->direction, eng::Vec2{}) << "0.48 s of game time";
    // The 25th frame of 0.02 s brings game time to 0.5 s, when the first tick is due.
    world->frame(0.02f);
    EXPECT_NE(e->direction, eng::Vec2{}) << "0.5 s of game time";
}

// ---- targets ----

struct TargetCase {
    std::vector<float> foes;  // x of each enemy, in placement order
    // Index into foes, not a position. In {5, -3, 4} the squared distances are 25, 9 and 16, so
    // index 1 is chosen.
    size_t chosen;
};

class EnemyBrainTarget : public EnemyBrain, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(EnemyBrainTarget, TakesTheNearestFoeAndTheEarlierOneOnATie) {
    const TargetCase k = GetParam();
    // The thinking fighter is the converted one, so the unconverted fighters placed below are its
    // foes. The two tie cases swap left and right, which shows that order decides and not the
    // side.
    PlayerDirection* me = place(kSword, 0, true);
    std::vector<PlayerDirection*> foes;
    for (float x : k.foes) foes.push_back(place(kPlain, x));
    startAll();
    ennemyManag* b = handBrain(me);
    b->Analyse();
    EXPECT_EQ(b->joueurDir.get(), foes[k.chosen]);
    EXPECT_EQ(b->player.get(), &foes[k.chosen]->rb->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Nearest, EnemyBrainTarget,
                         ::testing::Values(TargetCase{{5, -5}, 0}, TargetCase{{-5, 5}, 0},
                                           TargetCase{{7, -5}, 1}, TargetCase{{5, -3, 4}, 1}));

TEST_F(EnemyBrain, AConvertedFighterTurnsOnItsFormerSideAndCutsOnLayer11) {
    PlayerDirection* turned = place(kSword, 0, true);
    PlayerDirection* former = place(kPlain, 2.5f);
    knockabout::UnitLife* victim = lifeOf(former);
    // At 50 steps a second, 500 steps make the 10 s. The loop ends at the first loss of life, so
    // the checks below see the fight just after the first hit.
    for (int i = 0; i < 500 && victim->MaxHp >= 100; ++i) world->runSteps(1);
    EXPECT_LT(victim->MaxHp, 100) << "the converted fighter hit its former side within 10 s";
    EXPECT_EQ(brainOf(turned)->joueurDir.get(), former);
    EXPECT_EQ(turned->arme->gameObject().layer(), 11);
    EXPECT_EQ(former->rb->gameObject().layer(), 10);
    EXPECT_FLOAT_EQ(lifeOf(turned)->MaxHp, 100);
}

TEST_F(EnemyBrain, AnAllyWithNoFoeTakesItselfAsTargetAndStillStrikes) {
    PlayerDirection* alone = place(kSword, 0, true);
    ennemyManag* b = brainOf(alone);
    // An ability runs while its component is enabled, so this flag turning true is the strike. It
    // is polled after each step because the ability may switch itself off again.
    eng::Component* slash = b->abilities[0].get();
    bool struck = false;
    for (int i = 0; i < 500 && !struck; ++i) {
        world->runSteps(1);
        struck = slash->enabled();
    }
    EXPECT_TRUE(struck) << "at distance 0 its in-range ability may start";
    EXPECT_EQ(b->joueurDir.get(), alone);
    EXPECT_TRUE(b->thinking());
}

TEST_F(EnemyBrain, WithNoPlayerSideFighterLeftEveryBrainStopsForGoodAfterOneLastTickThatRunsThrough) {
    PlayerDirection* a = place(kSword, 0);
    PlayerDirection* b = place(kSword, -6);
    // Out of sight range (squared distance over 3000), so the last tick's state stays idle.
    PlayerDirection* ally = place(kPlain, 60, true);
    run(1.5f);
    ASSERT_TRUE(brainOf(a)->thinking());
    lifeOf(ally)->ApplyDamage(1000);
    // Longer than the longest interval of 1 s in the rate cases, so one more tick falls due after
    // the death.
    run(1.5f);
    place(kPlain, 10, true);  // too late: nothing starts a stopped brain again
    run(1.5f);
    for (PlayerDirection* pd : {a, b}) {
        EXPECT_FALSE(brainOf(pd)->thinking());
        EXPECT_EQ(brainOf(pd)->AI_STATE, ennemyManag::Idle);
        // The last tick went on to the idle action: an aimless drift, not a standstill.
        const float drift = pd->direction.magnitude();
        EXPECT_GT(drift, 0);
        // The idle drift is at most 1/1.5, about 0.667 long; the small addition allows for
        // rounding.
        EXPECT_LE(drift, 1 / 1.5f + 1e-5f);
    }
}

TEST_F(EnemyBrain, ALifeOfExactlyZeroIsDeathAndStopsTheBrain) {
    PlayerDirection* e = place(kSword, 0);
    place(kPlain, 40, true);
    run(0.6f);
    knockabout::UnitLife* life = lifeOf(e);
    // Takes exactly the life that is left, so the result is 0 and not below. A death test that
    // asked for less than zero would miss this case.
    life->ApplyDamage(life->MaxHp);
    ASSERT_FLOAT_EQ(life->MaxHp, 0);
    run(1.1f);
    EXPECT_FALSE(brainOf(e)->thinking());
    EXPECT_EQ(brainOf(e)->AI_STATE, ennemyManag::Idle);
    // The dead brain must also leave the manager's list, not just stop ticking.
    EXPECT_TRUE(std::none_of(gm->eneManag.begin(), gm->eneManag.end(),
                             [&](auto& r) { return r.get() == brainOf(e); }));
}

// ---- sleep ----

struct SleepCase {
    // Compared as a square with 4000: 64 gives 4096 and is far enough to sleep, 62 gives 3844 and
    // is not.
    float distance;
    // Copied to the manager's edit flag, which keeps even a far idle enemy awake.
    bool editor;
    bool engaged;  // the brain has closed in before the target goes far
    bool sleeps;
};

class EnemyBrainSleep : public EnemyBrain, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(EnemyBrainSleep, AFarIdleEnemySleepsAndItsTickWakesItWhenTheTargetComesBack) {
    const SleepCase k = GetParam();
    gm->edit = k.editor;
    PlayerDirection* e = place(kSword, 0);
    PlayerDirection* target = place(kPlain, k.engaged ? 30 : k.distance, true);
    if (k.engaged) {
        run(1.5f);
        ASSERT_EQ(brainOf(e)->AI_STATE, ennemyManag::Engaged);
        // Both fighters may have moved by now, so the shift is worked out from where they stand.
        // With the enemy at 3, the target at 28 and a distance of 70, the shift is 45 and the
        // target lands at 73, a gap of 70.
        shift(target, e->rb->position().x + k.distance - target->rb->position().x);
        run(1.1f);
    } else {
        // Long enough for the first tick at 0.5 s, the one that puts a far enemy to sleep.
        run(0.6f);
    }
    EXPECT_EQ(e->gameObject().activeSelf(), !k.sleeps) << "squared distance " << k.distance * k.distance;
    EXPECT_TRUE(brainOf(e)->thinking()) << "the repeating call goes on while asleep";
    if (!k.sleeps) return;
    // For a distance of 64 the shift is -34, which puts the target back at 30. The next tick of
    // the sleeping brain must notice it, and 1.1 s covers an interval of up to 1 s.
    shift(target, 30 - k.distance);
    run(1.1f);
    EXPECT_TRUE(e->gameObject().activeSelf()) << "woken with the target back at 30";
}

INSTANTIATE_TEST_SUITE_P(SquaredDistance4000, EnemyBrainSleep,
                         ::testing::Values(SleepCase{64, false, false, true},
                                           SleepCase{62, false, false, false},
                                           SleepCase{64, true, false, false},
                                           SleepCase{70, false, true, false}));

// ---- the choice of an ability ----

struct ChoiceCase {
    const char* what;
    // Compared with the squared distance: the target stands 4 away, so 17 is in range and 15 is
    // not.
    int range;
    // Cool-down in engaged ticks, not in seconds. A value of 1 drops to 0 in the tick but still
    // blocks the ability in that same tick.
    int timer = 0;
    float timeScale = 1;
    bool fallen = false;
    bool targetStunned = false;
    bool grounded = false;
    // Written to the fighter's control flag; it only matters to the ability that groundedAbility
    // points at.
    bool footing = true;
    bool starts = false;
    // 2 after a start, since starting sets the cool-down; 0 in the cases that do not start.
    int timerAfter = 0;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.what << " (range " << c.range << ", timer " << c.timer << ", time scale " << c.timeScale
        << (c.starts ? ", starts" : ", does not start") << ")";
}

class EnemyBrainChoice : public EnemyBrain, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EnemyBrainChoice, StartsAnAbilityOnlyInItsSquaredRangeOffCoolDownUprightAndAtFullSpeed) {
    const ChoiceCase k = GetParam();
    PlayerDirection* e = place(kSword, 0);
    PlayerDirection* target = place(kPlain, 4, true);  // squared distance 16 between the torsos
    startAll();
    ennemyManag* b = handBrain(e);
    // Switches off the body and foot scripts that hold the fighter upright, then shoves the head
    // and gives it 2 s to fall. The assertion keeps the case from passing on a fighter that is
    // still standing.
    if (k.fallen) {
        const std::vector<eng::Component*> upright{e->corpsScript1.get(), e->corpsScript2.get(),
                                                   e->piedScript1.get(), e->piedScript2.get()};
        for (eng::Component* c : upright) c->setEnabled(false);
        e->tete->setVelocity({-8, 0});
        run(2);
        ASSERT_GE(std::abs(eng::quatZ(e->rb->rotation())), 0.3f) << "precondition: knocked over";
    }
    aimAt(b, target);
    // With a chance of 100 every draw passes, so the outcome rests on the rule under test and not
    // on luck.
    b->chanceAbilities[0] = 100;
    b->rangeAbilities[0] = k.range;
    b->TimerAb[0] = k.timer;
    // groundedAbility is an index, so 0 makes the first ability the one that needs footing.
    if (k.grounded) b->groundedAbility = 0;
    e->control = k.footing;
    if (k.targetStunned) lifeOf(target)->stun = true;
    // The slower time applies to this one decision only and is put back right after it.
    world->time.timeScale = k.timeScale;
    b->actionState();
    world->time.timeScale = 1;
    EXPECT_EQ(b->abilities[0]->enabled(), k.starts) << k.what;
    EXPECT_EQ(b->TimerAb[0], k.timerAfter) << k.what;
    if (k.targetStunned) {
        // The target stands on the positive side, so a negative x points away from it.
        EXPECT_LT(e->direction.x, 0) << "backs off from a stunned target";
    }
}

// The knocked over case has a range of 100000 because the fall moves the torso; distance then
// cannot be what stops the ability.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnemyBrainChoice,
    ::testing::Values(ChoiceCase{"in range", 17, 0, 1, false, false, false, true, true, 2},
                      ChoiceCase{"out of range", 15, 0, 1, false, false, false, true, false, 0},
                      ChoiceCase{"cooling down", 17, 1, 1, false, false, false, true, false, 0},
                      ChoiceCase{"slowed time", 17, 0, 0.99f, false, false, false, true, false, 0},
                      ChoiceCase{"knocked over", 100000, 0, 1, true, false, false, true, false, 0},
                      ChoiceCase{"target stunned", 17, 0, 1, false, true, false, true, false, 0},
                      ChoiceCase{"grounded, airborne", 17, 0, 1, false, false, true, false, false, 0},
                      ChoiceCase{"grounded, on its feet", 17, 0, 1, false, false, true, true, true, 2}));

TEST_F(EnemyBrain, AChanceIsOutOfAnInclusiveDrawFrom0To100) {
    PlayerDirection* e = place(kSword, 0);
    PlayerDirection* target = place(kPlain, 4, true);
    startAll();
    ennemyManag* b = handBrain(e);
    b->rangeAbilities[0] = 1000;
    auto starts = [&](int chance) {
        int n = 0;
        // A draw from 0 to 100 has 101 outcomes, so 3030 tries at chance 0 give about 30 starts;
        // the limits of 10 and 55 leave room for scatter. The world is not stepped, so every try
        // starts from the same pose.
        for (int i = 0; i < 3030; ++i) {
            aimAt(b, target);
            b->chanceAbilities[0] = chance;
            // A start leaves a cool-down of 2 behind. Without clearing it, Combat and the enabled
            // flag, one try would decide the next.
            b->TimerAb[0] = 0;
            e->Combat = false;
            b->actionState();
            if (b->abilities[0]->enabled()) {
                ++n;
                b->abilities[0]->setEnabled(false);
            }
        }
        return n;
    };
    EXPECT_EQ(starts(100), 3030);
    const int zero = starts(0);
    EXPECT_GT(zero, 10) << "0 still passes on a draw of 0, about 1 in 101";
    EXPECT_LT(zero, 55);
}

TEST_F(EnemyBrain, AnEndedAbilityIsBlockedForTwoEngagedTicksAndChosenOnTheThird) {
    PlayerDirection* e = place(kSword, 0);
    PlayerDirection* target = place(kPlain, 4, true);
    startAll();
    ennemyManag* b = handBrain(e);
    b->chanceAbilities[0] = 100;
    b->rangeAbilities[0] = 1000;
    aimAt(b, target);
    b->actionState();
    eng::Component* slash = b->abilities[0].get();
    ASSERT_TRUE(slash->enabled());
    for (int i = 0; i < 200; ++i) {
        world->runSteps(1);
        // Leaves before ticking again, so the cool-down is still 2 when the ability has ended and
        // the counting below starts from there.
        if (!slash->enabled()) break;
        aimAt(b, target);
        b->actionState();
        EXPECT_EQ(b->TimerAb[0], 2) << "the cool-down stands still while the ability runs";
    }
    ASSERT_FALSE(slash->enabled());
    run(1);  // back on its feet; the cool-down only moves on engaged ticks
    ASSERT_LT(std::abs(eng::quatZ(e->rb->rotation())), 0.3f);
    // The cool-down goes from 2 to 1 on the first tick and from 1 to 0 on the second, both
    // blocked; the third finds 0 and starts the ability.
    for (int tick = 1; tick <= 3; ++tick) {
        e->Combat = false;
        aimAt(b, target);
        b->actionState();
        EXPECT_EQ(slash->enabled(), tick == 3) << "engaged tick " << tick << " after the end";
    }
}

// ---- the crowd rule ----

struct CrowdCase {
    int difficulty;
    // Priorities of the two brains. The lower one gives way; a higher one gives way only while the
    // other attacks.
    int mine, theirs;
    bool theyAttack;
    // Distances written to distOtherC. They settle equal priorities: at 900 against 800 the
    // farther brain gives way, at 800 against 900 it does not.
    float myDist, theirDist;
    bool givesWay;
};

class EnemyBrainCrowd : public EnemyBrain, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(EnemyBrainCrowd, AtDifficulty0ACrowdedBrainGivesWayByPriorityAttackAndDistance) {
    const CrowdCase k = GetParam();
    difficulty(k.difficulty);
    PlayerDirection* me = place(kSword, 0);
    PlayerDirection* other = place(kSword, 2);  // squared 4, under saftyDist 100
    PlayerDirection* target = place(kPlain, 30, true);
    startAll();
    ennemyManag* a = handBrain(me);
    // The neighbour's brain is stopped too, so it cannot overwrite the values set below.
    ennemyManag* b = handBrain(other);
    a->priority = k.mine;
    b->priority = k.theirs;
    a->distOtherC = k.myDist;
    b->distOtherC = k.theirDist;
    other->Combat = k.theyAttack;
    a->rangeAbilities[0] = 0;  // nothing to start: the aim alone shows the decision
    aimAt(a, target);
    a->actionState();
    EXPECT_EQ(a->nearSameC, 1);
    // The target is at 30, so a negative x means backing off and a positive one going on towards
    // it. At difficulty 1 no case backs off, whatever the priorities.
    EXPECT_EQ(me->direction.x < 0, k.givesWay);
}

INSTANTIATE_TEST_SUITE_P(
    TakingTurns, EnemyBrainCrowd,
    ::testing::Values(CrowdCase{0, 1, 2, false, 900, 900, true}, CrowdCase{0, 2, 1, false, 900, 900, false},
                      CrowdCase{0, 2, 1, true, 900, 900, true}, CrowdCase{0, 1, 1, false, 900, 800, true},
                      CrowdCase{0, 1, 1, false, 800, 900, false}, CrowdCase{1, 1, 2, false, 900, 900, false},
                      CrowdCase{1, 2, 1, true, 900, 900, false}));

// ---- bad ability tables ----

struct TableCase {
    const char* field;
    eng::Json value;
    bool namesTheOverride;  // an array names the file that wrote it; an index the brain's own template
};

class EnemyBrainTable : public EnemyBrain, public ::testing::WithParamInterface<TableCase> {};

TEST_P(EnemyBrainTable, UnequalParallelArraysAndBadIndexesAreLoadErrorsNamingTheTemplate) {
    const TableCase k = GetParam();
    const std::string field = std::string("ennemyManag.") + k.field;
    // The override changes a single field of the sword template. The sword lists two abilities, so
    // arrays of one or three entries do not match and index 2 is already past the end.
    world->assets().add("template/test/bad_brain", {{"template", kSword}, {"set", {{field, k.value}}}});
    try {
        // The error must come out of instantiate itself, before any frame runs; a template that
        // loads fails the test on the next line.
        world->instantiate("template/test/bad_brain", {0, 0});
        FAIL() << field << " was accepted";
    } catch (const eng::LoadError& err) {
        const std::string what = err.what();
        EXPECT_NE(what.find(k.namesTheOverride ? "template/test/bad_brain" : "templates/enemies/sword.json"),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find(field), std::string::npos) << what;
    }
    // The scene held only the floor and the manager, so any brain found here would be left over
    // from the failed load.
    EXPECT_EQ(world->findObjectsOfType<ennemyManag>(true).size(), 0u)
        << "nothing of the bad template comes to life";
}

INSTANTIATE_TEST_SUITE_P(Load, EnemyBrainTable,
                         ::testing::Values(TableCase{"rangeAbilities", {9}, true},
                                           TableCase{"chanceAbilities", {70, 60, 50}, true},
                                           TableCase{"TimerAb", {0}, true},
                                           TableCase{"AbilityJump", 2, false},
                                           TableCase{"groundedAbility", -2, false}));

}  // namespace
}  // namespace enemy_test
