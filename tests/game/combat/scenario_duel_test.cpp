// The sword-duel scenario as the headless run plays it: scripted strikes at one standing enemy.
#include <string>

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

}  // namespace
}  // namespace combat_test
