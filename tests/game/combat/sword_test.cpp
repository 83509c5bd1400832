// The default sword's timeline in steps, its two-stroke combo, blows and parries.
#include "game/fighters/tags.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::slicePl;

// Plays the sword through the controller, where pressing button 2 starts a slash and each world
// step advances it. slash() runs one to its end and counts the steps, while touchOnceLive() brings
// a running slash to PrepTime and hands it a contact that the following step resolves. The enemy
// is loaded at 30 so that blows come from these calls and not from the swing itself. The clash
// test instead puts a real weapon body in the blade's way.
class Sword : public CombatWorld {
protected:
    /// Runs one slash to its end, recording in which steps (from 1) the blade's hit box was on.
    int slash(std::vector<int>* hitboxSteps = nullptr) {
        slicePl& s = *sword();
        player()->direction = {1, 0};
        cc()->onPress(2);
        EXPECT_TRUE(s.enabled());
        for (int step = 1; step < 200; ++step) {
            world->runSteps(1);
            // Read before the check for the end, so the slash's final step is recorded too if the
            // hit box is still on.
            if (hitboxSteps && s.hitBox->enabled()) hitboxSteps->push_back(step);
            if (!s.enabled()) return step;
        }
        // Reached when the slash is still enabled after 199 steps; -1 matches no expected length.
        return -1;
    }
    /// Makes the running slash touch the enemy's chest once its blade is live.
    void touchOnceLive() {
        slicePl& s = *sword();
        while (s.time < s.DataPunch->PrepTime) world->runSteps(1);
        // The contact is still pending on return: the caller must run one more step before reading
        // health or stamina.
        s.contactEnnemy(enemy(), *enemyBody("Chest"));
    }
};

TEST_F(Sword, ASlashThatTouchesNothingEndsAtAttackPlusRecoveryMinusTwo) {
    loadDuel(30);
    const knockabout::Punch& p = *sword()->DataPunch;
    std::vector<int> on;
    // An AttackTime of 12 and a RecoveryTime of 6, for example, would end the slash in step 16.
    EXPECT_EQ(slash(&on), p.AttackTime + p.RecoveryTime - 2);
    ASSERT_FALSE(on.empty());
    // Only the first and last recorded steps are compared, so a gap in the middle would go
    // unnoticed.
    EXPECT_EQ(on.front(), p.HitboxTime) << "the blade's hit box comes on at HitboxTime";
    EXPECT_EQ(on.back(), p.AttackTime - 1) << "and goes off in the AttackTime step";
    EXPECT_EQ(sword()->numAbility, 0) << "a first stroke that touched nothing stays the first stroke";
    EXPECT_EQ(cc()->swordAbNum, 0);
}

TEST_F(Sword, AFirstStrokeThatTouchesMakesTheNextSlashTheSecondStroke) {
    loadDuel(30);
    slicePl& s = *sword();
    player()->direction = {1, 0};
    cc()->onPress(2);
    touchOnceLive();
    while (s.enabled()) world->runSteps(1);
    EXPECT_EQ(s.numAbility, 1);
    // The stroke index is held by both the sword and the controller, and the two must agree after
    // every slash.
    EXPECT_EQ(cc()->swordAbNum, 1);
    EXPECT_EQ(s.swordSp->color, slicePl::strokeColors[1]) << "the blade shows the next stroke";

    // The second stroke deals half as much again, then the combo starts over.
    const float before = enemy()->MaxHp;
    cc()->onPress(2);
    touchOnceLive();
    // This step resolves the contact, so the health lost since before the press is the second
    // stroke's damage alone.
    world->runSteps(1);
    const float secondStroke = before - enemy()->MaxHp;
    while (s.enabled()) world->runSteps(1);
    EXPECT_EQ(s.numAbility, 0);
    EXPECT_EQ(cc()->swordAbNum, 0);
    EXPECT_EQ(s.swordSp->color, slicePl::strokeColors[0]);
    // The check is a floor of one plain Damage, not the exact product with the raised multiplier.
    EXPECT_GE(secondStroke, s.DataPunch->Damage) << "stroke 1 adds 0.5 to the multiplier";
}

TEST_F(Sword, AFirstBlowShakesRefillsStaminaAndARepeatBlowDealsAThird) {
    loadDuel(30);
    slicePl& s = *sword();
    // Starting low leaves room for the refill to show: press and blow together must bring 0.3 to
    // 0.5.
    cc()->stam = 0.3f;
    player()->direction = {1, 0};
    cc()->onPress(2);
    touchOnceLive();
    world->runSteps(1);
    EXPECT_TRUE(s.SlashOne);
    EXPECT_NEAR(cc()->stam, 0.5f, 1e-5f);
    const float afterFirst = enemy()->MaxHp;
    // Clears the stun left by the first blow so that it plays no part in the second reading.
    enemy()->RemoveStun();
    // The head is struck after the chest, yet it counts as a repeat because it belongs to the same
    // fighter in the same slash. A Damage of 30 would take off 10 here.
    s.contactEnnemy(enemy(), *enemyBody("Head"));
    world->runSteps(1);
    EXPECT_NEAR(afterFirst - enemy()->MaxHp, s.DataPunch->Damage / 3, 1e-3f);
}

TEST_F(Sword, AWeaponClashThrowsItsOwnerBack) {
    loadDuel(30);
    // An enemy weapon standing where the blade swings.
    eng::GameObject* w = world->build(eng::Json::parse(R"({"name": "EnemyBlade", "tag": "Weapon", "layer": 12,
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "mass": 2}, {"type": "BoxCollider2D", "size": [0.3, 2.4]}]})"),
                                      "test weapon");
    w->transform.setPosition(player()->rb->position() + eng::Vec2{0.9f, -0.5f});
    slicePl& s = *sword();
    player()->direction = {1, 0};
    cc()->onPress(2);
    bool parried = false;
    eng::Vec2 thrown;
    while (s.enabled() && !parried) {
        world->runSteps(1);
        // An arm stun above 1000 is taken as the sign of a parry. The velocity is read in that
        // same step, before later steps can change the throw.
        if (player()->stunBras > 1000) {
            parried = true;
            thrown = player()->rb2->velocity();
        }
    }
    ASSERT_TRUE(parried) << "the blade should have met the weapon";
    EXPECT_FALSE(s.Slash) << "a parry kills the swing";
    EXPECT_LT(thrown.x, 0) << "thrown back, away from the weapon in front";
    EXPECT_GT(thrown.y, 10) << "and up";
    EXPECT_EQ(enemy()->MaxHp, enemy()->MAXHPt);
}

TEST_F(Sword, AUnitMassWeaponIsNotParried) {
    loadDuel(30);
    slicePl& s = *sword();
    player()->direction = {1, 0};
    cc()->onPress(2);
    while (s.time < 6) world->runSteps(1);
    eng::GameObject* w = world->createObject("Stick");
    w->tag = knockabout::tags::Weapon;
    auto* rb = w->addComponent<eng::Rigidbody2D>();
    rb->setMass(1);
    // No step is run before the checks, so the weapon must be turned down in the call itself,
    // neither noted as a clash nor as a body hit. Its mass of 1 is what differs from the blade of
    // mass 2 that is parried above.
    s.contactEnnemy(nullptr, *rb);
    EXPECT_FALSE(s.hitArme);
    EXPECT_FALSE(s.SliceBodyv);
}

}  // namespace
}  // namespace combat_test
