#pragma once
// The sword-duel scene without its scripted input: the player with the combat controller (sword
// equipped), one standing enemy, the hit-particle pool, real physics. The settings store lives in a
// temp folder.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/combat/combat_control.h"
#include "game/combat/combo_system.h"
#include "game/combat/punch_pl.h"
#include "game/combat/slice_pl.h"
#include "game/core/settings.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/fixtures/game_test.h"

namespace combat_test {

/// Power 0 names no weapon: the bare fist fights it whatever weapons the game has.
constexpr int kFistPower = 0;

class CombatWorld : public testing_support::GameTest {
protected:

    /// Loads the duel with the enemy standing `enemyX` from the player and lets the controller equip
    /// the sword (its init runs 0.02 s after the start).
    void loadDuel(float enemyX = 3) {
        world->loadScene("scenario/sword-duel");
        world->find("Duel")->setActive(false);
        enemyRoot()->transform.setPosition({enemyX, 0});
        world->runSteps(2);
        cc()->stam = 1;
    }
    eng::GameObject* enemyRoot() const { return world->find("Enemy"); }
    knockabout::PlayerDirection* player() const {
        return world->find("Player")->getComponent<knockabout::PlayerDirection>();
    }
    knockabout::UnitLife* playerLife() const {
        return world->find("Player")->getComponent<knockabout::UnitLife>();
    }
    knockabout::UnitLife* enemy() const { return enemyRoot()->getComponent<knockabout::UnitLife>(); }
    knockabout::combatControl* cc() const {
        return world->find("Combat")->getComponent<knockabout::combatControl>();
    }
    knockabout::slicePl* sword() const { return dynamic_cast<knockabout::slicePl*>(cc()->secAbility.get()); }
    knockabout::PunchPl* fist() const { return cc()->punch.get(); }
    eng::Rigidbody2D* enemyBody(const char* part) const {
        return enemyRoot()->find(part)->getComponent<eng::Rigidbody2D>();
    }

    /// Steps until the attack has switched itself off; the number of steps, or -1 past `limit`.
    int stepsUntilIdle(const knockabout::StepAttack& a, int limit) {
        for (int i = 1; i <= limit; ++i) {
            world->runSteps(1);
            if (!a.enabled()) return i;
        }
        return -1;
    }

};

}  // namespace combat_test
