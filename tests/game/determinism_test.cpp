#include <gtest/gtest.h>

#include "tests/fixtures/test_world.h"

namespace {

uint64_t runScene(const std::string& scene, uint64_t seed, float seconds) {
    auto w = testing_support::gameWorld(seed);
    w->loadScene(scene);
    w->runSeconds(seconds);
    return w->stateHash();
}

TEST(Determinism, SameSceneSameSeedSameState) {
    for (const char* scene : {"scenario/walk", "scenario/sword-duel"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(runScene(scene, 3, 4), runScene(scene, 3, 4));
    }
}

}  // namespace
