// Two games alive at once, each in its own world: every manager, every value they share and every
// reader stays inside its own world, so what happens in one never reaches the other.
#include <vector>

#include "game/combat/combo_system.h"
#include "game/core/ad_manager.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/view/music.h"
#include "tests/fixtures/game_test.h"

namespace core_test {
namespace {

using knockabout::GameInstance;
using knockabout::GameManage;

class TwoWorlds : public testing_support::GameTest {
protected:
    /// Boots `w` as the app does, then opens the shipped game scene at `level`.
    static void play(eng::World& w, int level) {
        w.loadScene("scene/boot");
        w.runSeconds(0.1f);
        knockabout::GenLevel::levelOverride(w) = level;
        w.loadScene("scene/game");
        w.runSeconds(2);
    }
    static bool inWorld(const eng::Component* c, const eng::World& w) { return c && &c->world() == &w; }
};

TEST_F(TwoWorlds, NeitherWorldReachesTheOthersManagersOrState) {
    std::unique_ptr<eng::World> other = testing_support::gameWorld();
    play(*world, 0);
    play(*other, 1);
    struct Side {
        eng::World& w;
        int levelIndex;
    };
    for (const Side& s : {Side{*world, 0}, Side{*other, 1}}) {
        SCOPED_TRACE(s.levelIndex);
        EXPECT_EQ(s.w.findObjectsOfType<GameInstance>(true).size(), 1u)
            << "each world keeps its own first instance";
        EXPECT_TRUE(inWorld(GameInstance::instance(s.w), s.w));
        EXPECT_TRUE(inWorld(knockabout::AdManager::Instance(s.w), s.w));
        EXPECT_TRUE(inWorld(knockabout::InGameSoundManag::instanceMusic(s.w), s.w));
        ASSERT_TRUE(inWorld(GameManage::instance(s.w), s.w));
        EXPECT_EQ(GameInstance::levelData(s.w), s.levelIndex);
        EXPECT_EQ(GameManage::instance(s.w)->level, s.levelIndex + 1)
            << "the level comes from its own world's state";
        ASSERT_TRUE(GameManage::instance(s.w)->COUNT_ENEMY_READY);
        ASSERT_FALSE(GameManage::instance(s.w)->ennemy.empty());
    }
    GameManage& gmA = *GameManage::instance(*world);
    GameManage& gmB = *GameManage::instance(*other);
    auto* comboA = world->findObjectOfType<knockabout::comboSystem>();
    auto* comboB = other->findObjectOfType<knockabout::comboSystem>();
    ASSERT_TRUE(comboA && comboB);
    const int hitsA = comboA->Hits, hitsB = comboB->Hits;

    // A blow on one of B's enemies opens B's combo window only: A steps first and counts nothing.
    knockabout::UnitLife* first = gmB.ennemy.front()->Char.get();
    ASSERT_TRUE(first);
    first->ApplyDamage(1);
    world->runSteps(1);
    other->runSteps(1);
    EXPECT_EQ(comboA->Hits, hitsA);
    EXPECT_EQ(comboB->Hits, hitsB + 1);

    // Every enemy of B dies: B's registry empties and its level ends; A keeps its enemies and plays on.
    const size_t enemiesA = gmA.ennemy.size();
    std::vector<eng::Ref<knockabout::PlayerDirection>> enemiesB = gmB.ennemy;
    for (auto& e : enemiesB)
        if (e && e->Char) e->Char->ApplyDamage(1e6f);
    EXPECT_TRUE(gmB.ennemy.empty());
    EXPECT_TRUE(other->state<knockabout::PlayState>().endLevel);
    EXPECT_FALSE(world->state<knockabout::PlayState>().endLevel);
    world->runSeconds(1);
    other->runSeconds(1);
    EXPECT_TRUE(gmB.cleared);
    EXPECT_FALSE(gmA.cleared);
    EXPECT_EQ(gmA.ennemy.size(), enemiesA);
}

}  // namespace
}  // namespace core_test
