// The sword-duel scenario as the headless run plays it: scripted strikes at one standing enemy; the
// duel of each power; and the hold duels, whose button stays down for the charged strike, the
// somersault, the full-charge launch or the grab and throw.
#include <string>

#include "tests/fixtures/test_world.h"

#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

TEST_F(CombatWorld, SwordDuelKillsTheEnemyWithinThirtySeconds) {
    world->loadScene("scenario/sword-duel");
    world->runSeconds(30);
    const eng::Json r = world->report();
    ASSERT_TRUE(r.contains("hits") && r.contains("enemiesAlive")) << r.dump();
    EXPECT_GE(r["hits"].get<int>(), 3) << r.dump();
    EXPECT_EQ(r["enemiesAlive"].get<int>(), 0) << r.dump();
    EXPECT_FALSE(enemy()->entier) << "the killing blow cuts a limb";
    EXPECT_GT(playerLife()->MaxHp, 0);
}

class PowerDuel : public CombatWorld, public ::testing::WithParamInterface<int> {};

TEST_P(PowerDuel, KillsTheEnemyWithinThirtySecondsSpendingStamina) {
    const std::string scene = "scenario/duel-" + std::to_string(GetParam());
    world->loadScene(scene);
    world->runSeconds(30);
    const eng::Json r = world->report();
    ASSERT_TRUE(r.contains("hits") && r.contains("enemiesAlive") && r.contains("staminaMin")) << r.dump();
    EXPECT_EQ(r["enemiesAlive"].get<int>(), 0) << scene << ": " << r.dump();
    // The weapon's own costs are floored; the press's 0.01 is not, so the bar may still run dry.
    EXPECT_LT(r["staminaMin"].get<float>(), 0.9f) << "the weapon spends stamina: " << r.dump();
    EXPECT_GE(r["staminaMin"].get<float>(), 0.0f);
    EXPECT_GT(playerLife()->MaxHp, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, PowerDuel, ::testing::Values(1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));

struct Hold {
    int power;
    uint64_t seed;
};

class HoldDuel : public ::testing::TestWithParam<Hold> {};

TEST_P(HoldDuel, KillsTheEnemyWithTheMovesThatNeedTheButtonHeld) {
    const Hold& h = GetParam();
    const std::string power = std::to_string(h.power);
    auto held = testing_support::gameWorld(h.seed);
    held->loadScene("scenario/duel-" + power + "-hold");
    held->runSeconds(30);
    const eng::Json r = held->report();
    ASSERT_TRUE(r.contains("charged") && r.contains("enemiesAlive")) << r.dump();
    EXPECT_EQ(r["enemiesAlive"].get<int>(), 0) << r.dump();
    EXPECT_GE(r["charged"].get<int>(), 1) << r.dump();
    // The kick boots' throws make the thrown body a projectile that the ground hurts when it lands.
    if (h.power == 1) {
        EXPECT_GT(r["thrownHurt"].get<float>(), 0) << r.dump();
    }
    // The same duel with taps runs none of them: the count is the hold's.
    auto tapped = testing_support::gameWorld(h.seed);
    tapped->loadScene("scenario/duel-" + power);
    tapped->runSeconds(30);
    EXPECT_EQ(tapped->report()["charged"].get<int>(), 0) << tapped->report().dump();
}

INSTANTIATE_TEST_SUITE_P(ChargingWeapons, HoldDuel,
                         ::testing::Values(Hold{11, 1}, Hold{11, 2}, Hold{11, 3}, Hold{12, 1}, Hold{12, 2},
                                           Hold{12, 3}, Hold{4, 1}, Hold{4, 2}, Hold{4, 3}, Hold{1, 1},
                                           Hold{1, 2}, Hold{1, 3}));

}  // namespace
}  // namespace combat_test
