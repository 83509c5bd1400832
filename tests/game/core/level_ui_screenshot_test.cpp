// The level's interface as the game's renderer draws it: the pause button over the running level,
// the pause page with its options over the frozen one.
#include <cstdlib>
#include <string>

#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "tests/engine/render/render_support.h"
#include "tests/fixtures/game_test.h"

namespace {

class LevelUiShot : public testing_support::GameTest {
protected:
    std::array<uint8_t, 4> at(const eng::Image& img, eng::Vec2 screen) const {
        return img.at(int(screen.x), img.height - 1 - int(screen.y));
    }
    eng::UiBox box(const char* path) const { return world->find(path)->getComponent<eng::UIRect>()->screenRect(); }
    void press(const char* path) {
        for (const eng::UiCall& c : world->find(path)->getComponent<eng::UIButton>()->onClick) c.invoke();
    }
    /// Pixels inside the rect at `path` lighter than 200 in every channel (drawn text).
    int lightPixels(const eng::Image& img, const char* path) const { return lightPixels(img, box(path)); }
    int lightPixels(const eng::Image& img, eng::UiBox b) const {
        int n = 0;
        for (int y = int(b.min.y); y < int(b.max().y); ++y)
            for (int x = int(b.min.x); x < int(b.max().x); ++x) {
                auto p = at(img, {float(x), float(y)});
                n += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return n;
    }
    void keep(const eng::Image& img, const char* name) const {
        // KNOCKABOUT_SHOTS=folder keeps the pictures for a person to look at.
        if (const char* d = std::getenv("KNOCKABOUT_SHOTS")) eng::writePng(std::string(d) + "/" + name, img);
    }
};

TEST_F(LevelUiShot, ThePausePageDrawsOverTheFrozenLevel) {
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(2);
    eng::Image running = render_support::drawToImage(*world, 1280, 720);
    keep(running, "level.png");
    eng::UiBox pause = box("Canvas/PauseButton");
    auto px = at(running, pause.min + eng::Vec2{4, 4});
    EXPECT_GT(px[0], 120) << "the half-transparent pause button over the sky";
    const eng::UiBox knob = box("Canvas/Controls/MoveStick/LeftStick/Knob");
    EXPECT_GT(lightPixels(running, knob), 0) << "the stick is drawn";

    press("Canvas/PauseButton");
    press("Canvas/Options");
    world->runSeconds(0.1f);
    eng::Image paused = render_support::drawToImage(*world, 1280, 720);
    keep(paused, "paused.png");
    EXPECT_GT(lightPixels(paused, "Canvas/PauseMenu/Title"), 300) << "the title";
    for (const char* b : {"Canvas/PauseMenu/Resume", "Canvas/PauseMenu/Restart", "Canvas/PauseMenu/Home", "Canvas/Options",
                          "Canvas/SoundOn", "Canvas/MusicOn", "Canvas/CamDefault", "Canvas/AimIndicator"})
        EXPECT_GT(lightPixels(paused, b), 100) << b << " shows its label";
    // The keys are listed below the buttons, clear of every one of them.
    for (const char* line : {"Canvas/PauseMenu/Keys/Line1", "Canvas/PauseMenu/Keys/Line2", "Canvas/PauseMenu/Keys/Line3"}) {
        EXPECT_GT(lightPixels(paused, line), 100) << line;
        const eng::UiBox l = box(line);
        for (const char* b : {"Canvas/PauseMenu/Home", "Canvas/Options", "Canvas/AimIndicator", "Canvas/CamDefault"}) {
            const eng::UiBox o = box(b);
            EXPECT_TRUE(l.max().y <= o.min.y || l.min.y >= o.max().y || l.max().x <= o.min.x || l.min.x >= o.max().x)
                << line << " overlaps " << b;
        }
        EXPECT_GE(l.min.y, 0) << line << " on screen";
    }
    // The dim page darkens the level behind it.
    eng::Vec2 sky{640, 700};
    auto before = at(running, sky), after = at(paused, sky);
    EXPECT_LT(after[2], before[2] * 0.6f);
    EXPECT_EQ(lightPixels(paused, knob), 0) << "the stick is hidden";
}

// The knocked-out and cleared pages cover the level well enough that the overhead bars (and the
// combo count) under their titles no longer read through them.
TEST_F(LevelUiShot, FullScreenPagesDimTheBarsUnderTheirTitles) {
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(1);
    eng::GameObject* bar = world->find("PlayerBar/Life/Bar");
    ASSERT_NE(bar, nullptr);
    const eng::Vec2 at = bar->transform.position();
    eng::Image before = render_support::drawToImage(*world, 1280, 720);
    const eng::Vec2 s = render_support::viewFor(*world, before).worldToScreen(at);
    // Bright green around the bar: the bar itself, not the white title that may stand there.
    auto green = [&](const eng::Image& img) {
        int n = 0;
        for (int y = int(s.y) - 6; y <= int(s.y) + 6; ++y)
            for (int x = int(s.x) - 40; x <= int(s.x) + 40; ++x) {
                auto px = img.at(x, y);
                n += px[1] > px[0] + 60 && px[1] > px[2] + 60;
            }
        return n;
    };
    ASSERT_GT(green(before), 20) << "the green bar shows while nothing covers it";
    for (const char* page : {"Canvas/ContinuePanel", "Canvas/LevelCleared"}) {
        SCOPED_TRACE(page);
        eng::GameObject* p = nullptr;
        for (eng::GameObject* root : world->roots())
            if (root->name == "Canvas") p = root->find(std::string(page).substr(7));
        ASSERT_NE(p, nullptr);
        p->setActive(true);
        EXPECT_EQ(green(render_support::drawToImage(*world, 1280, 720)), 0);
        p->setActive(false);
    }
}

}  // namespace
