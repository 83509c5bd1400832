// Every attack behaviour ends, after a miss, a hit or a stun of its owner, within a bounded number of
// steps and gives the body back as its own rule says; a stun that lands in the step where the strike
// ends, where the recovery ends or where a blow resolves still ends it in that step, and the blow
// lands or not by the attack's order (docs/attack-order.md). A new attack adds its rows.
#include <functional>
#include <string>

#include "game/combat/dash_player.h"
#include "game/combat/gant_pl.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/tags.h"
#include "tests/fixtures/attack_endings.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::combatControl;
using knockabout::PlayerDirection;
using knockabout::StepAttack;

using Outcome = testing_support::Ending;

struct Hands {
    bool controlBras, controlBras2, controlArme;
};

struct Row {
    const char* attack;
    Outcome outcome;
    /// Equips the attack through the controller and starts it; returns the running behaviour.
    std::function<StepAttack*(combatControl&)> start;
    Hands handsBack;
    std::function<void(PlayerDirection&)> checkBody;
    float reach = 1.1f;  ///< where the enemy of a hit, a recovery or a blow stands
    bool lands = true;   ///< a blow pending in the stun's step still lands
    /// For an attack whose end is not a step count: the next step is its end step.
    std::function<bool(const StepAttack&)> endsNext = nullptr;
};

constexpr float kFar = 30;  ///< a recovery that follows a miss as well

/// The stun's step has come: the next step is the one the row names.
bool stunStepNext(const StepAttack& a, const Row& row) {
    if (row.outcome == Outcome::StunAtEnd && row.endsNext) return row.endsNext(a);
    return testing_support::stunStepNext(a, row.outcome);
}

StepAttack* pressSword(combatControl& cc) {
    cc.onPress(2);
    return cc.secAbility.get();
}

/// Equips power n in slot 0 and presses its button with the aim held (released at once: a tap).
template <int n>
StepAttack* pressPower(combatControl& cc) {
    cc.AbilitiesNum = {n, n};
    cc.onPress(0);
    cc.onRelease(0);
    return cc.secAbility.get();
}

/// The same, held down for the whole attack: the charged moves.
template <int n>
StepAttack* holdPower(combatControl& cc) {
    cc.AbilitiesNum = {n, n};
    cc.onPress(0);
    return cc.secAbility.get();
}

/// The dash from its own button (a tap).
StepAttack* pressDash(combatControl& cc) {
    auto* d = cc.getComponent<knockabout::dashPlayer>();
    d->onPress();
    d->onRelease();
    return d;
}

StepAttack* pressFist(combatControl& cc) {
    // Power 0 names no weapon: the bare fist fights.
    cc.AbilitiesNum = {kFistPower, kFistPower};
    cc.onPress(0);
    return cc.secAbility.get();
}

void fistBackToBody(PlayerDirection& p) {
    EXPECT_EQ(p.main_1->gameObject().tag, knockabout::tags::BodyPart);
    EXPECT_EQ(p.main_1->gameObject().layer(), 9);
    EXPECT_TRUE(p.mainH_1->useLimits());
    EXPECT_TRUE(p.mainH_2->useLimits());
}

std::string rowName(const ::testing::TestParamInfo<Row>& i) {
    return std::string(i.param.attack) + testing_support::endingName(i.param.outcome) + std::to_string(i.index);
}

class AttackLiveness : public CombatWorld, public ::testing::WithParamInterface<Row> {};

TEST_P(AttackLiveness, EndsAndGivesTheBodyBack) {
    const Row& row = GetParam();
    loadDuel(testing_support::foeNear(row.outcome) ? row.reach : kFar);
    player()->direction = {1, 0};
    StepAttack* a = row.start(*cc());
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->enabled()) << row.attack << " did not start";
    ASSERT_EQ(std::string(a->type()->name), row.attack);
    const knockabout::Punch& p = *a->DataPunch;
    // The longest legal run: a re-timed strike (back to step 15) then the whole recovery; a held
    // charge or a flight adds its own steps.
    const int bound = p.AttackTime + 16 + p.RecoveryTime + 60;

    int steps = 0;
    if (row.outcome == Outcome::Stun) {
        world->runSteps(2);
        ASSERT_TRUE(a->enabled());
        playerLife()->StunActivate(1);
        steps = stepsUntilIdle(*a, 1);
        EXPECT_EQ(steps, 1) << "a stun ends the attack in the step that sees it";
    } else if (row.outcome != Outcome::Miss && row.outcome != Outcome::Hit) {
        for (int i = 0; i < bound && a->enabled() && !stunStepNext(*a, row); ++i) world->runSteps(1);
        ASSERT_TRUE(a->enabled() && stunStepNext(*a, row)) << row.attack << ": the step never came";
        playerLife()->StunActivate(1);
        EXPECT_EQ(stepsUntilIdle(*a, 1), 1) << "a stun ends the attack in the step that sees it";
        if (row.outcome == Outcome::StunAtResolve) {
            if (row.lands)
                EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt) << "the blow recorded before the stun lands";
            else
                EXPECT_EQ(enemy()->MaxHp, enemy()->MAXHPt) << "the stun came before the blow";
        }
    } else {
        steps = stepsUntilIdle(*a, bound);
        EXPECT_GT(steps, 0) << row.attack << " still runs after " << bound << " steps";
        if (row.outcome == Outcome::Hit)
            EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt) << row.attack << " should have landed";
        else
            EXPECT_EQ(enemy()->MaxHp, enemy()->MAXHPt);
    }
    PlayerDirection& pd = *player();
    EXPECT_FALSE(pd.Combat);
    EXPECT_EQ(pd.controlBras, row.handsBack.controlBras);
    EXPECT_EQ(pd.controlBras2, row.handsBack.controlBras2);
    EXPECT_EQ(pd.controlArme, row.handsBack.controlArme);
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->running());
    if (row.checkBody) row.checkBody(pd);
}

// The blades, the claws and the whip keep hand 1 as a weapon hand; the fist gives both arms back and
// never steers a weapon; the gauntlet gives both arms back and keeps steering its fist. The whip's
// abort leaves arm 2 as the lash took it.
const Hands swordHands{false, true, true};
const Hands fistHands{true, true, false};
const Hands gauntletHands{true, true, true};
const Hands whipStunned{false, false, true};

void torsoTurnsAgain(PlayerDirection& p) {
    EXPECT_EQ(p.rb2->constraints() & eng::FreezeRotation, 0) << "the torso is free to turn";
}
void hand1Free(PlayerDirection& p) { EXPECT_FALSE(p.mainH_1->useLimits()); }
void handsLimited(PlayerDirection& p) {
    EXPECT_TRUE(p.mainH_1->useLimits());
    EXPECT_TRUE(p.mainH_2->useLimits());
}
void greatSwordBack(PlayerDirection& p) {
    torsoTurnsAgain(p);
    EXPECT_TRUE(p.corphHg->useLimits()) << "the waist is stiff again";
    EXPECT_EQ(p.mainH_2->useLimits(), p.mainH_1->useLimits()) << "hand 2 follows hand 1";
}

/// The gauntlet's flight ends in the step that spends its last flight step.
bool gauntletFlightEndsNext(const StepAttack& a) {
    const auto& g = dynamic_cast<const knockabout::GantPl&>(a);
    return g.prepAtt && g.timeAttack == 0;
}
/// What a stun abort leaves of the dash: a limp body for the stun handling.
void limp(PlayerDirection& p) {
    EXPECT_FALSE(p.corpsScript1->enabled());
    EXPECT_FALSE(p.jambe_1->enabled());
    EXPECT_EQ(p.stunBras, 50);
}
/// The boots' abort: the body stands again, walking locked, hands limited.
void bootsAborted(PlayerDirection& p) {
    handsLimited(p);
    EXPECT_TRUE(p.corpsScript1->enabled());
    EXPECT_TRUE(p.jambe_1->enabled());
    EXPECT_EQ(p.stunBras, 20);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAttack, AttackLiveness,
    ::testing::Values(Row{"slicePl", Outcome::Miss, pressSword, swordHands, nullptr},
                      Row{"slicePl", Outcome::Hit, pressSword, swordHands, nullptr},
                      Row{"slicePl", Outcome::Stun, pressSword, swordHands, nullptr},
                      Row{"PunchPl", Outcome::Miss, pressFist, fistHands, fistBackToBody},
                      Row{"PunchPl", Outcome::Hit, pressFist, fistHands, fistBackToBody},
                      Row{"PunchPl", Outcome::Stun, pressFist, fistHands, fistBackToBody},
                      Row{"GriffePl", Outcome::Miss, pressPower<3>, swordHands, hand1Free},
                      Row{"GriffePl", Outcome::Hit, pressPower<3>, swordHands, hand1Free, 1.4f},
                      Row{"GriffePl", Outcome::Stun, pressPower<3>, swordHands, hand1Free},
                      Row{"GantPl", Outcome::Miss, pressPower<4>, gauntletHands, hand1Free},
                      Row{"GantPl", Outcome::Hit, pressPower<4>, gauntletHands, handsLimited, 4},
                      Row{"GantPl", Outcome::Stun, holdPower<4>, gauntletHands, handsLimited},
                      Row{"fouetPl", Outcome::Miss, pressPower<9>, swordHands, hand1Free},
                      Row{"fouetPl", Outcome::Hit, pressPower<9>, swordHands, hand1Free, 2.7f},
                      Row{"fouetPl", Outcome::Stun, pressPower<9>, whipStunned, hand1Free},
                      Row{"KatanaPl", Outcome::Miss, pressPower<11>, swordHands, torsoTurnsAgain},
                      Row{"KatanaPl", Outcome::Hit, pressPower<11>, swordHands, torsoTurnsAgain, 2.5f},
                      Row{"KatanaPl", Outcome::Hit, holdPower<11>, swordHands, torsoTurnsAgain, 6},
                      Row{"KatanaPl", Outcome::Stun, holdPower<11>, swordHands, torsoTurnsAgain},
                      Row{"GreatSwordPl", Outcome::Miss, pressPower<12>, swordHands, greatSwordBack},
                      Row{"GreatSwordPl", Outcome::Hit, pressPower<12>, swordHands, greatSwordBack, 1.5f},
                      Row{"GreatSwordPl", Outcome::Hit, holdPower<12>, swordHands, greatSwordBack, 1.5f},
                      Row{"GreatSwordPl", Outcome::Stun, holdPower<12>, swordHands, greatSwordBack},
                      // The guns: a tap ends each; an automatic one held down restarts instead of
                      // ending, and a stun still ends it.
                      Row{"ShotPl", Outcome::Miss, pressPower<5>, fistHands, handsLimited},
                      Row{"ShotPl", Outcome::Hit, pressPower<5>, fistHands, handsLimited, 4},
                      Row{"ShotPl", Outcome::Stun, pressPower<5>, fistHands, handsLimited},
                      Row{"ShotPl", Outcome::Hit, pressPower<6>, fistHands, handsLimited, 4},
                      Row{"ShotPl", Outcome::Miss, pressPower<7>, fistHands, handsLimited},
                      Row{"ShotPl", Outcome::Stun, holdPower<7>, fistHands, handsLimited},
                      // The energy blast: its ball lands after the blast has ended.
                      Row{"energyBlast", Outcome::Miss, pressPower<8>, fistHands, handsLimited},
                      Row{"energyBlast", Outcome::Hit, pressPower<8>, fistHands, handsLimited, 4},
                      Row{"energyBlast", Outcome::Stun, pressPower<8>, fistHands, handsLimited},
                      // The dash does no damage of its own.
                      Row{"dashPlayer", Outcome::Miss, pressDash, fistHands, nullptr},
                      Row{"dashPlayer", Outcome::Stun, pressDash, fistHands, nullptr},
                      // The motorbike gives both arms back with every limit on after any ending.
                      Row{"MotorPl", Outcome::Miss, pressPower<10>, fistHands, handsLimited},
                      Row{"MotorPl", Outcome::Hit, pressPower<10>, fistHands, handsLimited, 5},
                      Row{"MotorPl", Outcome::Stun, pressPower<10>, fistHands, handsLimited},
                      // The kick boots: a tap kicks and stands the body up again.
                      Row{"Hit_one1", Outcome::Miss, pressPower<1>, fistHands, handsLimited},
                      Row{"Hit_one1", Outcome::Hit, pressPower<1>, fistHands, handsLimited, 2.5f},
                      Row{"Hit_one1", Outcome::Stun, pressPower<1>, fistHands, handsLimited},
                      // A stun in the step where the strike ends, the recovery runs out, or a blow
                      // resolves.
                      Row{"slicePl", Outcome::StunAtEnd, pressSword, swordHands, nullptr},
                      Row{"slicePl", Outcome::StunAtLastRecovery, pressSword, swordHands, nullptr, kFar},
                      Row{"slicePl", Outcome::StunAtResolve, pressSword, swordHands, nullptr},
                      Row{"PunchPl", Outcome::StunAtEnd, pressFist, fistHands, fistBackToBody},
                      Row{"PunchPl", Outcome::StunAtLastRecovery, pressFist, fistHands, fistBackToBody, kFar},
                      Row{"PunchPl", Outcome::StunAtResolve, pressFist, fistHands, fistBackToBody},
                      Row{"GriffePl", Outcome::StunAtEnd, pressPower<3>, swordHands, hand1Free},
                      Row{"GriffePl", Outcome::StunAtLastRecovery, pressPower<3>, swordHands, hand1Free, 1.4f},
                      Row{"GriffePl", Outcome::StunAtResolve, pressPower<3>, swordHands, hand1Free, 1.4f, false},
                      Row{"GantPl", Outcome::StunAtEnd, pressPower<4>, gauntletHands, hand1Free, kFar, true,
                          gauntletFlightEndsNext},
                      Row{"GantPl", Outcome::StunAtLastRecovery, pressPower<4>, gauntletHands, handsLimited, 4},
                      Row{"GantPl", Outcome::StunAtResolve, pressPower<4>, gauntletHands, handsLimited, 4, false},
                      Row{"fouetPl", Outcome::StunAtEnd, pressPower<9>, swordHands, hand1Free},
                      Row{"fouetPl", Outcome::StunAtLastRecovery, pressPower<9>, swordHands, hand1Free, 2.7f},
                      Row{"fouetPl", Outcome::StunAtResolve, pressPower<9>, whipStunned, hand1Free, 2.7f, false},
                      Row{"KatanaPl", Outcome::StunAtEnd, pressPower<11>, swordHands, torsoTurnsAgain},
                      Row{"KatanaPl", Outcome::StunAtResolve, pressPower<11>, swordHands, torsoTurnsAgain, 2.5f},
                      Row{"GreatSwordPl", Outcome::StunAtEnd, pressPower<12>, swordHands, greatSwordBack},
                      Row{"GreatSwordPl", Outcome::StunAtResolve, pressPower<12>, swordHands, greatSwordBack, 1.5f},
                      Row{"ShotPl", Outcome::StunAtEnd, pressPower<5>, fistHands, handsLimited},
                      Row{"ShotPl", Outcome::StunAtLastRecovery, pressPower<5>, fistHands, handsLimited, kFar},
                      Row{"energyBlast", Outcome::StunAtEnd, pressPower<8>, fistHands, handsLimited},
                      Row{"energyBlast", Outcome::StunAtLastRecovery, pressPower<8>, fistHands, handsLimited, kFar},
                      Row{"dashPlayer", Outcome::StunAtEnd, pressDash, fistHands, limp},
                      Row{"dashPlayer", Outcome::StunAtLastRecovery, pressDash, fistHands, limp, kFar},
                      Row{"MotorPl", Outcome::StunAtEnd, pressPower<10>, fistHands, handsLimited},
                      Row{"MotorPl", Outcome::StunAtLastRecovery, pressPower<10>, fistHands, handsLimited, 5},
                      Row{"MotorPl", Outcome::StunAtResolve, pressPower<10>, fistHands, handsLimited, 5, false},
                      // The boots' stun check comes first: each of these aborts, and a blow waiting
                      // for the end step never lands.
                      Row{"Hit_one1", Outcome::StunAtEnd, pressPower<1>, fistHands, bootsAborted},
                      Row{"Hit_one1", Outcome::StunAtLastRecovery, pressPower<1>, fistHands, bootsAborted, kFar},
                      Row{"Hit_one1", Outcome::StunAtResolve, pressPower<1>, fistHands, bootsAborted, 2.5f, false}),
    rowName);

}  // namespace
}  // namespace combat_test
