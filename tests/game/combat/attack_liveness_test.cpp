// Every attack behaviour ends, after a miss, a hit or a stun of its owner, within a bounded number of
// steps and gives the body back as its own rule says. A new attack adds its rows.
#include <functional>
#include <string>

#include "game/fighters/tags.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::combatControl;
using knockabout::PlayerDirection;
using knockabout::StepAttack;

enum class Outcome { Miss, Hit, Stun };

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
};

StepAttack* pressSword(combatControl& cc) {
    cc.onPress(2);
    return cc.secAbility.get();
}

StepAttack* pressFist(combatControl& cc) {
    // A power without a weapon of its own fights with the bare fist.
    cc.AbilitiesNum = {5, 5};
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
    const char* outcome[] = {"Miss", "Hit", "Stun"};
    return std::string(i.param.attack) + outcome[int(i.param.outcome)];
}

class AttackLiveness : public CombatWorld, public ::testing::WithParamInterface<Row> {};

TEST_P(AttackLiveness, EndsAndGivesTheBodyBack) {
    const Row& row = GetParam();
    loadDuel(row.outcome == Outcome::Hit ? 1.1f : 30);
    player()->direction = {1, 0};
    StepAttack* a = row.start(*cc());
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->enabled()) << row.attack << " did not start";
    ASSERT_EQ(std::string(a->type()->name), row.attack);
    const knockabout::Punch& p = *a->DataPunch;
    // The longest legal run: a re-timed strike (back to step 15) then the whole recovery.
    const int bound = p.AttackTime + 16 + p.RecoveryTime;

    int steps = 0;
    if (row.outcome == Outcome::Stun) {
        world->runSteps(2);
        ASSERT_TRUE(a->enabled());
        playerLife()->StunActivate(1);
        steps = stepsUntilIdle(*a, 1);
        EXPECT_EQ(steps, 1) << "a stun ends the attack in the step that sees it";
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

// The sword keeps hand 1 as a weapon hand; the fist gives both arms back and never steers a weapon.
const Hands swordHands{false, true, true};
const Hands fistHands{true, true, false};

INSTANTIATE_TEST_SUITE_P(
    EveryAttack, AttackLiveness,
    ::testing::Values(Row{"slicePl", Outcome::Miss, pressSword, swordHands, nullptr},
                      Row{"slicePl", Outcome::Hit, pressSword, swordHands, nullptr},
                      Row{"slicePl", Outcome::Stun, pressSword, swordHands, nullptr},
                      Row{"PunchPl", Outcome::Miss, pressFist, fistHands, fistBackToBody},
                      Row{"PunchPl", Outcome::Hit, pressFist, fistHands, fistBackToBody},
                      Row{"PunchPl", Outcome::Stun, pressFist, fistHands, fistBackToBody}),
    rowName);

}  // namespace
}  // namespace combat_test
