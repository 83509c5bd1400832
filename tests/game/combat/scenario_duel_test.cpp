// The sword-duel scenario as the headless run plays it: scripted strikes at one standing enemy.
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

}  // namespace
}  // namespace combat_test
