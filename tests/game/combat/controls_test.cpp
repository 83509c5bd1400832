/*
 * Checks two parts of the touch interface in small scenes built from JSON: where the buttons and
 * the stick stand, and how the aiming arrow follows a fighter. The layout test loads the scene
 * with its default places, changes them through GameInstance, saves, and loads again, because
 * stored places are applied when the controls load and not while they are up. The arrow test sets
 * the fighter's direction by hand and advances frame by frame, reading the arrow's position,
 * rotation and visibility after each. Both work on the real templates, so the paths and component
 * names used here have to match them.
 */
#include "game/combat/controls.h"

#include <cmath>

#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"
#include "game/core/settings_keys.h"
#include "game/fighters/player_direction.h"
#include "game/view/joystick.h"
#include "tests/game/view/view_fixture.h"

namespace view_test {
namespace {

using eng::Json;
using eng::Vec2;
using knockabout::GameInstance;

class ViewLayout : public ViewWorld {
protected:
    void load() {
        loadScene("scene/layout",
                  Json::array({{{"name", "GameInstance"}, {"components", {{{"type", "GameInstance"}}}}},
                               {{"name", "Canvas"},
                                {"components", {{{"type", "Canvas"}}}},
                                {"children", {{{"template", "template/ui/controls"}, {"name", "Controls"}}}}}}));
    }
    Vec2 at(const char* path) const { return world->find(path)->getComponent<eng::UIRect>()->anchoredPosition; }
    // The screen position of the stick inside MoveStick, not its own anchor: it shows whether
    // moving the parent carries the child along.
    Vec2 stickCorner() const { return world->find("Canvas/Controls/MoveStick/LeftStick")->getComponent<eng::UIRect>()->screenPosition(); }
};

TEST_F(ViewLayout, ButtonsFollowTheStoredLayoutAndMoveWithItOnTheNextLoad) {
    load();
    world->runSeconds(0.1f);
    EXPECT_EQ(at("Canvas/Controls/MainButton"), knockabout::defaults::buttonMain);
    EXPECT_EQ(at("Canvas/Controls/Button1"), knockabout::defaults::button1);
    EXPECT_EQ(at("Canvas/Controls/Button2"), knockabout::defaults::button2);
    EXPECT_EQ(at("Canvas/Controls/MoveStick"), knockabout::defaults::joystick);
    // Taken before the second load, as the starting point for the shift measured at the end.
    Vec2 corner = stickCorner();

    // The menu's layout editor moves them and saves.
    GameInstance* gi = GameInstance::instance(*world);
    ASSERT_NE(gi, nullptr);
    gi->ButtonMain = {-100, 80};
    gi->Button1 = {-60, 260};
    gi->Button2 = {-260, 60};
    gi->JoystickPos = {400, 20};
    gi->SaveControl();
    world->runSeconds(0.1f);
    EXPECT_EQ(at("Canvas/Controls/MainButton"), knockabout::defaults::buttonMain) << "not before the next load";

    load();
    world->runSeconds(0.1f);
    EXPECT_EQ(at("Canvas/Controls/MainButton"), (Vec2{-100, 80}));
    EXPECT_EQ(at("Canvas/Controls/Button1"), (Vec2{-60, 260}));
    EXPECT_EQ(at("Canvas/Controls/Button2"), (Vec2{-260, 60}));
    EXPECT_EQ(at("Canvas/Controls/MoveStick"), (Vec2{400, 20}));
    // The default place is (348, -73), so moving to (400, 20) must shift the stick by (52, 93).
    EXPECT_EQ(stickCorner(), (corner + Vec2{400 - 348, 20 + 73})) << "the stick moves with its place";
}

class ViewAim : public ViewWorld {};

TEST_F(ViewAim, TheArrowTrailsTheBodyAndPointsAlongTheAimWhileTheStickIsHeld) {
    loadScene("scene/aim", Json::array({{{"name", "Fighter"}, {"components", {{{"type", "PlayerDirection"}}}}},
                                        {{"name", "Body"}, {"position", {4, 2}}},
                                        {{"template", "template/ui/aim_assist"},
                                         {"name", "Arrow"},
                                         {"set", {{"AimAssist.playDir", "Fighter"}, {"AimAssist.attTrans", "Body"}}}}}));
    auto* player = world->find("Fighter")->getComponent<knockabout::PlayerDirection>();
    eng::GameObject* arrow = world->find("Arrow");
    auto* sprite = arrow->getComponent<eng::Drawable>();
    frames(1);
    EXPECT_FALSE(sprite->enabled());
    // One frame of 0.02 s at rate 10 covers a fifth of the way from 0 to the body at x = 4, which
    // is 0.8.
    EXPECT_NEAR(arrow->transform.position().x, 4 * 10 * 0.02f, 1e-5f);

    player->direction = {0, 1};
    frames(1);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(arrow->transform.rotation(), 90, 1e-3f);
    // Down and left is expected as 225 degrees, not as the equal angle -135.
    player->direction = {-1, -1};
    frames(1);
    EXPECT_NEAR(arrow->transform.rotation(), 225, 1e-3f);

    // A long frame lands on the body rather than swinging past it.
    world->frame(0.5f);
    // Half a second at rate 10 would be five times the remaining way; the step has to be capped at
    // the whole of it.
    EXPECT_NEAR(arrow->transform.position().x, 4, 1e-5f);
    EXPECT_NEAR(arrow->transform.position().y, 2, 1e-5f);
    // A zero direction stands for a released stick: there is no aim to show, so the arrow hides.
    player->direction = {};
    frames(1);
    EXPECT_FALSE(sprite->enabled());
}

}  // namespace
}  // namespace view_test
