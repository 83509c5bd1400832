/*
 * Puts two on-screen sticks, the controller that shows and places them, and a fighter into one
 * small scene, then plays fingers on it. A touch passes from the input to a stick, which turns it
 * into a short output vector, and from there through ControlPlayer to the fighter's direction. The
 * stages do not all finish in the same frame, so the number of frames between a touch and its
 * check matters. The tests cover clamping, release, the split of the screen between the sticks,
 * and floating against fixed sticks.
 */
#include "game/view/joystick.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/combat/controls.h"
#include "game/fighters/player_direction.h"
#include "tests/game/view/view_fixture.h"

namespace view_test {
namespace {

using eng::Json;
using eng::Vec2;
using knockabout::DualJoystickTouchContoller;
using knockabout::Joystick;
using knockabout::LeftJoystick;
using knockabout::PlayerDirection;
using knockabout::RightJoystick;

// A 200 × 200 stick centred at (200, 200) on the left and one at (1080, 200) on the right, on a
// 1280 × 720 screen at one pixel per canvas unit.
Json stick(const char* name, const char* type, Vec2 anchor, Vec2 pos, bool fixed) {
    // Both anchors are the same point, so the stick keeps its 200 units on any screen and only its
    // place follows the edge: -200 from the right edge of 1280 is 1080. The knob takes no
    // raycasts, as it lies over the middle of the stick and would otherwise catch the press meant
    // for it.
    return {{"name", name},
            {"components",
             {{{"type", "UIRect"}, {"anchorMin", {anchor.x, anchor.y}}, {"anchorMax", {anchor.x, anchor.y}},
               {"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {200, 200}}},
              {{"type", "UIImage"}},
              {{"type", type}, {"joystickStaysInFixedPosition", fixed}}}},
            {"children",
             {{{"name", "Knob"},
               {"components", {{{"type", "UIRect"}, {"sizeDelta", {80, 80}}}, {{"type", "UIImage"}, {"raycastTarget", false}}}}}}}};
}

class ViewStick : public ViewWorld {
protected:
    // A fixed stick stays where the scene puts it, a floating one goes to the finger; one that is
    // not always visible is hidden until a touch calls for it. Both sticks get the same flags, and
    // each call loads a new scene with new pointers.
    void build(bool fixed, bool alwaysVisible) {
        loadScene("scene/sticks",
                  Json::array({{{"name", "Fighter"}, {"components", {{{"type", "PlayerDirection"}}}}},
                               {{"name", "Canvas"},
                                {"components",
                                 {{{"type", "Canvas"}},
                                  {{"type", "DualJoystickTouchContoller"},
                                   {"leftJoystickBackgroundImage", "Canvas/Left"},
                                   {"rightJoystickBackgroundImage", "Canvas/Right"},
                                   {"leftJoystickAlwaysVisible", alwaysVisible},
                                   {"rightJoystickAlwaysVisible", alwaysVisible}},
                                  {{"type", "ControlPlayer"},
                                   {"playDir", "Fighter"},
                                   {"leftJoystick", "Canvas/Left"},
                                   {"rightJoystick", "Canvas/Right"}}}},
                                {"children",
                                 {stick("Left", "LeftJoystick", {0, 0}, {200, 200}, fixed),
                                  stick("Right", "RightJoystick", {1, 0}, {-200, 200}, fixed)}}}}));
        frames(1);
        player = world->find("Fighter")->getComponent<PlayerDirection>();
        left = world->find("Canvas/Left")->getComponent<LeftJoystick>();
        right = world->find("Canvas/Right")->getComponent<RightJoystick>();
        controller = world->find("Canvas")->getComponent<DualJoystickTouchContoller>();
    }
    /// A finger goes down, and moves on the next frame; two frames later the player has it.
    void press(int finger, Vec2 down, Vec2 to) {
        // Down and move get separate frames, so the stick begins its press at the first point and
        // only then sees the drag. The finger stays down on return; the caller lifts it under the
        // same number.
        world->input().fingerDown(finger, down);
        frames(1);
        world->input().fingerMove(finger, to);
        frames(2);
    }
    // Both images must be on, so a stick showing only its background or only its knob counts as
    // hidden.
    static bool visible(Joystick* s) { return s->backgroundImage->enabled() && s->knobImage->enabled(); }
    // Measured from the stick's middle in canvas units, so (0, 0) is a knob at rest whatever the
    // screen's scale.
    Vec2 knob(Joystick* s) const { return s->knobImage->rect()->anchoredPosition; }

    PlayerDirection* player = nullptr;
    LeftJoystick* left = nullptr;
    RightJoystick* right = nullptr;
    DualJoystickTouchContoller* controller = nullptr;
};

TEST_F(ViewStick, StartingHangsTheSticksByTheirBottomRightCornerWithoutMovingThem) {
    build(true, true);
    // The stick spans 100 to 300 on both axes, so its bottom-right corner is (300, 100). Moving
    // the pivot there without correcting the position would shift the stick; the unchanged
    // rectangles below rule that out.
    EXPECT_EQ(left->anchorCorner, (Vec2{300, 100}));
    EXPECT_EQ(left->backgroundRect()->screenRect().min, (Vec2{100, 100}));
    EXPECT_EQ(left->backgroundRect()->screenRect().size, (Vec2{200, 200}));
    EXPECT_EQ(right->backgroundRect()->screenRect().min, (Vec2{980, 100}));
    EXPECT_EQ(right->backgroundRect()->pivot, (Vec2{1, 0}));
}

// On a 1920 × 1080 screen the canvas is drawn 1.5 times larger: the same touches, scaled, give the
// same directions.
TEST_F(ViewStick, DragGivesTheDirectionClampedToLengthOne) {
    struct Case {
        const char* what;
        Vec2 finger;
        Vec2 direction;
    };
    // An offset of (10, 5) gives (0.4, 0.2), or 0.04 for each canvas unit. The corner case is
    // (180, 240) from the centre, 300 long, hence (0.6, 0.8): the length is clamped, not each
    // axis. The last finger is below the screen and still steers.
    const Case cases[] = {
        {"centre", {200, 200}, {0, 0}},
        {"inside", {210, 205}, {0.4f, 0.2f}},
        {"beyond the right edge", {500, 200}, {1, 0}},
        {"beyond the top-right corner", {380, 440}, {0.6f, 0.8f}},
        {"beyond the bottom edge", {200, -150}, {0, -1}},
    };
    for (float scale : {1.0f, 1.5f}) {
        // The screen is set before the scene is built, so the canvas is laid out for it from the
        // first frame.
        world->input().setScreenArea(0, 0, int(1280 * scale), int(720 * scale));
        build(true, true);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at scale " << scale);
            press(0, Vec2{200, 200} * scale, c.finger * scale);
            EXPECT_NEAR(player->direction.x, c.direction.x, 1e-5f);
            EXPECT_NEAR(player->direction.y, c.direction.y, 1e-5f);
            EXPECT_LE(left->inputDirection.magnitude(), Joystick::maxOutput + 1e-6f);
            // The knob follows the finger (in canvas units) and stops at the stick's rim.
            Vec2 finger = c.finger - Vec2{200, 200};
            // The rim is 100 units from the centre, half of the stick's 200: a finger 300 to the
            // right leaves the knob at 100, the corner case leaves it at (60, 80).
            if (finger.magnitude() > 100) finger = finger.normalized() * 100;
            EXPECT_NEAR(knob(left).x, finger.x, 1e-3f);
            EXPECT_NEAR(knob(left).y, finger.y, 1e-3f);
            // Lifted, with two frames to settle, so the next case begins from a resting stick and
            // a zero direction.
            world->input().fingerUp(0, c.finger * scale);
            frames(2);
        }
    }
}

TEST_F(ViewStick, ReleaseZeroesTheDirectionByTheNextFrame) {
    build(true, true);
    press(0, {200, 200}, {500, 200});
    ASSERT_EQ(player->direction, (Vec2{1, 0}));
    world->input().fingerUp(0, {500, 200});
    // The first frame clears the stick and its knob, the second carries the zero on to the player.
    frames(1);
    EXPECT_EQ(left->inputDirection, (Vec2{0, 0}));
    EXPECT_FALSE(left->IsTouching);
    EXPECT_EQ(knob(left), (Vec2{0, 0}));
    frames(1);
    EXPECT_EQ(player->direction, (Vec2{0, 0}));
}

TEST_F(ViewStick, TheRightStickDrivesThePlayerOnlyWithDroiteGauche) {
    build(true, true);
    press(1, {1080, 200}, {1080, 500});
    // The finger is 300 units up, far beyond the rim, so the stick gives its largest output, 0.25;
    // the player's direction for the same push has length 1.
    EXPECT_EQ(right->inputDirection, (Vec2{0, 0.25f}));
    EXPECT_EQ(player->direction, (Vec2{0, 0}));
    player->DroiteGauche = true;
    // The finger is still held, so one frame is enough for the waiting output to reach the player
    // once the flag is on.
    frames(1);
    EXPECT_EQ(player->direction, (Vec2{0, 1}));
}

TEST_F(ViewStick, ATouchExactlyAtHalfTheScreenStartsNeitherStick) {
    struct Case {
        float x;
        bool leftShown, rightShown;
    };
    // Half of 1280 is 640. Both sides compare strictly, so a touch on the line belongs to neither
    // stick, and half a pixel decides it.
    const Case cases[] = {{639.5f, true, false}, {640, false, false}, {640.5f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        build(false, false);
        ASSERT_FALSE(visible(left));
        ASSERT_FALSE(visible(right));
        world->input().fingerDown(3, {c.x, 300});
        frames(1);
        EXPECT_EQ(visible(left), c.leftShown);
        EXPECT_EQ(visible(right), c.rightShown);
        // The finger is number 3 so that a stored id cannot be mistaken for a default 0; -1 means
        // that no finger holds the stick.
        EXPECT_EQ(controller->leftFingerId, c.leftShown ? 3 : -1);
        EXPECT_EQ(controller->rightFingerId, c.rightShown ? 3 : -1);
        world->input().fingerUp(3, {c.x, 300});
        frames(2);
        EXPECT_FALSE(visible(left));
        EXPECT_FALSE(visible(right));
    }
}

TEST_F(ViewStick, AFloatingStickComesUnderTheFingerAndTakesThatSamePress) {
    build(false, false);
    world->input().fingerDown(0, {400, 300});
    frames(1);
    EXPECT_TRUE(visible(left));
    // The stick has to be moved before the press is judged: at its old place, 100 to 300, a finger
    // at (400, 300) would miss it. Centred under the finger it starts with a zero direction.
    EXPECT_EQ(left->backgroundRect()->screenRect().center(), (Vec2{400, 300}));
    EXPECT_TRUE(left->IsTouching);
    EXPECT_EQ(left->inputDirection, (Vec2{0, 0}));

    // Dragged past its edge it follows the finger, but never over the middle of the screen.
    world->input().fingerMove(0, {900, 300});
    frames(1);
    EXPECT_EQ(left->inputDirection, (Vec2{0.25f, 0}));
    // The stick hangs by its bottom-right corner, so 640 is its right edge: it stops at the middle
    // although the finger is at 900.
    EXPECT_EQ(left->backgroundRect()->screenPosition().x, 640);
}

TEST_F(ViewStick, AFixedHiddenStickShowsOnlyForATouchOnIt) {
    build(true, false);
    // Outside the stick's 100 to 300 square but on the left half: the controller notes the finger,
    // yet the stick stays hidden, as it may not come to the finger.
    world->input().fingerDown(0, {500, 500});
    frames(1);
    EXPECT_FALSE(visible(left));
    EXPECT_EQ(controller->leftFingerId, 0);
    world->input().fingerUp(0, {500, 500});
    frames(1);
    // Needs a new press, after the first has been lifted, this time inside the square.
    world->input().fingerDown(0, {150, 150});
    frames(1);
    EXPECT_TRUE(visible(left));
    EXPECT_TRUE(left->IsTouching);
    EXPECT_EQ(left->backgroundRect()->screenRect().min, (Vec2{100, 100}));
}

}  // namespace
}  // namespace view_test
