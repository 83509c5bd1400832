// The playground level, driven as a player would: the mouse on the on-screen stick.
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/fighters/player_direction.h"
#include "game/view/bars.h"
#include "game/view/cam.h"
#include "game/view/joystick.h"
#include "game/fighters/unit_life.h"
#include "tests/engine/render/render_support.h"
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
    EXPECT_FALSE(world->find("Canvas/BlackScreen")->activeSelf()) << "faded out and switched off";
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

    world->input().fingerUp(0, c + Vec2{100, 0});
    frames(2);
    EXPECT_EQ(player->direction, (Vec2{0, 0}));
}

// The picture a player sees three seconds in, after a blow on the enemy: set KNOCKABOUT_SHOT to a
// file name to keep it.
TEST_F(PlaygroundTest, AShotShowsTheGroundTheFightersTheStickAndTheBars) {
    world->runSeconds(1.5f);
    world->find("Enemy")->getComponent<knockabout::UnitLife>()->ApplyDamage(40);
    world->find("EnemyBar")->getComponent<knockabout::HealthBar>()->SetHealthBar();
    world->find("RageBar")->getComponent<knockabout::rageManag>()->Rage = 1;
    world->runSeconds(0.5f);  // past the hit's flash
    eng::Image shot = render_support::drawToImage(*world, 1280, 720);
    if (const char* keep = std::getenv("KNOCKABOUT_SHOT")) eng::writePng(keep, shot);

    using render_support::pixelIs;
    Vec2 enemyChest = world->find("Enemy/Chest")->transform.position();
    EXPECT_TRUE(pixelIs(*world, shot, chest(), {0x2e / 255.0f, 0x86 / 255.0f, 0xde / 255.0f}));
    EXPECT_TRUE(pixelIs(*world, shot, enemyChest, {0xe7 / 255.0f, 0x4c / 255.0f, 0x3c / 255.0f}));
    EXPECT_TRUE(pixelIs(*world, shot, {chest().x, -1}, {0x5b / 255.0f, 0x7f / 255.0f, 0x3a / 255.0f}));
    Vec2 enemyBar = world->find("EnemyBar/Life/Bar")->transform.position();
    EXPECT_TRUE(pixelIs(*world, shot, enemyBar, {0x46 / 255.0f, 0xd3 / 255.0f, 0x5a / 255.0f})) << "the enemy's life bar";
    Vec2 rage = world->find("RageBar/Bar")->transform.position();
    EXPECT_TRUE(pixelIs(*world, shot, rage, {1, 0, 1})) << "the full rage bar";
    // The stick is a light veil over the ground.
    Vec2 c = stickCentre();
    auto veil = shot.at(int(c.x) + 60, 720 - int(c.y));
    const int ground[3] = {0x5b, 0x7f, 0x3a};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(veil[size_t(k)], ground[k] + 0.22f * float(255 - ground[k]), 4) << "channel " << k;
}

}  // namespace
}  // namespace view_test
