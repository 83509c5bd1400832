// Every one-enemy scenario in the catalog (scenario/enemy-KIND) as the headless run plays it: the
// scripted player with the default sword against that one enemy, and in scenario/enemy-KIND-wait a
// player that first lets it attack.
#include <set>
#include <string>

#include "tests/game/enemies/duel_runs.h"

namespace enemy_test {
namespace {

const DuelCase kKinds[] = {
    {"kicker", {"Hit_one"}},
    {"orb", {"SwordAttackOrb", "LaserOrb", "MissilesOrb"}},
    {"blinker", {"slice1"}},
    {"magnet", {"exempleAbiltiy", "magnet"}},
    {"legkicker", {"MultiplePied", "multipleKick", "KickGeant"}},
    {"gauntlet", {"PunchGant"}},
    {"shooter", {"smallShot", "sliceProj"}},
    {"inflater", {"Hit_Two", "TIredHit"}},
    {"burster", {"PowerUnleasehed", "slice1"}},
    {"shielded", {"slice1"}},
    {"illusionist", {"slice1"}},
    {"bomber", {"bombLaunch"}},
    {"spinner", {"spyke", "elbow"}},
    {"grabber", {"BrasAlong", "spiderGrab"}},
    {"toxic", {"exploseToxic"}},
    {"dodger", {"slice1", "roulade", "FearRun"}},
};

class EnemyScenario : public testing_support::GameTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(EnemyScenario, AttacksAPlayerWhoWaits) {
    expectItAttacksAPlayerWhoWaits(world, std::string("scenario/enemy-") + GetParam().name, GetParam());
}

TEST_P(EnemyScenario, IsBeatenWithinAMinuteInEverySeed) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const eng::Json r = runDuel(world, std::string("scenario/enemy-") + GetParam().name, seed, 60);
        EXPECT_TRUE(won(r)) << "seed " << seed << ": " << r.dump();
        EXPECT_GE(r["hits"].get<int>(), 1) << "seed " << seed;
    }
}

// The dodger's fear run is its rarest move; a player who waits sees it in two seeds of three.
TEST(EnemyScenarios, TheDodgerFleesFromAPlayerWhoWaits) {
    std::unique_ptr<eng::World> w;
    int fled = 0;
    std::string runs;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const eng::Json r = runDuel(w, "scenario/enemy-dodger-wait", seed, 60);
        runs += " " + r["attacksStarted"].dump();
        fled += r["attacksStarted"].value("FearRun", 0) >= 1;
    }
    EXPECT_GE(fled, 2) << runs;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyScenario, ::testing::ValuesIn(kKinds),
                         [](const auto& i) { return std::string(i.param.name); });

// The table above covers every enemy scenario that ships, and each has its waiting variant.
TEST(EnemyScenarios, EveryShippedKindIsInTheTable) {
    auto w = testing_support::gameWorld();
    std::set<std::string> listed;
    for (const DuelCase& c : kKinds) listed.insert(c.name);
    int kinds = 0;
    for (const std::string& address : w->assets().addresses()) {
        const std::string prefix = "scenario/enemy-";
        if (address.rfind(prefix, 0) != 0 || address == "scenario/enemy-room" || address.ends_with("-wait")) continue;
        ++kinds;
        EXPECT_TRUE(listed.count(address.substr(prefix.size()))) << address;
        EXPECT_TRUE(w->assets().has(address + "-wait")) << address;
    }
    EXPECT_EQ(kinds, int(listed.size()));
}

}  // namespace
}  // namespace enemy_test
