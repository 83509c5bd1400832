// The shipped boss scenarios as the headless run plays them: the scripted player with the default
// sword beats each boss within two minutes in at least two of the seeds 1 to 3.
#include <string>

#include "game/combat/attack_class.h"
#include "game/enemies/boss_bomb.h"
#include "game/enemies/boss_elec.h"
#include "game/enemies/boss_guard.h"
#include "game/fighters/unit_life.h"
#include "tests/fixtures/game_test.h"

namespace enemy_test {
namespace {

class BossScenario : public testing_support::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BossScenario, TheDefaultSwordWinsInTwoSeedsOfThree) {
    const std::string address = std::string("scenario/boss-") + GetParam();
    int wins = 0;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        world = testing_support::gameWorld(seed);
        world->loadScene(address);
        ASSERT_TRUE(world->assets().failures().empty()) << world->assets().failures().front();
        world->runSeconds(120);
        const eng::Json r = world->report();
        ASSERT_TRUE(r.contains("bossAlive") && r.contains("hits")) << r.dump();
        EXPECT_GE(r["hits"].get<int>(), 1) << "seed " << seed << ": the player reaches the boss";
        if (!r["bossAlive"].get<bool>()) ++wins;
    }
    EXPECT_GE(wins, 2) << address;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossScenario, ::testing::Values("electric", "brain", "bomb"),
                         [](const auto& i) { return std::string(i.param); });

class BossTemplate : public testing_support::GameTest, public ::testing::WithParamInterface<const char*> {};

// A stun switches the listed behaviours off before an attack can abort itself, and its end switches
// them all on, which would start every listed attack at once: attacks and add-ons handle stuns alone.
TEST_P(BossTemplate, AStunSwitchesNoAttackNorAddOnOff) {
    eng::GameObject* b = world->instantiate(std::string("template/boss/") + GetParam(), {0, 0});
    auto* life = b->getComponent<knockabout::UnitLife>();
    ASSERT_TRUE(life && life->boss);
    ASSERT_FALSE(life->scriptRemove.empty());
    for (const auto& r : life->scriptRemove) {
        eng::Component* c = r.get();
        ASSERT_TRUE(c);
        EXPECT_FALSE(dynamic_cast<knockabout::ATTACK_CLASS*>(c) || dynamic_cast<knockabout::WeakPoint*>(c) ||
                     dynamic_cast<knockabout::BossAntiStun*>(c) || dynamic_cast<knockabout::bombBoss*>(c) ||
                     dynamic_cast<knockabout::elecHurtBox*>(c))
            << c->gameObject().path();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossTemplate, ::testing::Values("electric", "brain", "bomb"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
}  // namespace enemy_test
