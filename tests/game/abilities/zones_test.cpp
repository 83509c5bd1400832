// Growing damage zones on real fighters: the growth, one hit per fighter, the fading damage, the
// sides each zone touches and the conversion to the player's side.
#include <cmath>

#include "game/abilities/zones.h"
#include "tests/game/combat/combat_fixture.h"

namespace zones_test {
namespace {

using knockabout::GrowingZone;

// Each test loads a duel, sets off one zone template and steps the world, then reads the zone's
// size, damage and touched count or the life, side and layer of the fighters. The zone's place
// selects what is tested: at {40, 20} it is far from both fighters and only its own values change,
// while at {1.5, 1} it lies between them and grows over both. Field values set after the helper
// returns still count from the first step, because nothing runs until `runSteps`.
class Zones : public combat_test::CombatWorld {
protected:
    /// The player at 0 and the enemy at `enemyX`, a zone of `address` gone off at `at`.
    template <class Z>
    Z* zoneAt(const char* address, eng::Vec2 at, float enemyX = 3) {
        loadDuel(enemyX);
        eng::GameObject* o = world->instantiate(address, at);
        Z* z = o->getComponent<Z>();
        o->setActive(true);
        return z;
    }
};

TEST_F(Zones, GrowTowardTheirSizeByATenthOfWhatIsLeft) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20});
    const float max = z->MaxSize;
    world->runSteps(10);
    // Growth from 0 by a tenth of the remainder leaves 0.9 of it each update: the size is 0.1,
    // then 0.19, then 0.271 of the maximum.
    EXPECT_NEAR(z->Size, max * (1 - std::pow(0.9f, 10.0f)), 1e-3f) << "65 % after 10 updates";
    EXPECT_NEAR(z->cc->radius, z->Size, 1e-6f);
    world->runSteps(10);
    EXPECT_NEAR(z->Size, max * (1 - std::pow(0.9f, 20.0f)), 1e-3f) << "88 % after 20";
}

TEST_F(Zones, AnExplosionHitsEachFighterOnceWithItsFadedDamageAndSparesThePlayersSide) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {1.5f, 1}, 3);
    // Sets the starting damage to a known 10, so the strict upper bound below fails if the zone
    // hits before any fading.
    z->Damage = z->MaxDam = 10;
    world->runSteps(40);
    const float lost = enemy()->MAXHPt - enemy()->MaxHp;
    EXPECT_GT(lost, 0) << "the enemy was reached";
    EXPECT_LT(lost, 10) << "by the damage left after the zone's first updates";
    EXPECT_EQ(z->touchedCount(), 1u) << "its limbs entered one after another, one hit";
    EXPECT_TRUE(enemy()->stun);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, playerLife()->MAXHPt) << "no noPlayer: the player is spared";
}

TEST_F(Zones, AnExplosionsFadedDamageNeverHeals) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20});
    // Small enough to be used up within the five steps; a fade that ran on below zero would turn a
    // later hit into a gain of life.
    z->Damage = 2.5f;
    world->runSteps(5);
    EXPECT_FLOAT_EQ(z->Damage, 0);
}

TEST_F(Zones, AttractionBringsAnEnemyOverToThePlayersSide) {
    zoneAt<knockabout::explosionAttrac>("template/zone/attract", {1.5f, 1}, 3);
    // Makes sure the change of side seen later comes from the zone and not from the template.
    ASSERT_FALSE(enemy()->Ally);
    world->runSteps(30);
    EXPECT_TRUE(enemy()->Ally) << "it fights for the player now";
    EXPECT_EQ(enemyBody("Chest")->gameObject().layer(), 9);
    EXPECT_TRUE(playerLife()->Ally);
    EXPECT_EQ(player()->rb2->gameObject().layer(), 9) << "the player itself is unchanged";
}

TEST_F(Zones, ABlastHurtsTheEnemySideOnly) {
    zoneAt<knockabout::explosionBlast>("template/zone/blast", {1.5f, 1}, 3);
    world->runSteps(30);
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, playerLife()->MAXHPt);
}

TEST_F(Zones, TwoFightersReachedInTheSameStepAreBothHit) {
    loadDuel(3);
    auto* second =
        world->instantiate("template/fighter/enemy", {-3, 0})->getComponent<knockabout::UnitLife>();
    world->runSteps(5);
    eng::GameObject* o = world->instantiate("template/zone/explosion", {0, 1});
    auto* z = o->getComponent<knockabout::explosion>();
    // Set before the zone is switched on, so it never runs with the template's values. The
    // fighters stand 3 to either side of it; by the growth rule the radius is 2.75 after four
    // updates and 3.28 after five, so both are reached together. The player stands inside as well,
    // yet the count stays at two.
    z->noPlayer = false;
    z->MaxSize = 8;
    o->setActive(true);
    world->runSteps(40);
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_LT(second->MaxHp, second->MAXHPt);
    EXPECT_EQ(z->touchedCount(), 2u);
    o->setActive(false);
    EXPECT_EQ(z->touchedCount(), 0u) << "a disabled zone forgets whom it touched";
}

}  // namespace
}  // namespace zones_test
