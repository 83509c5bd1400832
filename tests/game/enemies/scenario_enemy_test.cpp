// Every one-enemy scenario in the catalog (scenario/enemy-KIND) as the headless run plays it: the
// scripted player with the default sword against that one enemy.
#include <string>

#include "tests/fixtures/game_test.h"

namespace enemy_test {
namespace {

class EnemyScenario : public testing_support::GameTest {};

TEST_F(EnemyScenario, EachKindFightsThePlayerAndReportsHitsAndPlayerLife) {
    int scenarios = 0;
    for (const std::string& address : world->assets().addresses()) {
        if (address.rfind("scenario/enemy-", 0) != 0 || address == "scenario/enemy-room") continue;
        SCOPED_TRACE(address);
        ++scenarios;
        world->loadScene(address);
        world->runSeconds(60);
        const eng::Json r = world->report();
        ASSERT_TRUE(r.contains("hits") && r.contains("playerLife")) << r.dump();
        EXPECT_GE(r["hits"].get<int>(), 1) << "the player reaches the enemy: " << r.dump();
        const float playerLife = r["playerLife"].get<float>();
        EXPECT_TRUE(r["enemiesAlive"].get<int>() == 0 || playerLife <= 0) << "a minute settles the fight: " << r.dump();
    }
    EXPECT_GE(scenarios, 1);
}

}  // namespace
}  // namespace enemy_test
