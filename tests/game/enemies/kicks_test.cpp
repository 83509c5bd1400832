// The flying kick on real fighters: the brain starts it in range, the feet strike from the attack
// layer of the kicker's side and come back to the body after a hit, or when the kick's stop comes.
#include "game/enemies/kicks.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::Hit_one;
using knockabout::PlayerDirection;

class FlyingKick : public EnemyWorld {
protected:
    PlayerDirection* kicker(float x, bool ally = false, bool brain = false) {
        PlayerDirection* pd = place("template/enemy/kicker", x, ally);
        world->runSteps(1);
        if (!brain) {
            brainOf(pd)->cancelInvoke("Analyse");
            brainOf(pd)->setEnabled(false);
        }
        return pd;
    }
    PlayerDirection* foe(float x, bool ally = true) {
        PlayerDirection* pd = place("template/fighter/enemy", x, ally);
        world->runSteps(1);
        return pd;
    }
    static Hit_one* kick(PlayerDirection* pd) {
        return pd->gameObject().find("FlyingKick")->getComponent<Hit_one>();
    }
    static int footLayer(PlayerDirection* pd) { return pd->Pied1->gameObject().layer(); }
};

TEST_F(FlyingKick, TheBrainKicksAFoeInRangeAndTheBlowLands) {
    PlayerDirection* k = kicker(0, false, true);
    PlayerDirection* victim = foe(3.5f);
    bool kicked = false;
    for (int i = 0; i < 500 && lifeOf(victim)->MaxHp >= 100; ++i) {
        world->runSteps(1);
        kicked = kicked || kick(k)->enabled();
    }
    EXPECT_TRUE(kicked);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
}

TEST_F(FlyingKick, AHitPutsTheFeetBackOnTheBodyAndLeavesTheKickerBouncingOff) {
    PlayerDirection* k = kicker(0);
    PlayerDirection* victim = foe(3);
    k->direction = {1, 0.1f};
    kick(k)->setEnabled(true);
    world->runSteps(3);
    EXPECT_EQ(footLayer(k), 12) << "an enemy kicks on the enemy attack layer";
    for (int i = 0; i < 40 && kick(k)->enabled(); ++i) world->runSteps(1);
    ASSERT_FALSE(kick(k)->enabled());
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - kick(k)->DataPunch->Damage);
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_EQ(footLayer(k), 10);
    EXPECT_FALSE(k->Combat);
    EXPECT_FALSE(k->Dash);
}

TEST_F(FlyingKick, AMissKeepsTheFeetOnTheAttackLayerUntilTheStopAndAQuickSecondKickIsNotCutShort) {
    PlayerDirection* k = kicker(0);
    k->direction = {1, 0};
    Hit_one* h = kick(k);
    h->setEnabled(true);
    const int A = h->DataPunch->AttackTime;
    world->runSteps(A + 1);
    ASSERT_FALSE(h->enabled());
    EXPECT_EQ(footLayer(k), 12);
    // The second kick starts before the first one's stop (A / 15 s after the first step) is due.
    const int stopStep = int(std::lround(A / 15.0 * 50));
    world->runSteps(stopStep - A - 10);
    h->setEnabled(true);
    world->runSteps(12);
    EXPECT_TRUE(h->enabled());
    EXPECT_EQ(footLayer(k), 12) << "the first kick's stop must not pull the second one's feet back";
    world->runSteps(stopStep + 5);
    EXPECT_EQ(footLayer(k), 10);
}

TEST_F(FlyingKick, AConvertedKickerStrikesFromThePlayerSideAndItsFeetComeBackToItsNewBody) {
    PlayerDirection* k = kicker(0, true);
    PlayerDirection* victim = foe(3, false);
    k->direction = {1, 0.1f};
    kick(k)->setEnabled(true);
    world->runSteps(3);
    EXPECT_EQ(footLayer(k), 11);
    for (int i = 0; i < 40 && kick(k)->enabled(); ++i) world->runSteps(1);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
    EXPECT_EQ(footLayer(k), 9);
}

TEST_F(FlyingKick, AKickerWithoutAbilitySlotsStunsItselfAfterAMiss) {
    PlayerDirection* k = kicker(0);
    k->numAbilities = 0;
    k->direction = {1, 0};
    kick(k)->setEnabled(true);
    world->runSteps(kick(k)->DataPunch->AttackTime + 1);
    EXPECT_FALSE(kick(k)->enabled());
    EXPECT_TRUE(lifeOf(k)->stun);
}

}  // namespace
}  // namespace enemy_test
