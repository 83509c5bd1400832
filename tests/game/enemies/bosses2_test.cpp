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

TEST_P(BossFights, ItsBrainStrikesAFoe) {
    place(GetParam(), 0);
    PlayerDirection* victim = foe(3);
    for (int i = 0; i < 30 * 50 && lifeOf(victim)->MaxHp >= 100; ++i) world->runSteps(1);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the boss never struck its foe in 30 s";
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossFights, ::testing::Values(kKickBoss, kChargeBoss, kTentacleBoss, kSpinBoss));

TEST_F(Bosses, NoBossListsItsAttacksAmongTheScriptsAStunSwitchesOff) {
    for (const char* t : {kKickBoss, kChargeBoss, kTentacleBoss, kSpinBoss}) {
        PlayerDirection* boss = place(t, 0);
        const auto& removed = lifeOf(boss)->scriptRemove;
        ASSERT_GE(removed.size(), 5u) << t;
        for (const auto& r : removed)
            EXPECT_EQ(dynamic_cast<knockabout::ATTACK_CLASS*>(r.get()), nullptr) << t << " lists an attack";
        EXPECT_TRUE(lifeOf(boss)->boss) << t;
    }
}

// ---- each attack's timeline: the three ends and an abort in each phase ----

enum class Abort { None, SetUp, WindUp, Strike, Recovery };

struct TimelineCase {
    const char* templ;
    const char* child;
    Abort abort;
    bool hit;            ///< a foe stands within reach
    float reach = 2;
    const char* name = "";
};

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.templ << " " << c.child; }

std::string timelineName(const ::testing::TestParamInfo<TimelineCase>& i) {
    static const char* phases[] = {"Runs", "AbortAtSetUp", "AbortInWindUp", "AbortInStrike", "AbortInRecovery"};
    return std::string(i.param.child) + phases[int(i.param.abort)] + (i.param.hit ? "WithHit" : "AfterMiss");
}

class BossTimeline : public Bosses, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(BossTimeline, EndsInTimeAndHandsTheBodyBack) {
    const TimelineCase k = GetParam();
    PlayerDirection* pd = owner(k.templ);
    PlayerDirection* victim = foe(k.hit ? k.reach : 40);
    StepAttack* a = move(pd, k.child);
    const knockabout::Punch& p = *a->DataPunch;
    brainOf(pd)->player = &victim->rb->gameObject();  // the kick's bounces aim at the foe
    // Only the attack is timed here: a foe's touch on the weak point would stun the boss.
    pd->gameObject().find("Marks")->setActive(false);
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    int steps = 0;
    auto stepOnce = [&] {
        world->runSteps(1);
        ++steps;
    };
    if (k.abort != Abort::None) {
        int at = 1;
        if (k.abort == Abort::WindUp) at = std::max(2, p.PrepTime / 2);
        if (k.abort == Abort::Strike) at = p.PrepTime + 2;
        if (k.abort == Abort::Recovery) {
            for (int i = 0; i < p.AttackTime + 5 && a->timeRecovery <= 1; ++i) stepOnce();
            ASSERT_GT(a->timeRecovery, 1) << "no recovery: the foe at " << k.reach << " was never struck";
        } else {
            while (steps < at - 1) stepOnce();
        }
        ASSERT_TRUE(a->enabled());
        lifeOf(pd)->StunActivate(2);
        stepOnce();
        EXPECT_FALSE(a->enabled()) << "a stun ends the attack in the step that finds it";
    } else {
        const int limit = p.AttackTime + p.RecoveryTime + 2;
        while (a->enabled() && steps < limit) stepOnce();
        ASSERT_FALSE(a->enabled()) << "still running after " << limit << " steps";
        if (k.hit) {
            EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the foe at " << k.reach << " was not struck";
            EXPECT_LE(steps, p.AttackTime + p.RecoveryTime - 2);
        } else {
            EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
            EXPECT_LE(steps, p.AttackTime + std::max(0, p.RecoveryTime - 2));
        }
    }
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->running());
}

#define BOSS_ROWS(T, C, R) \
    TimelineCase{T, C, Abort::None, false}, TimelineCase{T, C, Abort::None, true, R}, \
        TimelineCase{T, C, Abort::SetUp, false}, TimelineCase{T, C, Abort::WindUp, false}, \
        TimelineCase{T, C, Abort::Strike, false}, TimelineCase{T, C, Abort::Recovery, true, R}

INSTANTIATE_TEST_SUITE_P(EveryBossAttack, BossTimeline,
                         ::testing::Values(BOSS_ROWS(kKickBoss, "Kick", 1.5f), BOSS_ROWS(kChargeBoss, "Charge", 3),
                                           BOSS_ROWS(kTentacleBoss, "Whirl", 3),
                                           BOSS_ROWS(kTentacleBoss, "Spikes", 4),
                                           BOSS_ROWS(kSpinBoss, "Spin", 1.2f)),
                         timelineName);

}  // namespace
}  // namespace enemy_test
