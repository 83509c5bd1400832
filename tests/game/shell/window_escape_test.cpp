// Escape in a real window, on every page a player meets: the game goes on running. The buttons are
// clicked where the shipped menu scene puts them (read from the same scene loaded here).
#include <string>

#include "engine/ui/canvas.h"
#include "game/shell/menu_manager.h"
#include "tests/fixtures/game_test.h"
#include "tests/fixtures/window_run.h"

namespace {

using testing_support::WindowRun;

class WindowEscape : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (std::string why = testing_support::windowRunUnavailable(); !why.empty()) GTEST_SKIP() << why;
        world->loadScene("scene/menu");
        world->runSteps(2);
    }
    /// The middle of a menu button on the screen.
    eng::Vec2 centre(const std::string& path) {
        eng::GameObject* o = testing_support::objectAt(*world, path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<eng::UIRect>()->screenRect().center() : eng::Vec2{};
    }
};

TEST_F(WindowEscape, EscapeOnEveryMenuPageAndInALevelNeverEndsTheGame) {
    WindowRun game({}, dir / "data");
    ASSERT_TRUE(game.hasWindow()) << (game.running() ? "no window yet: " : "ended: ") << game.log();
    ASSERT_TRUE(game.waitForLog("menu ready", 30)) << game.log();

    game.key("Escape");
    EXPECT_TRUE(game.running()) << "Escape on the title page";

    // Each page is opened by its button and closed by Escape, back on the title page.
    const struct {
        const char* page;
        std::vector<const char*> buttons;
    } pages[] = {{"level page", {"Canvas/StoryButton"}},
                 {"arcade page", {"Canvas/ArcadeButton"}},
                 {"options page", {"Canvas/OptionButton"}},
                 {"layout editor", {"Canvas/OptionButton", "Canvas/Control/Layout"}}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        for (const char* b : p.buttons) game.click(centre(b));
        game.key("Escape");
        EXPECT_TRUE(game.running()) << game.log();
    }
    EXPECT_EQ(game.logCount("options closed"), 1) << "the key reached the game: Escape closed the options page";

    game.click(centre("Canvas/StoryButton"));
    game.click(centre("Canvas/LevelPannel/Level1"));
    ASSERT_TRUE(game.waitForLog("built:", 30)) << game.log();
    WindowRun::sleep(3.5);  // the fade at the level's start
    // A blow's slow motion may be on: then a press only brings back full speed, and the next pauses.
    for (int i = 0; i < 3 && !game.waitForLog("level paused", 0.5); ++i) {
        game.key("Escape");
        EXPECT_TRUE(game.running()) << "Escape in a level";
    }
    ASSERT_TRUE(game.waitForLog("level paused", 8)) << game.log();
    const int resumed = game.logCount("level resumed");
    game.key("Escape");
    EXPECT_TRUE(game.waitForLog("level resumed", 8, resumed + 1)) << game.log();
    EXPECT_TRUE(game.running()) << "Escape on the pause page";
}

TEST_F(WindowEscape, EscapeOnTheKnockedOutScreenNeverEndsTheGame) {
    // The shipped level with a blow that knocks the player out two seconds in.
    testing_support::AssetOverlay assets(dir / "assets");
    assets.put("scenario/knockout", R"({"base": "scene/game", "objects": [{"name": "Knockout",
        "components": [{"type": "ScenarioHurt", "target": "Player", "damage": 1000, "interval": 2}]}]})");
    WindowRun game({"--scene", "scenario/knockout", "--level", "0"}, dir / "data", assets.dir());
    ASSERT_TRUE(game.hasWindow()) << (game.running() ? "no window yet: " : "ended: ") << game.log();
    ASSERT_TRUE(game.waitForLog("player knocked out", 40)) << game.log();
    WindowRun::sleep(0.5);
    // The first press may only end the death's slow motion; the next ones pause and resume.
    for (int i = 0; i < 3; ++i) {
        game.key("Escape");
        EXPECT_TRUE(game.running()) << "Escape " << i + 1 << " on the knocked-out screen";
    }
    EXPECT_GE(game.logCount("level paused"), 1) << game.log();
}

}  // namespace
