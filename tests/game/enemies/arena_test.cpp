// The enemy roster and the arena scenario: the roster's brains know their place in it, and ten
// fighters of it against ten converted ones fight until one side is gone, the same way every time
// for one seed.
#include <set>
#include <string>

#include "game/enemies/roster.h"
#include "game/enemies/scenario_arena.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::EnemyRoster;
using knockabout::ennemyManag;

class EnemyRosterTable : public EnemyWorld {};

TEST_F(EnemyRosterTable, EveryBrainsIndexIsItsTemplatesPositionInTheTable) {
    const EnemyRoster* r = world->assets().load<EnemyRoster>(EnemyRoster::address);
    ASSERT_GE(r->PowerUp.size(), 4u);
    std::set<std::string> seen;
    for (size_t i = 0; i < r->PowerUp.size(); ++i) {
        eng::GameObject* g = world->instantiate(r->PowerUp[i], {float(i) * 6, 0});
        auto* brain = g->getComponent<ennemyManag>();
        ASSERT_NE(brain, nullptr) << r->PowerUp[i].address;
        // A slot whose kind is not built yet repeats an earlier kind, which keeps its own index.
        if (seen.insert(r->PowerUp[i].address).second) {
            EXPECT_EQ(brain->index, int(i)) << r->PowerUp[i].address;
        }
        EXPECT_FALSE(brain->abilities.empty()) << r->PowerUp[i].address;
        for (auto& a : brain->abilities)
            EXPECT_FALSE(a->enabled()) << r->PowerUp[i].address << ": abilities wait for the brain";
    }
}

class EnemyArena : public fighter_test::FighterWorld {
protected:
    struct Outcome {
        eng::Json report;
        uint64_t hash;
    };
    static Outcome fight(uint64_t seed, float seconds) {
        auto w = testing_support::gameWorld(seed);
        w->loadScene("scenario/arena");
        w->runSeconds(seconds);
        return {w->report(), w->stateHash()};
    }
};

TEST_F(EnemyArena, TenAgainstTenEndWithOneSideGoneWithin120SecondsAndTheSameSeedFightsTheSameFight) {
    eng::log::setEnabled(false);  // twenty fighters log every blow
    const Outcome a = fight(7, 120);
    const Outcome b = fight(7, 120);
    eng::log::setEnabled(true);
    ASSERT_TRUE(a.report["endStep"].is_number()) << a.report["alive"].dump();
    EXPECT_LE(a.report["endStep"].get<long>(), 120 * 50);
    const int allies = a.report["alive"]["ally"], enemies = a.report["alive"]["enemy"];
    EXPECT_TRUE(allies == 0 || enemies == 0) << a.report["alive"].dump();
    EXPECT_GT(allies + enemies, 0) << "someone is left standing";
    EXPECT_GE(a.report["hits"].get<int>(), 10 * 3) << "ten fighters of one side died of blows";
    EXPECT_EQ(a.report, b.report);
    EXPECT_EQ(a.hash, b.hash);
}

TEST_F(EnemyArena, ReportsNoEndWhileBothSidesStand) {
    const Outcome a = fight(7, 2);
    EXPECT_TRUE(a.report["endStep"].is_null());
    EXPECT_EQ(a.report["alive"], (eng::Json{{"ally", 10}, {"enemy", 10}}));
}

}  // namespace
}  // namespace enemy_test
