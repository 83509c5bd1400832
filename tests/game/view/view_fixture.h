#pragma once
// A world with the game's assets and a fresh settings store (a fresh world is a fresh game state); scenes are
// written inline as JSON and loaded like any other.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/device.h"
#include "engine/input/input.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/fighters/game_manage.h"
#include "tests/fixtures/game_test.h"

namespace view_test {

namespace fs = std::filesystem;

class ViewWorld : public testing_support::GameTest {
protected:
    void TearDown() override {
        eng::audio::setDevice(nullptr);
        GameTest::TearDown();
    }
    void loadScene(const std::string& address, const eng::Json& objects) {
        world->assets().add(address, eng::Json{{"objects", objects}});
        world->loadScene(address);
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->frame(dt);
    }

};

}  // namespace view_test
