// What cannot be played says so on screen and leads back to the menu: a level whose layout the loader
// refuses, and a scene that fails to load once the game runs. In the shipped scenes, headless, then
// in a real window.
#include <fstream>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"
#include "game/shell/menu_manager.h"
#include "game/view/load_notice.h"
#include "tests/fixtures/game_test.h"
#include "tests/fixtures/window_run.h"

namespace view_test {
namespace {

using knockabout::LoadNotice;

class Notice : public testing_support::GameTest {
protected:
    // A message waits outside the scene until a notice shows it, so one left over would appear in
    // the first scene a test loads and make backToMenu refuse.
    void SetUp() override {
        GameTest::SetUp();
        LoadNotice::pending(*world).pendingTitle.clear();
        LoadNotice::pending(*world).pendingDetail.clear();
    }
    // Looked up afresh each time, because every scene has its own notice and a kept pointer would
    // not outlive a change of scene.
    LoadNotice* notice() { return world->findObjectOfType<LoadNotice>(); }
    // Joins the title and the wrapped lines with "|", so a phrase is found only if it lies within
    // one line. A notice must be in the scene, which the tests assert first.
    std::string noticeText() {
        LoadNotice* n = notice();
        std::string all = n && n->title ? n->title->text : "";
        for (auto& l : n->lines) all += "|" + l->text;
        return all;
    }
    // Needs the object and all its parents active; an object that does not exist counts as not
    // shown.
    bool shown(const char* path) {
        eng::GameObject* o = world->find(path);
        return o && o->activeInHierarchy();
    }
    /// A press and release on the notice's button, through the interface as a finger makes them.
    void tapOk() {
        eng::GameObject* ok = notice()->popup->find("Panel/Back");
        ASSERT_TRUE(ok && ok->activeInHierarchy());
        eng::Vec2 p = ok->getComponent<eng::UIRect>()->screenRect().center();
        // Down and up fall in separate frames, so the interface sees a press and then the release
        // that completes the click.
        world->input().fingerDown(0, p);
        world->frame(0.02f);
        world->input().fingerUp(0, p);
        world->frame(0.02f);
    }
    /// The shipped layout of level index 0, changed by `edit`.
    eng::Json shippedLayout() {
        // Read from disk on every call, so one case's edit cannot carry over into the next.
        std::ifstream in(eng::Assets::defaultDir() + "/levels/level_00.json");
        return eng::Json::parse(in);
    }
};

TEST_F(Notice, ARefusedLayoutSaysWhyOnScreenAndItsButtonGoesBackToTheMenu) {
    struct Case {
        const char* fault;
        void (*edit)(eng::Json&);
        const char* said;
    } cases[] = {
        {"an enemy template index past the list", [](eng::Json& l) { l["enemyPos"][0][2] = 99; }, "enemyPos[0].z"},
        {"an outline that crosses itself", [](eng::Json& l) { l["Points"] = eng::Json::parse("[[0, 5, 1]]"); },
         "crosses or touches itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The old world is destroyed before the new one is made, and with it go the scene, the
        // notice and the layout of the previous case.
        world.reset();
        world = testing_support::gameWorld();
        eng::Json layout = shippedLayout();
        c.edit(layout);
        // Takes the place of the shipped layout in this world only, and must be there before the
        // scene loads and asks for it.
        world->assets().add("level/0", layout);
        knockabout::GenLevel::levelOverride(*world) = 0;
        world->loadScene("scene/game");
        world->runSeconds(1);
        ASSERT_NE(notice(), nullptr);
        ASSERT_TRUE(notice()->showing()) << "the bare placeholder ground alone would say nothing";
        const std::string text = noticeText();
        // Index 0 is level 1 to the player, while the file keeps its number: level_00.json.
        EXPECT_NE(text.find("Level 1 cannot be played"), std::string::npos) << text;
        EXPECT_NE(text.find("level_00.json"), std::string::npos) << "the file is named: " << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        // With nothing to play, neither the controls nor the pause button may stay usable behind
        // the notice.
        EXPECT_FALSE(shown("Canvas/Controls"));
        EXPECT_FALSE(shown("Canvas/PauseButton"));

        tapOk();
        // Gives the change of scene time to happen after the button has been let go.
        world->runSeconds(0.5f);
        EXPECT_EQ(world->sceneName(), "scene/menu");
        ASSERT_NE(notice(), nullptr) << "the menu has its notice too";
        // The message is used up by showing it once; kept, it would pop up again in the menu.
        EXPECT_FALSE(notice()->showing()) << "nothing more to say in the menu";
    }
}

TEST_F(Notice, ASceneThatFailsToLoadLaterComesBackToTheMenuWithItsMessage) {
    world->loadScene("scene/boot");
    world->runSeconds(0.5f);
    ASSERT_EQ(world->sceneName(), "scene/menu");
    // The file reads, its build fails: the menu is torn down before the failure shows.
    world->assets().add("scene/game", eng::Json::parse(
        R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchComponent"}]}]})"));
    // Goes the player's way, from the menu's level choice, so the failure comes from a load in the
    // running game and not from a direct call here.
    world->findObjectOfType<knockabout::MenuManager>()->ChoseLevel(1);
    world->runSeconds(0.1f);
    // Taking the failure also clears it, so a caller asking every frame acts on it once; the
    // second call below gets an empty address.
    eng::World::SceneFailure failed = world->takeSceneFailure();
    ASSERT_EQ(failed.address, "scene/game");
    EXPECT_EQ(world->findObjectOfType<knockabout::MenuManager>(), nullptr) << "a black screen, before the mend";
    EXPECT_TRUE(world->takeSceneFailure().address.empty()) << "taken once";

    // Stores the message and starts the way to the menu; the notice there shows it once that scene
    // is up, hence the half second before looking.
    ASSERT_TRUE(LoadNotice::backToMenu(*world, failed.address, failed.error));
    world->runSeconds(0.5f);
    ASSERT_EQ(world->sceneName(), "scene/menu");
    ASSERT_TRUE(notice() && notice()->showing());
    const std::string text = noticeText();
    EXPECT_NE(text.find("could not be loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("NoSuchComponent"), std::string::npos) << text;

    // Return is the notice's button; the title page is there again behind it.
    world->input().keyEvent(eng::key::Return, true);
    world->frame(0.02f);
    world->input().keyEvent(eng::key::Return, false);
    world->frame(0.02f);
    EXPECT_FALSE(notice()->showing());
    EXPECT_TRUE(shown("Canvas/StoryButton"));
}

TEST_F(Notice, TheWayBackIsNotTakenWhenItCannotHelp) {
    world->loadScene("scene/boot");
    world->runSeconds(0.5f);
    // False means that no way back was started, and the caller has to deal with the failure
    // itself.
    EXPECT_FALSE(LoadNotice::backToMenu(*world, "scene/boot", "the start scene itself")) << "it would fail again";
    // A second failure before the first message was shown: the way back fails too.
    ASSERT_TRUE(LoadNotice::backToMenu(*world, "scene/game", "first"));
    EXPECT_FALSE(LoadNotice::backToMenu(*world, "scene/menu", "second"));
}

// wrap takes the longest line and the largest number of lines. In the second case
// "levels/level_00.json:" has 21 characters against 16, so it breaks after the slash;
// "enemyPos[0].z: bad" has 18 and is on the last line, so it is cut to 13 characters plus three
// dots, 16 in all. A word with no break is split at the limit, and an empty text gives no lines.
TEST_F(Notice, LongDetailsWrapAtSpacesAndSlashesAndEndWithDotsWhenTheyDoNotFit) {
    struct Case {
        std::string text;
        size_t chars, count;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", 10, 3, {"short"}},
        {"levels/level_00.json: enemyPos[0].z: bad", 16, 3, {"levels/", "level_00.json:", "enemyPos[0].z..."}},
        {"aaaa bbbb cccc dddd eeee", 10, 2, {"aaaa bbbb", "cccc dd..."}},
        {"abcdefghijklmnop", 6, 3, {"abcdef", "ghijkl", "mnop"}},
        {"", 10, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadNotice::wrap(c.text, c.chars, c.count), c.lines);
    }
}

// In a real window, with the shipped assets but for the broken file.
class WindowNotice : public Notice {
protected:
    void SetUp() override {
        Notice::SetUp();
        // Comes after the base set-up, which the fixture needs in any case; a skip here keeps the
        // test's body from running.
        if (std::string why = testing_support::windowRunUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
};

TEST_F(WindowNotice, ABrokenGameSceneAndARefusedLevelShowTheirMessageAndTheMenuComesBack) {
    // This world only tells where the menu's buttons are; the game under test runs as a program of
    // its own, so a missing object is caught here before a click goes astray.
    world->loadScene("scene/menu");
    world->runSteps(2);
    auto centre = [&](const char* path) {
        eng::GameObject* o = testing_support::objectAt(*world, path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<eng::UIRect>()->screenRect().center() : eng::Vec2{};
    };
    {
        // Holds just the replaced file, over the shipped assets. Each part has its own overlay and
        // its own data folder, so nothing saved by the first run reaches the second.
        testing_support::AssetOverlay assets(dir / "broken-scene");
        assets.put("scene/game", R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchComponent"}]}]})");
        testing_support::WindowRun game({}, dir / "data1", assets.dir());
        ASSERT_TRUE(game.hasWindow()) << (game.running() ? "no window yet: " : "ended: ") << game.log();
        ASSERT_TRUE(game.waitForLog("menu ready", 30)) << game.log();
        game.click(centre("Canvas/StoryButton"));
        game.click(centre("Canvas/LevelPannel/Level1"));
        EXPECT_TRUE(game.waitForLog("notice: This part of the game could not be loaded", 15)) << game.log();
        // Asks for the second "menu ready": the first is already in the log from the start and
        // would pass at once.
        EXPECT_TRUE(game.waitForLog("menu ready", 15, 2)) << "the menu came back: " << game.log();
        EXPECT_TRUE(game.running());
    }
    {
        eng::Json layout = shippedLayout();
        layout["enemyPos"][0][2] = 99;
        testing_support::AssetOverlay assets(dir / "refused-level");
        assets.put("level/0", layout.dump());
        // Starts straight in the level, so the menu has not been ready yet in this run, and its
        // first "menu ready" is the one that Return brings about.
        testing_support::WindowRun game({"--scene", "scene/game", "--level", "0"}, dir / "data2", assets.dir());
        ASSERT_TRUE(game.hasWindow()) << (game.running() ? "no window yet: " : "ended: ") << game.log();
        EXPECT_TRUE(game.waitForLog("notice: Level 1 cannot be played", 30)) << game.log();
        game.key("Return");
        EXPECT_TRUE(game.waitForLog("menu ready", 15)) << "OK goes back to the menu: " << game.log();
        EXPECT_TRUE(game.running());
    }
}

}  // namespace
}  // namespace view_test
