#include <gtest/gtest.h>

#include "tests/fixtures/test_world.h"

namespace {

uint64_t runScene(const std::string& scene, uint64_t seed, float seconds, bool prepared = false) {
    auto w = testing_support::gameWorld(seed);
    w->loadScene(scene);
    if (prepared) w->prepare();
    w->runSeconds(seconds);
    return w->stateHash();
}

TEST(Determinism, SameSceneSameSeedSameState) {
    for (const char* scene : {"scenario/walk", "scenario/sword-duel"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(runScene(scene, 3, 4), runScene(scene, 3, 4));
    }
}

// A window prepares its scene before the first frame; it must play the same game as a headless run
// (the level loads its templates from its starts, the arena spawns from its own).
TEST(Determinism, APreparedSceneRunsAsOneThatIsNot) {
    for (const char* scene : {"scene/game", "scenario/arena-mixed"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(runScene(scene, 1, 2, true), runScene(scene, 1, 2, false));
    }
}

}  // namespace
