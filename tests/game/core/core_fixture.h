#pragma once
// A headless world whose settings store lives in a fresh temp folder (a fresh world is a fresh game state).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/fighters/game_manage.h"
#include "tests/fixtures/game_test.h"

namespace core_test {

namespace fs = std::filesystem;

class CoreWorld : public testing_support::GameTest {
protected:
    CoreWorld() : GameTest(false) {}
    /// Adds a scene made of the given objects and loads it.
    void loadScene(const std::string& address, const eng::Json& objects) {
        world->assets().add(address, eng::Json{{"objects", objects}});
        world->loadScene(address);
    }
    static eng::Json gameInstanceObject() {
        return eng::Json::parse(R"({"name": "GameInstance", "components": [{"type": "GameInstance"}]})");
    }

};

}  // namespace core_test
