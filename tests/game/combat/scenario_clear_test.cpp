// scenario/clear: the shipped game scene played by the scripted player with the default sword, run
// by the executable as a headless scene, one process per level, all at once.
#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/shell/scripted_player.h"
#include "tests/fixtures/game_test.h"
#include "tests/fixtures/shell_run.h"

namespace combat_test {
namespace {

// Two of the tests play the game in child processes: start() launches the executable through a
// shell and returns its output pipe, and finish() takes that pipe and reads the run's report from
// the last line as JSON. A caller that starts several runs before finishing the first lets them
// overlap. The last test needs no child process, since it loads the same scene into the fixture's
// own world and steps it there to look at the live objects.
class ScenarioClear : public testing_support::GameTest {
protected:
    /// Starts `knockabout --headless --scene scenario/clear --level N`; its report is read by finish().
    FILE* start(int level, float seconds, int seed) {
        // The directory is named after the level alone, so runs that overlap must be of different
        // levels to keep their data apart.
        std::string data = (dir / ("level-" + std::to_string(level))).string();
        std::string cmd = "mkdir -p '" + data + "' && KNOCKABOUT_DATA='" + data + "' SDL_AUDIODRIVER=dummy '" +
                          KNOCKABOUT_BIN + "' --headless --scene scenario/clear --level " + std::to_string(level) +
                          " --seconds " + std::to_string(seconds) + " --seed " + std::to_string(seed);
        // popen returns without waiting for the command, which is what lets the caller start the
        // next run straight away.
        return ::popen(cmd.c_str(), "r");
    }
    static eng::Json finish(FILE* p) { return testing_support::lastLineJson(testing_support::finishRun(p).out); }
};

TEST_F(ScenarioClear, TheScriptedPlayerClearsAtLeastEightOfTheFirstTenLevelsWithinTwoMinutes) {
    constexpr int kLevels = 10, kSeed = 1;
    std::vector<FILE*> runs;
    for (int level = 0; level < kLevels; ++level) runs.push_back(start(level, 120, kSeed));
    int cleared = 0;
    for (int level = 0; level < kLevels; ++level) {
        eng::Json r = finish(runs[size_t(level)]);
        // The lines below index into the report, so a missing one ends the test here.
        ASSERT_TRUE(r.is_object()) << "level " << level << ": no report";
        EXPECT_EQ(r["scene"], "scenario/clear");
        EXPECT_EQ(r["level"], level) << "the game scene built the asked level";
        EXPECT_EQ(r["nextLevel"], level + 1);
        ASSERT_TRUE(r.contains("cleared") && r.contains("playerAlive"));
        // The order matters: clearedAt is read only once cleared is known to be true, here and in
        // the printout below.
        const bool ok = r["cleared"].get<bool>() && r["clearedAt"].get<float>() <= 120;
        if (ok) {
            ++cleared;
            EXPECT_EQ(r["GameManage"]["ennemy"], 0) << "cleared means no enemy is left";
            EXPECT_EQ(r["nextLevelPressed"], true) << "the end screen's button was pressed, level " << level;
        }
        // The string built for the time is a temporary that lives until the whole printf call is
        // done, so its c_str() stays valid.
        std::printf("level %d (seed %d): %s\n", level, kSeed,
                    ok ? ("cleared in " + std::to_string(r["clearedAt"].get<float>()) + " s").c_str()
                       : r["playerAlive"].get<bool>() ? "not cleared" : "player died");
    }
    EXPECT_GE(cleared, 8);
}

TEST_F(ScenarioClear, TheNextLevelAfterTheLastIsTheFirst) {
    // Level 89 is the last, so its successor wraps to 0, while level 3 shows the ordinary step to
    // 4. Half a second is enough because nextLevel is reported whether or not the level was
    // cleared.
    FILE* last = start(89, 0.5f, 1);
    FILE* third = start(3, 0.5f, 1);
    eng::Json a = finish(last), b = finish(third);
    EXPECT_EQ(a["nextLevel"], 0);
    EXPECT_EQ(b["nextLevel"], 4);
    EXPECT_EQ(a["cleared"], false) << "half a second in, nothing is cleared";
}

TEST_F(ScenarioClear, TheScriptedPlayerTakesTheSticksPlaceInTheShippedScene) {
    knockabout::GenLevel::levelOverride(*world) = 2;
    world->loadScene("scenario/clear");
    ASSERT_NE(world->find("Main Camera"), nullptr) << "the game scene's own objects come with the scenario";
    world->runSeconds(2);
    auto* bot = world->findObjectOfType<knockabout::ScriptedPlayer>();
    ASSERT_NE(bot, nullptr);
    auto* player = world->find("Player")->getComponent<knockabout::PlayerDirection>();
    EXPECT_NE(player->direction, (eng::Vec2{0, 0})) << "it steers the player; the stick no longer zeroes the aim";
    // Waits in slices of one second and stops at the first press, so the scene runs for at most 22
    // seconds in all.
    for (int i = 0; i < 20 && bot->presses == 0; ++i) world->runSeconds(1);
    EXPECT_GT(bot->presses, 0) << "and strikes once in reach";
}

}  // namespace
}  // namespace combat_test
