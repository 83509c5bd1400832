// The level scenes' enemy lists and the roster: one slot per kind, in the same order, so that a
// layout's kind index names the same fighter wherever it is placed; every slot a layout uses exists.
#include "game/enemies/roster.h"
#include "game/levels/level_structure.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {
namespace {

class EnemySlots : public testing_support::GameTest {
protected:
    // A list field of every component of one type in an object tree, as the file writes it.
    static void collect(const eng::Json& o, const char* type, const char* field, std::vector<std::string>& out) {
        for (const auto& c : o.value("components", eng::Json::array()))
            if (c.value("type", "") == type)
                for (const auto& a : c.at(field)) out.push_back(a.get<std::string>());
        for (const auto& ch : o.value("children", eng::Json::array())) collect(ch, type, field, out);
    }
    // The Enemys_addres list of the scene's level loader.
    std::vector<std::string> sceneList(const char* scene) {
        std::vector<std::string> out;
        for (const auto& o : world->assets().json(scene).at("objects")) collect(o, "MapGenerator", "Enemys_addres", out);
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

TEST_F(EnemySlots, TheSpawnerMakesEveryKindAtItsRosterSlot) {
    // It copies the template at the slot of a brain picked from the level: any kind may be picked.
    const auto* roster = world->assets().load<knockabout::EnemyRoster>(knockabout::EnemyRoster::address);
    std::vector<std::string> list;
    collect(world->assets().json("template/level/spawner"), "enemyGenerator", "enemies", list);
    ASSERT_EQ(list.size(), roster->PowerUp.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], roster->PowerUp[i].address) << "slot " << i;
}

}  // namespace
}  // namespace levels_test
