// The playground level, driven as a player would: the mouse on the on-screen stick.
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/fighters/player_direction.h"
#include "game/view/bars.h"
#include "game/view/cam.h"
#include "game/view/joystick.h"
#include "view_fixture.h"

namespace view_test {
namespace {

using eng::Vec2;

class PlaygroundTest : public ViewWorld {
protected:
    void SetUp() override {
        ViewWorld::SetUp();
        world->loadScene("scene/playground");
        world->runSeconds(1.5f);
        player = world->find("Player")->getComponent<knockabout::PlayerDirection>();
        stick = world->find("Canvas/Controls/MoveStick/LeftStick")->getComponent<knockabout::LeftJoystick>();
    }
    Vec2 chest() const { return player->rb->transform().position(); }
    Vec2 stickCentre() const { return stick->backgroundRect()->screenRect().center(); }

    knockabout::PlayerDirection* player = nullptr;
    knockabout::LeftJoystick* stick = nullptr;
};

TEST_F(PlaygroundTest, TheLevelStandsReadyAndTheFadeIsGone) {
    EXPECT_FALSE(world->find("Canvas/BlackScreen")) << "faded out and switched off";
    EXPECT_GT(player->tete->transform().position().y, 1.5f) << "the player stands";
    auto* cam = world->find("Main Camera")->getComponent<knockabout::Cam>();
    EXPECT_LT(Vec2::distance(cam->position(), player->tete->transform().position()), 1.0f);
    EXPECT_TRUE(stick->backgroundImage->enabled()) << "the stick is always shown";
}

TEST_F(PlaygroundTest, HoldingTheStickRightWalksThePlayerRight) {
    Vec2 start = chest();
    Vec2 c = stickCentre();
    world->input().fingerDown(0, c);
    frames(1);
    world->input().fingerMove(0, c + Vec2{100, 0});
    world->runSeconds(2);
    EXPECT_EQ(player->direction, (Vec2{1, 0}));
    EXPECT_GT(chest().x - start.x, 2.0f);
    EXPECT_GT(player->tete->transform().position().y, 1.5f) << "still on its feet";

    world->input().fingerUp(0, c + Vec2{100, 0});
    frames(2);
    EXPECT_EQ(player->direction, (Vec2{0, 0}));
}

}  // namespace
}  // namespace view_test
