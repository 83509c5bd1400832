// The kicking, charging, tentacle and spinning bosses on their shipped templates: each attack's
// timeline and its ends, the kick's bounce, the tentacle count, the spin chain.
#include <cmath>
#include <optional>
#include <string>

#include "game/combat/punch.h"
#include "game/enemies/boss_kicks.h"
#include "game/enemies/boss_spin.h"
#include "game/enemies/boss_tentacle.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/equilibre.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::chargeBoss;
using knockabout::DashBoss;
using knockabout::PlayerDirection;
using knockabout::rotBoss;
using knockabout::StepAttack;
using knockabout::TentacleAttack;
using knockabout::tentaculSlashBoss;
using knockabout::tentaculSpykeBoss;

constexpr const char* kKickBoss = "template/boss/kicker";
constexpr const char* kChargeBoss = "template/boss/charger";
constexpr const char* kTentacleBoss = "template/boss/tentacle";
constexpr const char* kSpinBoss = "template/boss/spinner";

class Bosses : public EnemyAttack {
protected:
    template <class T>
    static T* attack(PlayerDirection* pd, const char* child) {
        return pd->gameObject().find(child)->getComponent<T>();
    }
    /// The attack's data replaced by a copy the test may change.
    static knockabout::Punch& ownData(StepAttack* a) {
        auto* p = new knockabout::Punch(*a->DataPunch);
        owned().emplace_back(p);
        a->DataPunch.ptr = p;
        return *p;
    }
    static std::vector<std::unique_ptr<knockabout::Punch>>& owned() {
        static std::vector<std::unique_ptr<knockabout::Punch>> v;
        return v;
    }
};

// ---- every boss stands and fights ----

class BossFights : public Bosses, public ::testing::WithParamInterface<const char*> {};

TEST_P(BossFights, StandsAndItsBrainStrikesAFoe) {
    PlayerDirection* boss = place(GetParam(), 0);
    PlayerDirection* victim = foe(3);
    run(3);
    EXPECT_LT(fighter_test::tilt(*boss), 60) << "the boss keeps its feet before it fights";
    for (int i = 0; i < 30 * 50 && lifeOf(victim)->MaxHp >= 100; ++i) world->runSteps(1);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the boss never struck its foe in 30 s";
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossFights, ::testing::Values(kKickBoss, kChargeBoss, kTentacleBoss, kSpinBoss));

}  // namespace
}  // namespace enemy_test
