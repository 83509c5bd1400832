#pragma once
// A headless world whose settings store lives in a fresh temp folder, with the per-level statics reset.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/core/game_instance.h"
#include "game/core/game_manage.h"
#include "game/core/settings.h"
#include "game/view/register.h"
#include "tests/fixtures/test_world.h"

namespace core_test {

namespace fs = std::filesystem;

class CoreWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "knockabout-core-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        dir = name;
        settingsFile = dir / "settings.json";
        knockabout::settings::useFile(settingsFile);
        knockabout::GameManage::editor = false;
        knockabout::GameManage::endLevel = false;
        knockabout::GameInstance::keepLog = true;
        eng::log::setEnabled(true);
        knockabout::registerViewComponents();  // the fade and the music object
        world = testing_support::emptyWorld();
    }
    void TearDown() override {
        world.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    /// What a new launch would read: a new store on the same file.
    eng::KeyValueStore onDisk() const { return eng::KeyValueStore(settingsFile); }
    /// Adds a scene made of the given objects and loads it.
    void loadScene(const std::string& address, const eng::Json& objects) {
        world->assets().add(address, eng::Json{{"objects", objects}});
        world->loadScene(address);
    }
    static eng::Json gameInstanceObject() {
        return eng::Json::parse(R"({"name": "GameInstance", "components": [{"type": "GameInstance"}]})");
    }

    fs::path dir;
    fs::path settingsFile;
    std::unique_ptr<eng::World> world;
};

}  // namespace core_test
