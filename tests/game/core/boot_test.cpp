/*
 * Runs a game world from its boot scene through the menu into a level, then covers two failures at
 * the edges: a menu scene that is not there and a sound list naming an unknown clip. Scene changes
 * are requested first and take effect while the world runs, so each request is followed by a short
 * run before the scene name is checked. The first GameInstance must survive every change of scene
 * along the way.
 */
#include <string>

#include "engine/input/input.h"
#include "game/core/list_sounds.h"
#include "game/core/settings_keys.h"
#include "game/core/start_game.h"
#include "game/shell/menu_manager.h"
#include "tests/game/core/core_fixture.h"

using knockabout::GameInstance;

namespace core_test {
namespace {

class BootTest : public CoreWorld {};

TEST_F(BootTest, BootOpensTheMenuThenTheMenuPlaysTheChosenLevel) {
    knockabout::settings::store().setInt(knockabout::keys::level, 17);
    world = testing_support::gameWorld();
    world->loadScene("scene/boot");
    GameInstance* first = GameInstance::instance(*world);
    ASSERT_NE(first, nullptr);
    world->runSeconds(0.1f);
    EXPECT_EQ(world->sceneName(), "scene/menu");
    EXPECT_EQ(GameInstance::instance(*world), first) << "the menu's copy gives way to the boot's instance";
    EXPECT_EQ(world->findObjectsOfType<GameInstance>(true).size(), 1u);

    // Level index 17 is button 8 of section 2.
    auto* menu = world->find("Menu")->getComponent<knockabout::MenuManager>();
    menu->StoryMode();
    menu->ChangeSection(1);
    menu->ChoseLevel(8);
    world->runSeconds(0.1f);
    ASSERT_EQ(world->sceneName(), "scene/game");
    EXPECT_EQ(GameInstance::instance(*world), first);
    ASSERT_NE(knockabout::GameManage::instance(*world), nullptr);
    world->runSeconds(1);  // the loader places the enemies one per 0.02 s
    // The manager counts from 1 and levelData from 0, so button 8 of the second section gives 18
    // here and 17 below.
    EXPECT_EQ(knockabout::GameManage::instance(*world)->level, 18);
    EXPECT_EQ(GameInstance::levelData(*world), 17);
    EXPECT_TRUE(knockabout::GameManage::instance(*world)->COUNT_ENEMY_READY);
}

TEST_F(BootTest, AMenuThatCannotLoadLeavesTheBootSceneQuietly) {
    loadScene("scene/boot", eng::Json::parse(R"([{"name": "Boot", "components": [
        {"type": "startGame", "adressableSceneMenu": "scene/missing"}]}])"));
    auto* boot = world->find("Boot")->getComponent<knockabout::startGame>();
    // The load has already begun when the scene is in; its failure only shows once the world runs,
    // so the capture starts in between.
    ASSERT_NE(boot->handle, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(world->runSeconds(0.1f));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(world->sceneName(), "scene/boot");
    EXPECT_TRUE(boot->handle->done);
    EXPECT_FALSE(boot->handle->ok());
    EXPECT_NE(err.find("scene/missing"), std::string::npos);
}

TEST_F(BootTest, ASoundBagDrawsEveryClipAndRejectsAnUnknownOne) {
    auto tone = [](double freq) {
        return eng::Json{{"layers", {{{"wave", "sine"}, {"start", 0}, {"duration", 0.01}, {"freq", freq}}}}};
    };
    world->assets().add("sound/a", tone(440));
    world->assets().add("sound/b", tone(220));
    world->assets().add("sounds/hits", eng::Json::parse(R"({"AllSounds": ["sound/a", "sound/b"]})"));
    world->assets().add("sounds/bad", eng::Json::parse(R"({"AllSounds": ["sound/a", "sound/nope"]})"));
    world->assets().add("sounds/none", eng::Json::parse(R"({"AllSounds": []})"));
    const auto* bag = world->assets().load<knockabout::ListSounds>("sounds/hits");
    // Picks are told apart by address, which relies on the bag and this load sharing one clip
    // object.
    const eng::AudioClip* a = world->assets().load<eng::AudioClip>("sound/a");
    int seen[2] = {0, 0};
    for (int i = 0; i < 200; ++i) ++seen[bag->pick(world->random) == a ? 0 : 1];
    // An even draw gives about 100 of 200 to each clip with a deviation near 7, so 60 leaves ample
    // room for chance.
    EXPECT_GT(seen[0], 60);
    EXPECT_GT(seen[1], 60);
    EXPECT_EQ(world->assets().load<knockabout::ListSounds>("sounds/none")->pick(world->random), nullptr);
    try {
        // The bad name must fail at load, before anything is picked.
        world->assets().load<knockabout::ListSounds>("sounds/bad");
        ADD_FAILURE() << "an unknown clip must be rejected";
    } catch (const eng::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("sound/nope"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace core_test
