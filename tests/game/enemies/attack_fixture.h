#pragma once
// Enemy attacks driven one at a time on real fighters, and the liveness table every attack joins:
// each ends after a miss, a hit and a stun and hands the body back as its timeline says; a stun in
// the step where the strike ends, the recovery runs out or a blow resolves ends it in that step. The table's
// test is defined once (attacks_test.cpp); a file of new attacks adds its rows with
// INSTANTIATE_TEST_SUITE_P(ItsName, EnemyAttackLiveness, ::testing::Values(...), liveName).
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/combat/attack_class.h"
#include "tests/fixtures/attack_endings.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {

using knockabout::PlayerDirection;
using knockabout::StepAttack;

class EnemyAttack : public EnemyWorld {
protected:
    /// A fighter whose brain is switched off, so that only the test starts its moves.
    PlayerDirection* owner(const char* address, float x = 0) {
        PlayerDirection* pd = place(address, x);
        world->runSteps(1);
        brainOf(pd)->cancelInvoke("Analyse");
        brainOf(pd)->setEnabled(false);
        return pd;
    }
    static StepAttack* move(PlayerDirection* pd, const char* child) {
        return pd->gameObject().find(child)->getComponent<StepAttack>();
    }
    /// A foe on the player's side without a brain of its own.
    PlayerDirection* foe(float x) {
        PlayerDirection* pd = place("template/fighter/enemy", x, true);
        world->runSteps(1);
        return pd;
    }
    /// Steps until the move has disabled itself; the number of steps it ran, or nullopt.
    static std::optional<int> runOut(eng::World& w, StepAttack* a, int limit) {
        for (int i = 1; i <= limit; ++i) {
            w.runSteps(1);
            if (!a->enabled()) return i;
        }
        return std::nullopt;
    }
};

using End = testing_support::Ending;
using testing_support::stunStepNext;
inline constexpr float kFar = 30;  ///< a recovery that follows a miss as well
inline constexpr const char* kSword = "template/enemy/sword";
inline constexpr const char* kLunge = "template/enemy/lunge";
inline constexpr const char* kWhip = "template/enemy/whip";
inline constexpr const char* kDodger = "template/enemy/dodger";
inline constexpr const char* kKicker = "template/enemy/kicker";

struct Hands {
    bool controlBras, controlBras2, controlArme;
};

struct LiveCase {
    const char* templ;
    const char* child;
    End end;
    Hands handsBack;
    float reach = 1.6f;  // where the foe of a hit, a recovery or a blow stands
    bool lands = true;   // a blow pending in the stun's step still lands
};

inline std::string liveName(const ::testing::TestParamInfo<LiveCase>& i) {
    const bool lunge = std::string(i.param.templ).find("lunge") != std::string::npos;
    return std::string(i.param.child) + "After" + testing_support::endingName(i.param.end) + (lunge ? "Lunge" : "");
}

class EnemyAttackLiveness : public EnemyAttack, public ::testing::WithParamInterface<LiveCase> {};

// Strikes leave arm 1 to the weapon and give arm 2 back; their stun abort clears arm 1 only (arm 2
// stays as the strike took it). Footwork gives both arms back, the dodge only arm 1, the jump takes
// nothing, and the fear run gives arm 2 back only to a fighter without a weapon hand.
inline const Hands strike{false, true, true}, strikeStunned{false, false, true}, footwork{true, true, true},
    flee{true, false, true}, kickHands{true, true, false};

}  // namespace enemy_test
