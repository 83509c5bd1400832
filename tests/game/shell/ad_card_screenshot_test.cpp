// The desktop interstitial drawn by the game's renderer over the shipped game scene: the whole
// picture is the card, with its title and its close control.
#include <string>

#include "engine/ui/canvas.h"
#include "game/core/ad_manager.h"
#include "game/shell/menu_manager.h"
#include "tests/engine/render/render_support.h"
#include "tests/fixtures/game_test.h"

namespace {

class AdCardShot : public testing_support::GameTest {};

// Image pixels (origin top-left) of a screen point (origin bottom-left) in a 1280 x 720 picture.
std::array<uint8_t, 4> at(const eng::Image& img, eng::Vec2 screen) {
    return img.at(int(screen.x), img.height - 1 - int(screen.y));
}

::testing::AssertionResult near(std::array<uint8_t, 4> px, eng::Color c) {
    const float want[3] = {c.r * 255, c.g * 255, c.b * 255};
    for (int k = 0; k < 3; ++k)
        if (std::abs(px[k] - want[k]) > 3)
            return ::testing::AssertionFailure() << render_support::hex(render_support::colorOf(px)) << ", expected "
                                                 << render_support::hex(c);
    return ::testing::AssertionSuccess();
}

TEST_F(AdCardShot, TheInterstitialCoversTheGameWithItsTitleAndCloseControl) {
    world->loadScene("scene/boot");
    world->runSeconds(0.5f);
    world->findObjectOfType<knockabout::MenuManager>()->ChoseLevel(1);
    world->runSeconds(2.7f);
    ASSERT_EQ(world->sceneName(), "scene/game");
    knockabout::AdManager* ads = knockabout::AdManager::Instance(*world);
    ads->LoadInterstitial();
    world->runSeconds(2.1f);
    knockabout::AdManager::showWhenLoaded(*world);
    world->runSeconds(0.04f);
    ASSERT_TRUE(ads->provider()->showing());

    eng::Image img = render_support::drawToImage(*world, 1280, 720);
    eng::GameObject* card = ads->provider()->card();
    eng::Color panel = card->find("Panel")->getComponent<eng::UIImage>()->color;
    eng::Color frame = card->find("Frame")->getComponent<eng::UIImage>()->color;
    eng::Color close = card->find("Close")->getComponent<eng::UIImage>()->color;
    // Corners and edges: the panel, not the game's sky or its interface.
    for (eng::Vec2 p : {eng::Vec2{4, 4}, eng::Vec2{4, 715}, eng::Vec2{640, 40}, eng::Vec2{1100, 360}})
        EXPECT_TRUE(near(at(img, p), panel)) << p.x << ", " << p.y;
    EXPECT_TRUE(near(at(img, {400, 200}), frame));
    eng::UiBox closeBox = card->find("Close")->getComponent<eng::UIRect>()->screenRect();
    EXPECT_TRUE(near(at(img, closeBox.min + eng::Vec2{4, 4}), close));
    // The title is text: light pixels inside its rect, on the frame's colour.
    eng::UiBox title = card->find("Title")->getComponent<eng::UIRect>()->screenRect();
    int light = 0;
    for (int y = int(title.min.y); y < int(title.max().y); ++y)
        for (int x = int(title.min.x); x < int(title.max().x); ++x) {
            auto px = at(img, {float(x), float(y)});
            if (px[0] > 200 && px[1] > 200 && px[2] > 200) ++light;
        }
    EXPECT_GT(light, 500);

    ads->provider()->close();
    world->runSeconds(0.04f);
    eng::Image after = render_support::drawToImage(*world, 1280, 720);
    EXPECT_FALSE(near(at(after, {4, 715}), panel)) << "the game shows again";
}

}  // namespace
