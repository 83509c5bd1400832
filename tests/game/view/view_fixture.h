#pragma once
// A world with the game's assets, a fresh settings store and the per-level statics reset; scenes are
// written inline as JSON and loaded like any other.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/device.h"
#include "engine/input/input.h"
#include "game/core/game_instance.h"
#include "game/core/game_manage.h"
#include "game/core/settings.h"
#include "tests/fixtures/test_world.h"

namespace view_test {

namespace fs = std::filesystem;

class ViewWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "knockabout-view-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        dir = name;
        knockabout::settings::useFile(dir / "settings.json");
        knockabout::GameManage::editor = false;
        knockabout::GameManage::endLevel = false;
        knockabout::GameInstance::keepLog = true;
        eng::log::setEnabled(true);
        world = testing_support::gameWorld();
    }
    void TearDown() override {
        world.reset();
        eng::audio::setDevice(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void loadScene(const std::string& address, const eng::Json& objects) {
        world->assets().add(address, eng::Json{{"objects", objects}});
        world->loadScene(address);
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->frame(dt);
    }

    fs::path dir;
    std::unique_ptr<eng::World> world;
};

}  // namespace view_test
