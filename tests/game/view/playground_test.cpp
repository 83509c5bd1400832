// The playground level, driven as a player would: the mouse on the on-screen stick.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/view/cam.h"
#include "game/view/joystick.h"
#include "tests/engine/render/render_support.h"
#include "tests/game/view/view_fixture.h"

namespace view_test {
namespace {

using eng::Vec2;

// Each test starts with the level loaded and already run for a while, with the player and the left
// stick looked up by their scene paths.
class ViewPlayground : public ViewWorld {
protected:
    void SetUp() override {
        ViewWorld::SetUp();
        world->loadScene("scene/playground");
        // Gives the opening fade time to finish. The screenshot test also counts on this figure:
        // 1.5 seconds here plus 1.5 there match the executable's 3, so change them together.
        world->runSeconds(1.5f);
        player = world->find("Player")->getComponent<knockabout::PlayerDirection>();
        stick = world->find("Canvas/Controls/MoveStick/LeftStick")->getComponent<knockabout::LeftJoystick>();
    }
    Vec2 chest() const { return player->rb->transform().position(); }
    // Worked out from the rectangle on each call, in the same screen coordinates that the finger
    // events use.
    Vec2 stickCentre() const { return stick->backgroundRect()->screenRect().center(); }

    knockabout::PlayerDirection* player = nullptr;
    knockabout::LeftJoystick* stick = nullptr;
};

TEST_F(ViewPlayground, TheLevelStandsReadyAndTheFadeIsGone) {
    EXPECT_FALSE(world->find("Canvas")->find("BlackScreen")->activeSelf()) << "faded out and switched off";
    EXPECT_GT(player->tete->transform().position().y, 1.5f) << "the player stands";
    auto* cam = world->find("Main Camera")->getComponent<knockabout::Cam>();
    EXPECT_LT(Vec2::distance(cam->position(), player->tete->transform().position()), 1.0f);
    EXPECT_TRUE(stick->backgroundImage->enabled()) << "the stick is always shown";
}

TEST_F(ViewPlayground, HoldingTheStickRightWalksThePlayerRight) {
    Vec2 start = chest();
    Vec2 c = stickCentre();
    world->input().fingerDown(0, c);
    // The press gets a frame of its own, so the stick sees the finger land at its centre before it
    // moves.
    frames(1);
    world->input().fingerMove(0, c + Vec2{100, 0});
    world->runSeconds(2);
    // The drag is purely horizontal, so y must be exactly 0 and x a full 1.
    EXPECT_EQ(player->direction, (Vec2{1, 0}));
    EXPECT_GT(chest().x - start.x, 2.0f);

    world->input().fingerUp(0, c + Vec2{100, 0});
    frames(2);
    // Lifting the finger must bring the direction back to zero, or the player would walk on.
    EXPECT_EQ(player->direction, (Vec2{0, 0}));
}

TEST_F(ViewPlayground, TheKnobFollowsTheFingerToTheSticksRim) {
    Vec2 c = stickCentre();
    // Half the background's width is its radius, the furthest the knob may travel from the centre.
    const float rim = stick->backgroundRect()->screenRect().size.x / 2;
    // Reads the rectangle anew on each call, because the knob moves between the checks.
    auto knobCentre = [&] { return stick->knobImage->rect()->screenRect().center(); };
    world->input().fingerDown(0, c);
    frames(1);
    world->input().fingerMove(0, c + Vec2{rim * 0.5f, 0});
    frames(2);
    EXPECT_NEAR(knobCentre().x, c.x + rim * 0.5f, 1.0f) << "under the finger inside the stick";
    // The finger is now about 4.24 rims away on the diagonal. The knob should stop one rim out,
    // roughly 0.71 of a rim along each axis, and the direction should have length 1.
    world->input().fingerMove(0, c + Vec2{rim * 3, rim * 3});
    frames(2);
    EXPECT_NEAR(Vec2::distance(knobCentre(), c), rim, 1.0f) << "and at the rim when the finger is past it";
    EXPECT_NEAR(player->direction.magnitude(), 1, 1e-4f);
    world->input().fingerUp(0, c + Vec2{rim * 3, rim * 3});
    frames(2);
    EXPECT_NEAR(Vec2::distance(knobCentre(), c), 0, 1.0f) << "back to the centre when it lifts";
}

// The executable's own picture of the level three seconds in (SDL's dummy video driver, software
// renderer), read against where the same three seconds put things here. KNOCKABOUT_SHOT keeps it.
TEST_F(ViewPlayground, TheExecutablesShotShowsTheGroundTheFightersTheStickAndTheBar) {
    std::string file = (dir / "playground.png").string();
    // The variables set before the program name apply to that one run. The single quotes keep a
    // path with spaces in one piece.
    std::string cmd = "KNOCKABOUT_DATA='" + dir.string() + "' SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '" +
                      KNOCKABOUT_BIN + "' --scene scene/playground --seconds 3 --screenshot '" + file + "'";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A run ended
    // by a signal has no exit code and becomes -1, which fails the assertion below instead of
    // passing for a skip.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3) GTEST_SKIP() << "SDL video cannot start on this machine";
    ASSERT_EQ(code, 0);
    eng::Image shot = eng::readPng(file);
    if (const char* keep = std::getenv("KNOCKABOUT_SHOT")) eng::writePng(keep, shot);
    world->runSeconds(1.5f);  // three seconds in all, as the executable ran

    using render_support::pixelIs;
    // Takes each fighter's expected colour from its own UnitLife, so the test holds no copy of
    // those values.
    auto colour = [&](const char* fighter) { return world->find(fighter)->getComponent<knockabout::UnitLife>()->col; };
    EXPECT_TRUE(pixelIs(*world, shot, chest(), colour("Player")));
    EXPECT_TRUE(pixelIs(*world, shot, world->find("Enemy/Chest")->transform.position(), colour("Enemy")));
    // Samples the ground straight below the player's chest, at world height -1.
    EXPECT_TRUE(pixelIs(*world, shot, {chest().x, -1}, {0x5b / 255.0f, 0x7f / 255.0f, 0x3a / 255.0f}));
    // The player's bar is up from the start (the carried life of 50 is shown): green on its left half.
    Vec2 bar = world->find("PlayerBar")->transform.position();
    EXPECT_TRUE(pixelIs(*world, shot, bar + Vec2{-0.5f, 0}, {0x46 / 255.0f, 0xd3 / 255.0f, 0x5a / 255.0f}));
    // The stick is a light veil over the ground.
    Vec2 c = stickCentre();
    // Screen y grows upwards while image rows count down from the top, hence 720 minus y: a centre
    // at (150, 160) is read at column 210, row 560. The 60 pixels sideways move the sample off the
    // centre, where the knob rests.
    auto veil = shot.at(int(c.x) + 60, 720 - int(c.y));
    const int ground[3] = {0x5b, 0x7f, 0x3a};
    // White at 22 percent over the ground: red goes from 91 to 91 + 0.22 * 164, about 127, green
    // to about 155 and blue to about 101. The tolerance of 4 leaves room for rounding.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(veil[size_t(k)], ground[k] + 0.22f * float(255 - ground[k]), 4) << "channel " << k;
}

}  // namespace
}  // namespace view_test
