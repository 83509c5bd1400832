// The dash on real fighters: from its button with the aim held, the head launched along the aim,
// the body given back after the recovery, or kept limp for as long as the button is held; and the
// shipped game scene carrying it with its button.
#include "engine/core/world.h"
#include "game/combat/dash_player.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/levels/gen_level.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::dashPlayer;

class Dash : public CombatWorld {
protected:
    dashPlayer* dash() const { return world->find("Combat")->getComponent<dashPlayer>(); }
};

// Press and release come in the same step, and the dash still runs its full course: the release
// does not cancel it, it only lets the body come back at the end.
TEST_F(Dash, ATapLaunchesAlongTheAimAndGivesTheBodyBackAfterTheRecovery) {
    loadDuel(30);
    dashPlayer* d = dash();
    ASSERT_NE(d, nullptr);
    const float x0 = player()->tete->position().x;
    // The aim is set before the press, so the dash has a direction from its start.
    player()->direction = {1, 0};
    d->onPress();
    d->onRelease();
    ASSERT_TRUE(d->enabled());
    const knockabout::Punch& p = *d->DataPunch;
    world->runSteps(2);
    EXPECT_TRUE(player()->Dash);
    EXPECT_FALSE(player()->corpsScript1->enabled()) << "the body is limp";
    // The two steps already run are added. Should the dash never end, the -1 would make this 1 and
    // the comparison below would fail.
    const int steps = 2 + stepsUntilIdle(*d, 200);
    EXPECT_EQ(steps, p.AttackTime + p.RecoveryTime - 2);
    EXPECT_GT(player()->tete->position().x, x0 + 1) << "the head went along the aim";
    EXPECT_FALSE(player()->Combat);
    EXPECT_FALSE(player()->Dash);
    EXPECT_EQ(player()->TO_REMOVE, -8);
    EXPECT_TRUE(player()->corpsScript1->enabled());
    EXPECT_TRUE(player()->corpsScript2->enabled());
    EXPECT_TRUE(player()->jambe_1->enabled());
}

TEST_F(Dash, HeldItKeepsTheBodyLimpUntilReleased) {
    loadDuel(30);
    dashPlayer* d = dash();
    player()->direction = {1, 0};
    d->onPress();
    const knockabout::Punch& p = *d->DataPunch;
    // Thirty steps more than a tapped dash could last, so only the held button can be keeping it
    // on.
    world->runSteps(p.AttackTime + p.RecoveryTime + 30);
    EXPECT_TRUE(d->enabled()) << "held, the dash never hands the body back";
    EXPECT_TRUE(d->end);
    EXPECT_FALSE(player()->jambe_1->enabled());
    EXPECT_EQ(player()->stunBras, 50);
    d->onRelease();
    EXPECT_EQ(stepsUntilIdle(*d, 2), 1) << "released, the body is given back in the next step";
    EXPECT_TRUE(player()->jambe_1->enabled());
    EXPECT_TRUE(player()->corpsScript1->enabled());
}

// A stun ends the dash within one step, but by another way out than the recovery: Combat is
// cleared while legs and balance stay off.
TEST_F(Dash, AStunLeavesTheBodyLimpForTheStunHandling) {
    loadDuel(30);
    dashPlayer* d = dash();
    player()->direction = {1, 0};
    d->onPress();
    d->onRelease();
    world->runSteps(3);
    playerLife()->StunActivate(1);
    EXPECT_EQ(stepsUntilIdle(*d, 1), 1);
    EXPECT_FALSE(player()->Combat);
    EXPECT_FALSE(player()->jambe_1->enabled()) << "no leg or balance comes back on a stunned body";
    EXPECT_FALSE(player()->corpsScript1->enabled());
}

TEST_F(Dash, AStunInTheStepWhereTheRecoveryEndsStillLeavesTheBodyLimp) {
    loadDuel(30);
    const int attack = dash()->DataPunch->AttackTime, recovery = dash()->DataPunch->RecoveryTime;
    // The strike's end step and the recovery's last step: either would give the body back.
    for (int at : {attack, attack + recovery - 2}) {
        SCOPED_TRACE(at);
        // Each pass needs a fresh duel, because the stun leaves the fighter limp; the dash is
        // fetched again from the new scene.
        loadDuel(30);
        dashPlayer* d = dash();
        player()->direction = {1, 0};
        d->onPress();
        d->onRelease();
        // Stops one step short, so the stun is already set when the step that would return the
        // body runs. The stun has to win there, or a stunned fighter would stand up.
        world->runSteps(at - 1);
        ASSERT_TRUE(d->enabled());
        playerLife()->StunActivate(1);
        EXPECT_EQ(stepsUntilIdle(*d, 1), 1);
        EXPECT_EQ(player()->stunBras, 50);
        EXPECT_FALSE(player()->corpsScript1->enabled() || player()->corpsScript2->enabled());
        EXPECT_FALSE(player()->jambe_1->enabled() || player()->jambe_2->enabled());
        EXPECT_FALSE(player()->piedScript1->enabled() || player()->piedScript2->enabled());
    }
}

TEST_F(Dash, TheShippedGameCarriesTheDashOnItsOwnButton) {
    // Set before the load, so the scene is built with this level.
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(1);
    auto* d = world->findObjectOfType<dashPlayer>(true);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->DataPunch && d->playMove && d->combatcont) << "its references are set in the scene";
    ASSERT_NE(world->find("DashButton"), nullptr);
    d->playMove->direction = {1, 0};
    d->onPress();
    d->onRelease();
    EXPECT_TRUE(d->enabled());
    // Above 0 means that the dash ended by itself within 100 steps; -1 would mean it was still
    // running.
    EXPECT_GT(stepsUntilIdle(*d, 100), 0);
    EXPECT_FALSE(d->playMove->Combat);
}

}  // namespace
}  // namespace combat_test
