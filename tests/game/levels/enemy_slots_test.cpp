// The level scenes' enemy lists and the roster: one slot per kind, in the same order, so that a
// layout's kind index names the same fighter wherever it is placed; every slot a layout uses exists.
#include <functional>

#include "game/enemies/roster.h"
#include "game/levels/level_structure.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {
namespace {

class EnemySlots : public testing_support::GameTest {
protected:
    // The Enemys_addres list of the scene's level loader, as the scene file writes it.
    std::vector<std::string> sceneList(const char* scene) {
        std::vector<std::string> out;
        std::function<void(const eng::Json&)> walk = [&](const eng::Json& o) {
            for (const auto& c : o.value("components", eng::Json::array()))
                if (c.value("type", "") == "MapGenerator")
                    for (const auto& a : c.at("Enemys_addres")) out.push_back(a.get<std::string>());
            for (const auto& ch : o.value("children", eng::Json::array())) walk(ch);
        };
        for (const auto& o : world->assets().json(scene).at("objects")) walk(o);
        return out;
    }
};

TEST_F(EnemySlots, BothLevelScenesListTheRostersNineteenSlotsInItsOrderAndTheLayoutsStayInThem) {
    const auto* roster = world->assets().load<knockabout::EnemyRoster>(knockabout::EnemyRoster::address);
    int top = 0;
    for (int i = 0; i < 90; ++i)
        for (const auto& e : world->assets().load<knockabout::LevelStructure>(eng::cat("level/", i))->enemyPos)
            top = std::max(top, knockabout::indexOf(e.z));
    EXPECT_EQ(top, 18) << "the last section meets the last slot";
    for (const char* scene : {"scene/game", "scene/level"}) {
        SCOPED_TRACE(scene);
        const std::vector<std::string> list = sceneList(scene);
        ASSERT_EQ(list.size(), 19u);
        ASSERT_LE(roster->PowerUp.size(), list.size());
        for (size_t i = 0; i < roster->PowerUp.size(); ++i) {
            // A roster slot still waiting for its kind repeats the first template; the scenes' fillers may differ.
            const bool filler = i > 0 && roster->PowerUp[i].address == roster->PowerUp[0].address;
            if (!filler) {
                EXPECT_EQ(list[i], roster->PowerUp[i].address) << "slot " << i;
            }
        }
    }
}

}  // namespace
}  // namespace levels_test
