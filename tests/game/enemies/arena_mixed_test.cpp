// The mixed arena: every kind of the roster once on each side, fighting with their brains until one
// side is gone, and no attack of any of them left running.
#include <algorithm>
#include <map>

#include "game/combat/attack_class.h"
#include "game/enemies/ennemy_manag.h"
#include "game/enemies/scenario_arena.h"
#include "tests/fixtures/test_world.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace enemy_test {
namespace {

using knockabout::ScenarioArena;

class MixedArena : public fighter_test::FighterWorld {};

// The longest an attack may stay on before it counts as stuck: three of its own timelines and two
// seconds, or ten seconds for a move that keeps no attack data.
int stuckAfter(const eng::Component* c) {
    if (auto* a = dynamic_cast<const knockabout::StepAttack*>(c); a && a->DataPunch)
        return 3 * (a->DataPunch->AttackTime + a->DataPunch->RecoveryTime) + 100;
    return 500;
}

TEST_F(MixedArena, EveryKindOnBothSidesEndsWithOneSideGoneWithin120SecondsAndNoAttackStuck) {
    eng::log::setEnabled(false);  // dozens of fighters log every blow
    auto w = testing_support::gameWorld(5);
    w->loadScene("scenario/arena-mixed");
    w->runSteps(1);
    auto* arena = w->findObjectOfType<ScenarioArena>();
    ASSERT_NE(arena, nullptr);
    const int kinds = int(arena->kinds().size());
    EXPECT_GE(kinds, 6) << "the roster's kinds, each once";
    EXPECT_EQ(arena->aliveAllies(), kinds);
    EXPECT_EQ(arena->aliveEnemies(), kinds);

    struct Watch {
        eng::Ref<eng::Component> move;
        std::string name;
        int bound, run = 0, longest = 0, starts = 0;
    };
    std::vector<Watch> moves;
    for (auto* brain : w->findObjectsOfType<knockabout::ennemyManag>())
        for (auto& a : brain->abilities)
            if (a) moves.push_back({a, brain->gameObject().name + "/" + a->gameObject().name, stuckAfter(a.get())});
    ASSERT_GE(moves.size(), size_t(2 * kinds));

    std::map<std::string, int> startsByKind;
    int steps = 0;
    for (; steps < 120 * 50 && arena->endStep < 0; ++steps) {
        w->runSteps(1);
        for (Watch& m : moves) {
            const bool on = m.move && m.move->enabled() && m.move->gameObject().activeInHierarchy();
            if (on && m.run == 0) ++m.starts;
            m.run = on ? m.run + 1 : 0;
            m.longest = std::max(m.longest, m.run);
        }
    }
    eng::log::setEnabled(true);
    const eng::Json r = w->report();
    ASSERT_GE(arena->endStep, 0) << r["alive"].dump();
    EXPECT_TRUE(arena->aliveAllies() == 0 || arena->aliveEnemies() == 0);
    int started = 0;
    for (const Watch& m : moves) {
        EXPECT_LE(m.longest, m.bound) << m.name << " stayed on " << m.longest << " steps";
        started += m.starts;
    }
    EXPECT_GE(started, 2 * kinds) << "the fighters attacked";
    EXPECT_GE(r["hits"].get<int>(), kinds) << "one side died of blows";
}

}  // namespace
}  // namespace enemy_test
