#pragma once
// Runs of the one-fighter scenarios (scenario/enemy-KIND, scenario/boss-NAME and their -wait
// variants) and what their reports prove: which of the fighter's own attacks started, how many of
// its blows took the player's life, and whether the fight was won.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/fixtures/game_test.h"

namespace enemy_test {

struct DuelCase {
    const char* name;                  ///< KIND or NAME
    std::vector<std::string> attacks;  ///< the fighter's own attacks (not its jumps, blinks or taunts)
};

/// Replaces the fixture's world `w` by a new one of `seed` that plays `scene`.
inline eng::Json runDuel(std::unique_ptr<eng::World>& w, const std::string& scene, uint64_t seed, float seconds) {
    w = testing_support::gameWorld(seed);
    w->loadScene(scene);
    w->runSeconds(seconds);
    return w->report();
}

/// How many starts of the case's own attacks the report names.
inline int ownAttacksStarted(const DuelCase& c, const eng::Json& r) {
    int n = 0;
    for (const std::string& a : c.attacks) n += r["attacksStarted"].value(a, 0);
    return n;
}

inline bool won(const eng::Json& r) { return r["enemiesAlive"].get<int>() == 0 && r["playerLife"].get<float>() > 0; }

/// Against a player that lets it, the fighter starts its own attacks in every seed and lands at least
/// one blow in two seeds of three; while the player holds still it strikes nothing.
inline void expectItAttacksAPlayerWhoWaits(std::unique_ptr<eng::World>& w, const std::string& scene, const DuelCase& c) {
    int landed = 0;
    std::string runs;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        w = testing_support::gameWorld(seed);
        w->loadScene(scene + "-wait");
        w->runSeconds(14);
        const eng::Json held = w->report();
        EXPECT_EQ(held["presses"].get<int>(), 0) << "the player holds back, seed " << seed;
        const bool bothUp = held["enemiesAlive"].get<int>() > 0 && held["playerLife"].get<float>() > 0;
        w->runSeconds(46);
        const eng::Json r = w->report();
        runs += " seed " + std::to_string(seed) + ": " + r.dump();
        if (bothUp) {
            EXPECT_GE(r["presses"].get<int>(), 1) << "then it fights, seed " << seed;
        }
        EXPECT_GE(ownAttacksStarted(c, r), 1) << "seed " << seed << ": " << r.dump();
        landed += r["playerHitsTaken"].get<int>() >= 1;
    }
    EXPECT_GE(landed, 2) << runs;
}

}  // namespace enemy_test
