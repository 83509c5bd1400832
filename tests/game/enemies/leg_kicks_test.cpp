// The leg kicker's moves and the gauntlet punch on real fighters: the liveness rows, the timeline of
// a kick that meets a fighter (the contact brings the strike forward, the recovery follows), the
// body given back after every ending, the hop's aim and arm beat, the held pose, and the punch's
// weapon and invincible rules; then the shipped kinds in the roster and the level scenes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "game/enemies/leg_kicks.h"
#include "game/enemies/punch_gant.h"
#include "game/enemies/roster.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::KickGeant;
using knockabout::KickPose;
using knockabout::LegKick;
using knockabout::multipleKick;
using knockabout::MultiplePied;
using knockabout::PlayerDirection;
using knockabout::PunchGant;
using knockabout::StepAttack;

// The templates are looked up by these addresses, and the roster and level scenes are checked
// against the same strings at the end.
constexpr const char* kLegKicker = "template/enemy/legkicker";
constexpr const char* kGauntlet = "template/enemy/gauntlet";

// The test body is shared and comes with the attack fixture; each row names a template, a move, an
// ending and the hands expected afterwards. The kicks have no Hit row because LegKickHit follows
// that ending step by step. The punch leaves the hands differently when a stun cuts the strike or
// its resolving step short (strikeStunned) than when the stun comes at the end of the move
// (strike).
INSTANTIATE_TEST_SUITE_P(
    LegKicksAndGauntlet, EnemyAttackLiveness,
    ::testing::Values(LiveCase{kLegKicker, "LeapKick", End::Miss, kickHands},
                      LiveCase{kLegKicker, "LeapKick", End::Stun, kickHands},
                      LiveCase{kLegKicker, "HopKick", End::Miss, kickHands},
                      LiveCase{kLegKicker, "HopKick", End::Stun, kickHands},
                      LiveCase{kLegKicker, "FootKick", End::Miss, kickHands},
                      LiveCase{kLegKicker, "FootKick", End::Stun, kickHands},
                      LiveCase{kGauntlet, "Punch", End::Miss, strike},
                      LiveCase{kGauntlet, "Punch", End::Hit, strike, 1.2f},
                      LiveCase{kGauntlet, "Punch", End::Stun, strikeStunned},
                      LiveCase{kLegKicker, "LeapKick", End::StunAtEnd, kickHands},
                      LiveCase{kLegKicker, "HopKick", End::StunAtEnd, kickHands},
                      LiveCase{kLegKicker, "FootKick", End::StunAtEnd, kickHands},
                      LiveCase{kGauntlet, "Punch", End::StunAtEnd, strike},
                      LiveCase{kGauntlet, "Punch", End::StunAtLastRecovery, strike, 1.2f},
                      LiveCase{kGauntlet, "Punch", End::StunAtResolve, strikeStunned, 1.2f, false}),
    liveName);

// Gives the kick tests a leg kicker that acts only when told to, and two ways to see whether a
// kick gave the body back: the joint limits and the gaits of both legs.
class LegKicks : public EnemyAttack {
protected:
    PlayerDirection* kicker(bool ally = false) {
        PlayerDirection* pd = place(kLegKicker, 0, ally);
        world->runSteps(1);
        // The pending Analyse call and the brain itself are both switched off. Otherwise the brain
        // could start a move of its own in the middle of the one being counted.
        brainOf(pd)->cancelInvoke("Analyse");
        brainOf(pd)->setEnabled(false);
        return pd;
    }
    static LegKick* kick(PlayerDirection* pd, const char* child) {
        return dynamic_cast<LegKick*>(move(pd, child));
    }
    /// The limit flags of the hands, hips and knees, in that order.
    static std::vector<bool> limits(PlayerDirection* pd) {
        // The order is fixed, so that a list taken before a kick can be compared entry by entry
        // with one taken after it.
        std::vector<bool> out;
        for (const char* j : {"Hand1", "Hand2", "Leg1", "Leg2", "Foot1", "Foot2"})
            out.push_back(pd->gameObject().find(j)->getComponent<eng::HingeJoint2D>()->useLimits());
        return out;
    }
    // A kick takes the legs over by switching their walking scripts off, so both being on again
    // means the legs are free.
    static bool gaitsOn(PlayerDirection* pd) { return pd->jambe_1->enabled() && pd->jambe_2->enabled(); }
};

// ---- a kick that meets a fighter ----

struct HitCase {
    const char* child;
    int contactAt;  // the step after which the contact arrives
};

class LegKickHit : public LegKicks, public ::testing::WithParamInterface<HitCase> {};

// Hands a contact over after a chosen step and follows it to the end. A contact after step N
// resolves in step N + 1, and the kick is over RecoveryTime - 2 steps later, however far the
// wind-up had come. With a RecoveryTime of 10 and a contact after step 3, the blow lands in step 4
// and the kick ends with step 12.
TEST_P(LegKickHit, AContactBringsTheStrikeForwardAndTheRecoveryEndsItRecoveryTimeMinus2StepsLater) {
    const HitCase k = GetParam();
    PlayerDirection* pd = kicker();
    // Far out of reach, so the contact made by the test is the only one.
    PlayerDirection* victim = foe(30);
    LegKick* a = kick(pd, k.child);
    const knockabout::Punch& p = *a->DataPunch;
    // Taken before the kick starts, because the kick loosens limits while it runs.
    const std::vector<bool> before = limits(pd);
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    world->runSteps(k.contactAt);
    ASSERT_TRUE(a->enabled());
    // What the hit box's relay hands over, in the step it is touched.
    a->contactEnnemy(lifeOf(victim), *victim->rb2);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "recorded, not yet resolved";
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage) << "resolved in the next step, once";
    EXPECT_TRUE(lifeOf(victim)->stun);
    // The resolving step already uses up one step of the recovery, which is why RecoveryTime - 1
    // remain here.
    EXPECT_EQ(a->timeRecovery, p.RecoveryTime - 1);
    const auto ran = runOut(*world, a, p.RecoveryTime + 5);
    ASSERT_TRUE(ran.has_value());
    EXPECT_EQ(*ran, p.RecoveryTime - 2);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage) << "one blow per kick";
    EXPECT_FALSE(pd->Combat);
    EXPECT_TRUE(pd->controlBras && pd->controlBras2);
    EXPECT_FALSE(pd->control) << "out of a kick that struck, the fighter lands without footing";
    EXPECT_TRUE(gaitsOn(pd));
    EXPECT_EQ(limits(pd), before) << "hands, hips and knees as they were";
    // The hit box is an optional reference, so it is only checked when it is set.
    if (a->hitbox) {
        EXPECT_FALSE(a->hitbox->activeSelf());
    }
}

// Step 1 is the leap's first step: the contact resolves before the hit box is even live.
INSTANTIATE_TEST_SUITE_P(Kicks, LegKickHit,
                         ::testing::Values(HitCase{"LeapKick", 1}, HitCase{"LeapKick", 9},
                                           HitCase{"HopKick", 3}, HitCase{"HopKick", 20},
                                           HitCase{"FootKick", 5}, HitCase{"FootKick", 15}),
                         [](const auto& i) {
                             return std::string(i.param.child) + "At" + std::to_string(i.param.contactAt);
                         });

struct ReachCase {
    const char* child;
    float foeAt;
};

class LegKickReach : public LegKicks, public ::testing::WithParamInterface<ReachCase> {};

// Unlike LegKickHit this passes no contact by hand: the leg has to meet the foe in the simulation,
// so it covers the hit box, its layer and its relay as the template ships them.
TEST_P(LegKickReach, TheShippedKickLandsOnAFoeWithinItsReach) {
    const ReachCase k = GetParam();
    PlayerDirection* pd = kicker();
    PlayerDirection* victim = foe(k.foeAt);
    LegKick* a = kick(pd, k.child);
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    const auto ran = runOut(*world, a, 200);
    ASSERT_TRUE(ran.has_value());
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - a->DataPunch->Damage) << "through its hit box's relay";
    // A contact after step N makes the whole kick N + RecoveryTime - 1 steps long. Staying under
    // AttackTime + RecoveryTime - 2 therefore means that the contact came earlier than one step
    // before AttackTime.
    EXPECT_LT(*ran, a->DataPunch->AttackTime + a->DataPunch->RecoveryTime - 2) << "the contact cut it short";
}

INSTANTIATE_TEST_SUITE_P(Kicks, LegKickReach,
                         ::testing::Values(ReachCase{"FootKick", 1.3f}, ReachCase{"HopKick", 1.3f},
                                           ReachCase{"LeapKick", 1.0f}),
                         [](const auto& i) { return std::string(i.param.child); });

// ---- sound behaviour where the data or the relays are not what the timeline expects ----

struct EdgeCase {
    // One disturbance of a kick that must still count as a miss. A row sets one of the two
    // functions and leaves the other null.
    const char* child;
    const char* what;
    std::function<void(LegKick*, PlayerDirection* victim)> before;  // before the kick starts
    std::function<void(LegKick*, PlayerDirection* victim)> during;  // at step 3
};

class LegKickEdge : public LegKicks, public ::testing::WithParamInterface<EdgeCase> {};

// A miss has no recovery: the kick switches off at AttackTime. An earlier end, a longer run or a
// hurt foe would all mean that the disturbance was taken for a hit.
TEST_P(LegKickEdge, EndsAsAMissAtAttackTime) {
    const EdgeCase k = GetParam();
    PlayerDirection* pd = kicker();
    PlayerDirection* victim = foe(30);
    LegKick* a = kick(pd, k.child);
    // Runs before the kick is enabled, so what it leaves behind must be cleared by the start
    // itself.
    if (k.before) k.before(a, victim);
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    world->runSteps(3);
    if (k.during) k.during(a, victim);
    const auto ran = runOut(*world, a, 200);
    ASSERT_TRUE(ran.has_value());
    // Three steps were run before the counting began, so they are added back.
    EXPECT_EQ(*ran + 3, a->DataPunch->AttackTime) << k.what;
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
}

const auto staleHit = [](LegKick* a, PlayerDirection* v) {
    // What an abort right after a contact leaves behind.
    a->hitthings = a->hittobj = true;
    a->objectInfo = v->getComponent<knockabout::UnitLife>();
    a->knockBody = v->rb2.get();
};
// A body without a life: the kick must neither end early nor go into its recovery.
const auto noFighter = [](LegKick* a, PlayerDirection* v) { a->contactEnnemy(nullptr, *v->rb2); };

INSTANTIATE_TEST_SUITE_P(
    Kicks, LegKickEdge,
    ::testing::Values(EdgeCase{"LeapKick", "a contact left by the last kick", staleHit, nullptr},
                      EdgeCase{"HopKick", "a contact left by the last kick", staleHit, nullptr},
                      EdgeCase{"FootKick", "a contact left by the last kick", staleHit, nullptr},
                      EdgeCase{"LeapKick", "a body of no fighter", nullptr, noFighter},
                      EdgeCase{"FootKick", "a body of no fighter", nullptr, noFighter}),
    [](const auto& i) {
        // The name is chosen by whether before is set, which works because no row sets both
        // functions.
        return std::string(i.param.child) + (i.param.before ? "StartsClean" : "IgnoresABodyOfNoFighter");
    });

// Four steps in, the kick has already taken leg 1 but not struck. The stun must undo all of that
// within one step, for each of the three kicks.
TEST_F(LegKicks, AStunInTheWindUpGivesBackEveryLimitAndBothGaits) {
    for (const char* child : {"LeapKick", "HopKick", "FootKick"}) {
        SCOPED_TRACE(child);
        // Each kick gets a fresh kicker, because the one before is still stunned.
        PlayerDirection* pd = kicker();
        LegKick* a = kick(pd, child);
        const std::vector<bool> before = limits(pd);
        pd->direction = {1, 0};
        a->setEnabled(true);
        world->runSteps(4);
        EXPECT_FALSE(pd->jambe_1->enabled()) << "leg 1 is the kick's";
        lifeOf(pd)->StunActivate(1);
        world->runSteps(1);
        EXPECT_FALSE(a->enabled());
        EXPECT_EQ(limits(pd), before);
        EXPECT_TRUE(gaitsOn(pd));
        EXPECT_TRUE(pd->corpsScript1->enabled());
        if (a->hitbox) {
        EXPECT_FALSE(a->hitbox->activeSelf());
    }
    }
}

// A converted kicker fights for the player, so its hit box must sit on layer 11. An enemy strikes
// from layer 12, which would aim the blow at the wrong side.
TEST_F(LegKicks, AConvertedKickerKicksFromThePlayerSide) {
    PlayerDirection* pd = kicker(true);
    for (const char* child : {"LeapKick", "HopKick", "FootKick"}) {
        SCOPED_TRACE(child);
        LegKick* a = kick(pd, child);
        pd->direction = {1, 0};
        a->setEnabled(true);
        // The hit box goes live at HitboxTime; one step later its layer can be read for certain.
        world->runSteps(a->DataPunch->HitboxTime + 1);
        EXPECT_TRUE(a->hitbox->activeSelf());
        EXPECT_EQ(a->hitbox->layer(), 11);
        // The same fighter does all three kicks, so each one is broken off before the next begins.
        a->StunInCombat();
    }
}

// A zero aim must stay zero and not be replaced by a side or turned into NaN by a division by its
// length. The leap then has its upward part only.
TEST_F(LegKicks, WithNoAimTheLeapGoesStraightUp) {
    PlayerDirection* pd = kicker();
    LegKick* a = kick(pd, "LeapKick");
    pd->direction = {};
    a->setEnabled(true);
    world->runSteps(1);
    EXPECT_EQ(a->dirHit, eng::Vec2{});
    // Up, not along: the turn of the trunk (to -180 with no aim) pulls it aside a little.
    const eng::Vec2 v = pd->rb2->velocity();
    // Half of DashForce leaves room for what gravity and the joints take away in the first step.
    EXPECT_GT(v.y, a->DataPunch->DashForce / 2);
    EXPECT_LT(std::abs(v.x), v.y / 2);
    ASSERT_TRUE(runOut(*world, a, 100).has_value());
}

TEST_F(LegKicks, TheLeapRisesWithItsLegsFoldedWhileTheSignShowsAndALooseObjectFliesOff) {
    PlayerDirection* pd = kicker();
    auto* a = dynamic_cast<KickGeant*>(kick(pd, "LeapKick"));
    // 1.1 / 1.1 gives the 1 expected below, so the aim comes out at exactly full strength.
    pd->direction = {1.1f, 0};
    a->setEnabled(true);
    world->runSteps(1);
    EXPECT_NEAR(a->dirHit.x, 1, 1e-6) << "the aim over 1.1, not normalised";
    EXPECT_TRUE(a->indic->activeSelf());
    world->runSteps(2);
    EXPECT_GT(pd->rb->velocity().y, 0) << "rising";
    EXPECT_FALSE(a->hitbox->activeSelf()) << "before HitboxTime";
    // A loose body in the way ends the wind-up; it is sent off along the aim.
    eng::GameObject* crate = world->build(
        {{"name", "Crate"}, {"tag", "Loose"}, {"position", {5, 3}},
         {"components", {{{"type", "Rigidbody2D"}, {"mass", 1}, {"gravityScale", 0}}}}},
        "test crate");
    // Handed over directly, as the crate floats well away from the kicker. Like a fighter contact
    // it brings the strike forward, but with no fighter struck there is no recovery, so the kick
    // is over in the next step.
    a->contactObject(*crate->getComponent<eng::Rigidbody2D>());
    world->runSteps(1);
    EXPECT_FALSE(a->enabled()) << "no fighter struck: the kick ends at its AttackTime";
    EXPECT_GT(crate->getComponent<eng::Rigidbody2D>()->velocity().x, 20);
    EXPECT_FALSE(a->indic->activeSelf());
}

struct HopAimCase {
    float directionX, dirHitX;
};

class HopAim : public LegKicks, public ::testing::WithParamInterface<HopAimCase> {};

TEST_P(HopAim, TheHopAimsOnlyLeftOrRight) {
    const HopAimCase k = GetParam();
    PlayerDirection* pd = kicker();
    LegKick* a = kick(pd, "HopKick");
    // The height of 0.7 is there to be dropped: the expected aim has a y of 0.
    pd->direction = {k.directionX, 0.7f};
    a->setEnabled(true);
    world->runSteps(1);
    EXPECT_EQ(a->dirHit, (eng::Vec2{k.dirHitX, 0}));
    // The aim is fixed in the first step, so the rest of the hop need not be run.
    a->StunInCombat();
}

INSTANTIATE_TEST_SUITE_P(Kicks, HopAim,
                         ::testing::Values(HopAimCase{0.3f, 1}, HopAimCase{-0.3f, -1}, HopAimCase{0, -1}));

TEST_F(LegKicks, TheHopsArmsBeatEveryTenSteps) {
    PlayerDirection* pd = kicker();
    LegKick* a = kick(pd, "HopKick");
    pd->direction = {1, 0};
    a->setEnabled(true);
    // Aiming right: the arms are turned to -90 while time / 10 is even and to +90 while it is odd.
    // The shoulders' limits keep them from getting all the way there, so each half of a beat is
    // judged by which of the two the arm is nearer to once it has had five steps to swing.
    for (int t = 1; t <= 29; ++t) {
        world->runSteps(1);
        // Skips the first five steps of each half beat, when the arm is still swinging over. Steps
        // 5 to 9, 15 to 19 and 25 to 29 are judged.
        if (t % 10 < 5) continue;
        const float arm = pd->bras_1->rotation();
        // Angles are compared through wrap180, because a rotation may have gone past a full turn.
        // An arm at 60 is 30 from +90 and 150 from -90, so it counts as up.
        const float toUp = std::abs(eng::wrap180(arm - 90)), toDown = std::abs(eng::wrap180(arm + 90));
        if ((t / 10) % 2 == 1)
            EXPECT_LT(toUp, toDown) << "time " << t;
        else
            EXPECT_LT(toDown, toUp) << "time " << t;
    }
}

// ---- the pose ----

TEST_F(LegKicks, ThePoseHoldsFor118StepsHurtsNobodyAndGivesTheBodyBack) {
    // The pose takes the fighter over like a strike but has no blow. The foe stands half a unit
    // away, close enough to be hurt if it had one.
    PlayerDirection* pd = kicker();
    PlayerDirection* victim = foe(0.5f);
    auto* pose = pd->gameObject().find("Pose")->getComponent<KickPose>();
    pd->direction = {-1, 0};
    pose->setEnabled(true);
    world->runSteps(1);
    EXPECT_TRUE(pd->Combat);
    EXPECT_EQ(pose->dir, -1);
    EXPECT_FALSE(pd->jambe_1->enabled());
    // Starts at 1 because one step was already run to look at the pose's beginning.
    int steps = 1;
    while (pose->enabled() && steps < 300) {
        world->runSteps(1);
        ++steps;
    }
    // Three stretches follow one another, the first 40 steps long and the other two 39, which
    // makes 118.
    EXPECT_EQ(steps, 40 + 39 + 39);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "a pose strikes nothing";
    EXPECT_FALSE(pd->Combat);
    EXPECT_TRUE(pd->control);
    EXPECT_TRUE(pd->controlBras && pd->controlBras2);
    EXPECT_TRUE(gaitsOn(pd));
    EXPECT_EQ(limits(pd), std::vector<bool>(6, true));
    // The counters must be back at their starting values, or the next pose would be shorter.
    EXPECT_EQ(pose->numTime, 2);
    EXPECT_EQ(pose->time, 0);
}

TEST_F(LegKicks, AStunBreaksThePoseAndTheNextOneHoldsAsLongAgain) {
    PlayerDirection* pd = kicker();
    auto* pose = pd->gameObject().find("Pose")->getComponent<KickPose>();
    pd->direction = {1, 0};
    pose->setEnabled(true);
    // Step 60 lies in the second stretch, which runs from step 41 to step 79, so the counters have
    // moved on and the stun has something to reset.
    world->runSteps(60);
    lifeOf(pd)->StunActivate(0.1f);
    world->runSteps(1);
    EXPECT_FALSE(pose->enabled());
    EXPECT_EQ(pose->numTime, 2);
    EXPECT_FALSE(pd->Combat);
    EXPECT_TRUE(gaitsOn(pd));
    // A stun of 0.1 seconds is 5 steps, so 20 are enough for it to wear off; the check below makes
    // sure before the pose starts again.
    world->runSteps(20);
    ASSERT_FALSE(lifeOf(pd)->stun);
    pose->setEnabled(true);
    int steps = 0;
    while (pose->enabled() && steps < 300) {
        world->runSteps(1);
        ++steps;
    }
    // The full 118 again: a stretch left over from the broken pose would have made it shorter.
    EXPECT_EQ(steps, 118);
}

// ---- the gauntlet punch ----

class GauntletPunch : public EnemyAttack {
protected:
    PunchGant* punch(PlayerDirection* pd) { return dynamic_cast<PunchGant*>(move(pd, "Punch")); }
    /// Steps until the punch's strike phase (the hit box live, the wind-up over).
    void toStrike(PunchGant* a) {
        while (a->time < a->DataPunch->PrepTime + 1) world->runSteps(1);
    }
};

// The punch differs from the kicks in two ways. Touching a weapon neither stops it nor throws it
// back, and each fighter contact during the strike hurts, where a kick gives one blow.
TEST_F(GauntletPunch, AWeaponInTheWayChangesNothingAndEveryLaterFighterContactHitsInFull) {
    PlayerDirection* pd = owner(kGauntlet);
    PlayerDirection* victim = foe(30);
    PlayerDirection* sword = place(kSword, -30);
    world->runSteps(1);
    PunchGant* a = punch(pd);
    const knockabout::Punch& p = *a->DataPunch;
    pd->direction = {1, 0};
    a->setEnabled(true);
    toStrike(a);
    // The contact carries no life, only the body of the other fighter's weapon.
    a->contactEnnemy(nullptr, *sword->arme);
    // Taken before the step that resolves the contact, so that a recoil would show as a drop in
    // the forward speed.
    const eng::Vec2 v = pd->rb->velocity();
    world->runSteps(1);
    EXPECT_TRUE(a->Slash) << "the punch goes on";
    EXPECT_FALSE(a->hitArme);
    EXPECT_GT(pd->rb->velocity().x, v.x - 5) << "no recoil";
    a->contactEnnemy(lifeOf(victim), *victim->rb2);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
    EXPECT_TRUE(a->SlashOne);
    // A second part of the same foe, touched while the punch is still live, counts in full. With a
    // Damage of 10 the foe goes from 100 to 90 and then to 80.
    a->contactEnnemy(lifeOf(victim), *victim->tete);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - 2 * p.Damage) << "each contact while the punch is live";
    ASSERT_TRUE(runOut(*world, a, 100).has_value());
    // After a normal punch the fist must be harmless and its trail and sign hidden; the invincible
    // punch further down is the exception.
    EXPECT_FALSE(a->hitBox->enabled());
    EXPECT_FALSE(a->Trail->activeSelf());
    EXPECT_FALSE(a->prepHit->activeSelf());
}

TEST_F(GauntletPunch, AContactAfterTheStrikeOrOfNoFighterDealsNothing) {
    PlayerDirection* pd = owner(kGauntlet);
    PlayerDirection* victim = foe(30);
    PunchGant* a = punch(pd);
    pd->direction = {1, 0};
    a->setEnabled(true);
    toStrike(a);
    // A body without a life is noted as touched but hurts nobody. It still matters later, because
    // a punch that touched something goes on into its recovery and does not end at AttackTime.
    a->contactEnnemy(nullptr, *victim->rb2);
    world->runSteps(1);
    EXPECT_TRUE(a->enabled());
    while (a->time < a->DataPunch->AttackTime) world->runSteps(1);
    ASSERT_TRUE(a->enabled()) << "something was touched: it recovers";
    // The punch is still enabled but its strike is over, so this shows that being enabled alone is
    // not enough for a contact to hurt.
    a->contactEnnemy(lifeOf(victim), *victim->rb2);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "the strike is over";
}

TEST_F(GauntletPunch, AnInvinciblePunchShrugsOffAStunAndKeepsItsFistLive) {
    PlayerDirection* pd = owner(kGauntlet);
    PunchGant* a = punch(pd);
    // Set before the start, so that the whole punch runs under the rule.
    a->invincible = true;
    pd->direction = {1, 0};
    a->setEnabled(true);
    toStrike(a);
    lifeOf(pd)->StunActivate(2);
    // The stun lasts 2 seconds, or 100 steps. An ordinary punch would be over after the first of
    // these two.
    world->runSteps(2);
    EXPECT_TRUE(a->enabled());
    ASSERT_TRUE(runOut(*world, a, 100).has_value());
    EXPECT_TRUE(a->hitBox->enabled()) << "live between punches too";
    EXPECT_FALSE(pd->Combat);
}

// ---- the shipped kinds ----

TEST_F(LegKicks, TheRosterAndBothLevelScenesShipTheLegKickerAtSlot5AndTheGauntletAtSlot6) {
    const auto* r = world->assets().load<knockabout::EnemyRoster>(knockabout::EnemyRoster::address);
    ASSERT_GT(r->PowerUp.size(), 6u);
    EXPECT_EQ(r->PowerUp[5].address, kLegKicker);
    EXPECT_EQ(r->PowerUp[6].address, kGauntlet);
    for (const char* scene : {"scene/game", "scene/level"}) {
        std::vector<std::string> list;
        std::function<void(const eng::Json&)> walk = [&](const eng::Json& j) {
            if (j.is_object()) {
                // The walk visits the whole scene, since the list may sit at any depth. If the key
                // occurred more than once, the last one found would be kept.
                if (j.contains("Enemys_addres")) list = j["Enemys_addres"].get<std::vector<std::string>>();
                for (auto& [key, v] : j.items()) walk(v);
            } else if (j.is_array()) {
                for (auto& v : j) walk(v);
            }
        };
        walk(world->assets().json(scene));
        // Also catches a scene without the list, which leaves it empty, and guards the two index
        // reads below.
        ASSERT_GT(list.size(), 6u) << scene;
        EXPECT_EQ(list[5], kLegKicker) << scene;
        EXPECT_EQ(list[6], kGauntlet) << scene;
    }

    PlayerDirection* legs = place(r->PowerUp[5].address, 0);
    // Placed 6 units from the first one so that the two do not stand inside each other.
    PlayerDirection* fist = place(r->PowerUp[6].address, 6);
    world->runSteps(1);
    const auto kinds = [](PlayerDirection* pd) {
        std::vector<std::string> out;
        for (auto& a : brainOf(pd)->abilities) out.push_back(a->type()->name);
        return out;
    };
    // The order is compared too, not just the set of moves.
    EXPECT_EQ(kinds(legs), (std::vector<std::string>{"MultiplePied", "multipleKick", "KickGeant", "KickPose", "Jump"}));
    EXPECT_EQ(kinds(fist), (std::vector<std::string>{"PunchGant", "Jump"}));
    // Every reference the moves read is set in the templates.
    for (const char* child : {"LeapKick", "HopKick", "FootKick"}) {
        LegKick* k = kick(legs, child);
        EXPECT_TRUE(k->hitbox && k->piedH_1 && k->piedH_2 && k->jambeH_1 && k->jambeH_2) << child;
    }
    EXPECT_TRUE(dynamic_cast<KickGeant*>(kick(legs, "LeapKick"))->indic);
    EXPECT_FALSE(dynamic_cast<MultiplePied*>(kick(legs, "FootKick"))->des.empty());
    auto* p = dynamic_cast<PunchGant*>(move(fist, "Punch"));
    EXPECT_TRUE(p->rb && p->Trail && p->prepHit && p->sp && p->hitBox);
    EXPECT_GE(p->DataPunch->sounds.size(), 3u);
    // The punch strikes with the same body that the fighter holds as its weapon, so both
    // references must name the gauntlet.
    EXPECT_EQ(fist->arme.get(), p->rb.get());
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// Each new kind alone against the scripted player with the default sword, over a few seeds: the
// player always wins (the kind is beatable), and the kind lands blows in some of the fights.
TEST(LegKickerAndGauntletScenarios, ThePlayerWinsEveryFightAndTakesBlowsInSome) {
    for (const char* scene : {"scenario/enemy-legkicker", "scenario/enemy-gauntlet"}) {
        SCOPED_TRACE(scene);
        float lowest = 100;
        // Each seed gets a world of its own, so no fight depends on the one before and a failing
        // seed can be run again alone.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            auto w = testing_support::gameWorld(seed);
            w->loadScene(scene);
            w->runSeconds(60);
            const eng::Json r = w->report();
            // The keys are checked before they are read; on failure the whole report is printed.
            ASSERT_TRUE(r.contains("hits") && r.contains("playerLife")) << r.dump();
            // After 60 seconds of game time the enemy must be dead and the player alive, so a
            // fight that drags on undecided fails as well.
            EXPECT_EQ(r["enemiesAlive"].get<int>(), 0) << "seed " << seed;
            EXPECT_GT(r["playerLife"].get<float>(), 0) << "seed " << seed;
            EXPECT_GE(r["hits"].get<int>(), 3) << "seed " << seed;
            // Keeps the player's lowest remaining life over the eight fights. One fight in which
            // the enemy struck is enough to bring it under 100.
            lowest = std::min(lowest, r["playerLife"].get<float>());
        }
        EXPECT_LT(lowest, 100) << "the enemy never struck the player";
    }
}

}  // namespace
}  // namespace enemy_test
