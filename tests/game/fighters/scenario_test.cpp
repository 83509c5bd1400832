// The scenario scenes, run for as long as the headless runs and the benchmarks run them.
#include <algorithm>
#include <cmath>

#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

// Loads a scenario scene, steps the world 50 times per game second and judges the fighter by its
// body's position and tilt or by the world's JSON report. load() returns the scene's
// PlayerDirection and throws when there is none, so a test can use the pointer unchecked. Tests
// that care about a passing state sample it after every step, while the others run for a set time
// and look at the end.
class FighterScenario : public FighterWorld {
protected:
    knockabout::PlayerDirection* load(const char* address) {
        world->loadScene(address);
        auto* pd = world->findObjectOfType<knockabout::PlayerDirection>();
        if (!pd) throw std::runtime_error("no fighter in the scenario");
        return pd;
    }
};

TEST_F(FighterScenario, StandsUprightForAMinute) {
    auto* pd = load("scenario/stand");
    float worst = 0;
    // 60 * 50 is 3000 steps, one minute. Tilt is sampled after each one, so a lean that the
    // fighter recovers from still counts.
    for (int i = 0; i < 60 * 50; ++i) {
        world->runSteps(1);
        worst = std::max(worst, tilt(*pd));
    }
    EXPECT_LT(worst, 15) << "torso tilt over 60 s";
    EXPECT_NEAR(pd->rb->position().y, 1.55, 0.2) << "still on its feet";
}

TEST_F(FighterScenario, StandReportsHowFarTheIdleFighterShuffled) {
    auto* pd = load("scenario/stand");
    world->runSteps(1);
    const float x0 = pd->rb->position().x;
    float farthest = 0;
    for (int i = 0; i < 20 * 50; ++i) {
        world->runSteps(1);
        // The largest distance to either side, not the final one: a fighter that slides 0.3 left
        // and comes back has drifted 0.3.
        farthest = std::max(farthest, std::abs(pd->rb->position().x - x0));
    }
    const eng::Json r = world->report();
    ASSERT_TRUE(r.contains("drift")) << r.dump();
    EXPECT_NEAR(r["drift"].get<float>(), farthest, 0.05f);
}

TEST_F(FighterScenario, StunnedSlowsTheGameAndReportsWhenItIsBackToFullSpeed) {
    world->loadScene("scenario/stunned");
    float firstSlow = -1;
    // -1 stands for "not slowed yet"; the loop ends at the first slowed step, or after 1500 steps
    // (30 s).
    for (int i = 0; i < 30 * 50 && firstSlow < 0; ++i) {
        world->runSteps(1);
        if (world->time.timeScale < 1) firstSlow = world->time.time;
    }
    ASSERT_GE(firstSlow, 0) << "the enemy never stunned the player";
    world->runSeconds(2);
    const eng::Json r = world->report();
    EXPECT_GE(r["stuns"].get<int>(), 1) << r.dump();
    EXPECT_FLOAT_EQ(r["minTimeScale"].get<float>(), 0.5f) << r.dump();
    ASSERT_TRUE(r["timeScaleBackAt"].is_number()) << r.dump();
    // The restorer brings it back after a third of the scale in game seconds (1/6 s at 0.5).
    const float back = r["timeScaleBackAt"].get<float>();
    EXPECT_GT(back, firstSlow);
    EXPECT_LT(back, firstSlow + 0.3f) << r.dump();
}

TEST_F(FighterScenario, WalksRightAtMostOfItsTopSpeed) {
    auto* pd = load("scenario/walk");
    world->runSeconds(10);
    // The missing 30% leaves room for getting up to speed: a top speed of 4 asks for 28 units in
    // 10 s.
    EXPECT_GE(pd->rb->position().x, 0.7f * pd->maxSpeed * 10);
    EXPECT_LT(tilt(*pd), 25);
    EXPECT_GT(pd->rb->position().y, 1.0f) << "on its feet, not crawling";
}

TEST_F(FighterScenario, ClimbsPastTheTopOfAThirtyDegreeSlope) {
    auto* pd = load("scenario/slope");
    world->runSeconds(15);
    EXPECT_GT(pd->rb->position().x, 12.4f);
    EXPECT_GT(pd->rb->position().y, 6.5f) << "on the top, not at the foot of the slope";
    EXPECT_LT(tilt(*pd), 30);
}

TEST_F(FighterScenario, HurtFighterDiesOnTheFourthHitAndLiesOnTheDeadLayer) {
    auto* pd = load("scenario/hurt");
    // 3.9 s and then 4.1 s straddle the last hit, so the life must fall from 25 to nothing between
    // the two readings.
    world->runSeconds(3.9f);
    EXPECT_FLOAT_EQ(pd->Char->MaxHp, 25);
    world->runSeconds(0.2f);
    EXPECT_LE(pd->Char->MaxHp, 0);
    EXPECT_TRUE(pd->Char->InstantDeath);
    // Time for further hits to land if the corpse could still be struck; the count below must stay
    // at 4.
    world->runSeconds(4);
    eng::Json report = world->report();
    ASSERT_EQ(report["fighters"].size(), 1u);
    const eng::Json& f = report["fighters"][0];
    EXPECT_EQ(f["name"], "Enemy");
    EXPECT_EQ(f["alive"], false);
    EXPECT_EQ(f["layer"], 1);
    EXPECT_FLOAT_EQ(f["life"].get<float>(), 0);
    EXPECT_EQ(report["hurt"]["hits"], 4) << "no hits on the corpse";
    for (const char* key : {"x", "y", "tilt", "maxSpeed"}) EXPECT_TRUE(f[key].is_number()) << key;
}

}  // namespace
}  // namespace fighter_test
