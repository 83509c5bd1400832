#pragma once
// Enemies in real scenes: fighter templates of the roster on a plain floor with the level manager
// and a hit-particle pool, real physics and real brains.
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace enemy_test {

class EnemyWorld : public fighter_test::FighterWorld {
protected:
    void SetUp() override {
        FighterWorld::SetUp();
        addFloor();
        gm = addManager();
    }
    /// A fighter from a template at x; `ally` converts it to the player's side before it starts.
    knockabout::PlayerDirection* place(const std::string& address, float x, bool ally = false) {
        eng::GameObject* g = world->instantiate(address, {x, 0});
        auto* pd = g->getComponent<knockabout::PlayerDirection>();
        if (ally) g->getComponent<knockabout::UnitLife>()->changeFaction(9);
        return pd;
    }
    static knockabout::ennemyManag* brainOf(knockabout::PlayerDirection* pd) {
        return pd->getComponent<knockabout::ennemyManag>();
    }
    static knockabout::UnitLife* lifeOf(knockabout::PlayerDirection* pd) {
        return pd->getComponent<knockabout::UnitLife>();
    }
    /// Runs whole frames of one step each for `seconds` of game time.
    void run(float seconds) { world->runSteps(int(std::lround(seconds * 50))); }

    knockabout::GameManage* gm = nullptr;
};

}  // namespace enemy_test
