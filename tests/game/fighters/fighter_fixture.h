#pragma once
// Fighters in real scenes: the scenario scenes, or fighter templates on a plain floor, with the game's
// assets and real physics. The settings store lives in a temp folder (a player's death saves).
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/core/settings.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/fixtures/game_test.h"

namespace fighter_test {

class FighterWorld : public testing_support::GameTest {
protected:

    /// A floor whose top is y = 0, tagged ground.
    void addFloor(float width = 400) {
        world->build({{"name", "Floor"},
                      {"tag", "Ground"},
                      {"position", {0, -1}},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"bodyType", 2}},
                        {{"type", "BoxCollider2D"}, {"size", {width, 2}}, {"friction", 0.8}}}}},
                     "test floor");
    }
    /// The level manager, so that fighters register with it.
    knockabout::GameManage* addManager() {
        auto* g = world->build({{"name", "GameManage"}, {"components", {{{"type", "GameManage"}}}}}, "test manager");
        return g->getComponent<knockabout::GameManage>();
    }
    /// A fighter from its template, standing on the floor at x, brought through its first step.
    knockabout::PlayerDirection* spawn(const char* address, float x = 0) {
        eng::GameObject* g = world->instantiate(address, {x, 0});
        world->runSteps(1);
        return g->getComponent<knockabout::PlayerDirection>();
    }
    knockabout::PlayerDirection* fighterNamed(const char* name) const {
        eng::GameObject* g = world->find(name);
        return g ? g->getComponent<knockabout::PlayerDirection>() : nullptr;
    }

};

/// The torso's angle from upright, in degrees.
inline float tilt(const knockabout::PlayerDirection& pd) { return std::abs(eng::wrap180(pd.rb->rotation())); }

}  // namespace fighter_test
