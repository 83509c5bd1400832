// scenario/campaign: the shipped game from boot through the menu and the levels in one process, the
// buttons pressed on the live interface and the scripted player at the controls.
#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "game/core/settings_keys.h"
#include "game/fighters/unit_life.h"
#include "game/shell/campaign.h"
#include "tests/fixtures/game_test.h"
#include "tests/fixtures/shell_run.h"

namespace shell_test {
namespace {

using knockabout::Campaign;

class CampaignRun : public testing_support::GameTest {
protected:
    /// What the command line's --level, --to and --tries set.
    void ask(int from, int to, int tries) {
        auto& o = world->state<knockabout::LaunchOptions>();
        o.campaignFrom = from;
        o.campaignTo = to;
        o.campaignTries = tries;
    }
    /// The executable's headless report of `args`, its data in this test's folder.
    eng::Json runHeadless(const std::string& args) {
        std::string cmd = "KNOCKABOUT_DATA='" + dir.string() + "' SDL_AUDIODRIVER=dummy '" + KNOCKABOUT_BIN +
                          "' --headless --scene scenario/campaign " + args;
        return testing_support::lastLineJson(testing_support::shellRun(cmd).out);
    }
    /// Frames until `done` or `seconds` of game time.
    template <class F>
    bool runUntil(F done, float seconds) {
        const float until = world->time.time + seconds;
        while (!done() && world->time.time < until) world->frame(0.02f);
        return done();
    }
};

TEST_F(CampaignRun, TwoLevelsOneAfterTheOtherThroughTheRealButtonsThenHome) {
    eng::Json r = runHeadless("--level 3 --to 4 --seed 1");
    ASSERT_TRUE(r.is_object()) << "no report";
    EXPECT_EQ(r["campaign"]["finished"], true) << r["campaign"];
    EXPECT_EQ(r["scene"], "scene/menu") << "it went Home at the end";
    ASSERT_EQ(r["levels"].size(), 2u) << r["levels"];
    for (int i = 0; i < 2; ++i) {
        const eng::Json& l = r["levels"][size_t(i)];
        SCOPED_TRACE(l.dump());
        EXPECT_EQ(l["level"], 3 + i) << "the menu's level page, then the Next level button";
        EXPECT_EQ(l["cleared"], true);
        EXPECT_GE(l["tries"].get<int>(), 1);
        EXPECT_GT(l["clearedAt"].get<float>(), 3);
        EXPECT_EQ(l["hurtAfterClear"], 0);
        EXPECT_EQ(l["audioWired"], true) << "the switches reach the kept music object on the second load too";
    }
    EXPECT_EQ(r["levelsCleared"], 2);
    EXPECT_EQ(r["menuSilent"], true);
    EXPECT_EQ(r["reachedEnding"], false);
    EXPECT_EQ(onDisk().getInt(knockabout::keys::level, -1), 5) << "the Next level button saved the way";
}

TEST_F(CampaignRun, AKnockOutIsContinuedUntilTheTriesAreUsedUpThenItGoesHome) {
    ask(2, 2, 2);
    world->loadScene("scenario/campaign");
    auto* campaign = world->findObjectOfType<Campaign>();
    ASSERT_TRUE(campaign);
    for (int knockOut = 1; knockOut <= 2; ++knockOut) {
        SCOPED_TRACE(knockOut);
        ASSERT_TRUE(runUntil(
            [&] {
                return world->sceneName() == "scene/game" && !campaign->levels.empty() &&
                       campaign->levels.back().tries == knockOut && world->find("Player");
            },
            60));
        world->runSeconds(2);  // its check of the pause page is over
        ASSERT_EQ(world->sceneName(), "scene/game");
        world->find("Player")->getComponent<knockabout::UnitLife>()->ApplyDamage(10000);
        world->runSteps(2);
    }
    ASSERT_TRUE(runUntil([&] { return campaign->finished; }, 60));
    ASSERT_EQ(campaign->levels.size(), 1u);
    EXPECT_EQ(campaign->levels[0].level, 2);
    EXPECT_EQ(campaign->levels[0].tries, 2) << "Continue once, then no more";
    EXPECT_FALSE(campaign->levels[0].cleared);
    EXPECT_TRUE(campaign->levels[0].audioWired);
    EXPECT_NE(campaign->stoppedBecause, "");
    EXPECT_EQ(world->sceneName(), "scene/menu");
    EXPECT_TRUE(campaign->menuSilent);
}

TEST_F(CampaignRun, ATryThatRunsOutOfTimeRestartsFromThePausePage) {
    ask(5, 5, 2);
    world->loadScene("scenario/campaign");
    auto* campaign = world->findObjectOfType<Campaign>();
    ASSERT_TRUE(campaign);
    campaign->tryLimit = 4;  // no level is cleared that fast: a player stuck in the terrain
    ASSERT_TRUE(runUntil([&] { return campaign->finished; }, 60));
    ASSERT_EQ(campaign->levels.size(), 1u);
    EXPECT_EQ(campaign->levels[0].tries, 2) << "Restart once, then no more";
    EXPECT_FALSE(campaign->levels[0].cleared);
    EXPECT_NE(campaign->stoppedBecause, "");
    EXPECT_EQ(world->sceneName(), "scene/menu");
}

}  // namespace
}  // namespace shell_test
