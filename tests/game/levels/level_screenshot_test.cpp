// The executable's picture of level index 0 three seconds in, read against where the same three
// seconds put things in a world here.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.h"
#include "engine/render/shapes.h"
#include "game/fighters/unit_life.h"
#include "tests/engine/render/render_support.h"
#include "tests/fixtures/game_test.h"

namespace {

class LevelShot : public testing_support::GameTest {};

TEST_F(LevelShot, LevelZeroShowsTerrainBackdropAndThePlayer) {
    std::string file = (dir / "level0.png").string();
    std::string cmd = "KNOCKABOUT_DATA='" + dir.string() + "' SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '" +
                      KNOCKABOUT_BIN + "' --scene scene/game --level 0 --seconds 3 --screenshot '" + file + "'";
    int status = std::system(cmd.c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3) GTEST_SKIP() << "SDL video cannot start on this machine";
    ASSERT_EQ(code, 0);
    // Compressed: the raw 1280 x 720 pixels alone are 3.5 MB.
    EXPECT_LT(std::filesystem::file_size(file), 1'000'000u);
    eng::Image shot = eng::readPng(file);

    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(3);
    using render_support::pixelIs;
    // The same seconds here give the same fight, flash included: the chest wears its drawn colour.
    eng::GameObject* chestObject = world->find("Player/Chest");
    eng::Vec2 chest = chestObject->transform.position();
    EXPECT_TRUE(pixelIs(*world, shot, chest, chestObject->getComponent<eng::ShapeRenderer>()->color));
    eng::Color terrain = world->find("Terrain")->getComponent<eng::MeshRenderer>()->color;
    EXPECT_TRUE(pixelIs(*world, shot, chest + eng::Vec2{0, -3}, terrain));
    // Above the fighters the backdrop shows: neither the terrain nor the letterbox's black.
    auto sky = shot.at(shot.width / 2, 20);
    EXPECT_GT(sky[0] + sky[1] + sky[2], 60);
    EXPECT_GT(std::abs(sky[0] - terrain.r * 255) + std::abs(sky[1] - terrain.g * 255) + std::abs(sky[2] - terrain.b * 255), 30);
}

}  // namespace

namespace {

class LevelTime : public testing_support::GameTest {};

TEST_F(LevelTime, APlayerStunSlowsTheGameOnlyBriefly) {
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(1);
    world->find("Player")->getComponent<knockabout::UnitLife>()->StunActivate(1);
    EXPECT_FLOAT_EQ(world->time.timeScale, 0.5f);
    world->runSeconds(1);
    EXPECT_FLOAT_EQ(world->time.timeScale, 1);
    EXPECT_FLOAT_EQ(world->time.fixedDeltaTime, 0.02f);
}

}  // namespace
