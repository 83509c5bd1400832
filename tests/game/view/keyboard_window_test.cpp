// A real window under X driven only by keys sent from outside (xdotool): hold Right, then strike
// with Space while still aiming right. The run's report says where the player got to and what the
// enemies' life came to. Skipped without an X display or xdotool.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/fields.h"
#include "tests/fixtures/shell_run.h"

namespace {

namespace fs = std::filesystem;

using testing_support::lastLineJson;
using testing_support::shellRun;
using Shell = testing_support::ShellRun;

const eng::Json* fighter(const eng::Json& report, const char* name) {
    auto list = report.find("fighters");
    if (list == report.end() || !list->is_array()) return nullptr;
    for (const eng::Json& f : *list)
        if (f.value("name", "") == name) return &f;
    return nullptr;
}

TEST(KeyboardWindow, KeysAloneWalkThePlayerRightAndItsBlowsLand) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || shellRun("command -v xdotool >/dev/null && echo yes").out.empty())
        GTEST_SKIP() << "needs an X display and xdotool";
    std::string data = (fs::temp_directory_path() / "knockabout-keys-XXXXXX").string();
    ASSERT_NE(::mkdtemp(data.data()), nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The fight runs on the wall clock: under the sanitizers the game plays too slowly for the keys' timing.
    fs::remove_all(data);
    GTEST_SKIP() << "the keys' timing needs a game at full speed";
#endif
    const std::string env = "KNOCKABOUT_DATA='" + data + "' SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software ";
    const std::string bin = std::string("'") + KNOCKABOUT_BIN + "' --scene scene/game --level 0 ";

    Shell start = shellRun(env + bin + "--headless --seconds 0.1 2>/dev/null");
    ASSERT_EQ(start.code, 0);
    const eng::Json startReport = lastLineJson(start.out);
    const eng::Json* player0 = fighter(startReport, "Player");
    ASSERT_NE(player0, nullptr) << start.out;

    // The keys go to the game's own window, found by its process once it is mapped. The fight runs
    // on the wall clock, so now and then the enemies knock the player out before a blow lands: a
    // few tries, one of which must both walk the player right and land a blow.
    const std::string keys = "SDL_VIDEODRIVER=x11 " + bin + "--seconds 10 2>/dev/null & pid=$!; "
                             "wid=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid | head -1); "
                             "for t in $(seq 50); do [ -n \"$wid\" ] || break; xdotool windowfocus $wid 2>/dev/null; "
                             "[ \"$(xdotool getwindowfocus 2>/dev/null)\" = \"$wid\" ] && break; sleep 0.1; done; sleep 0.3; "
                             "xdotool keydown Right; sleep 3; "
                             "for i in $(seq 16); do xdotool key space; sleep 0.35; done; "
                             "xdotool keyup Right; wait $pid";
    bool landed = false;  // walked at least 5 units right and the enemies lost life
    for (int attempt = 0; attempt < 3 && !landed; ++attempt) {
        Shell play = shellRun(env + keys);
        if (play.code == 3) {
            fs::remove_all(data);
            GTEST_SKIP() << "SDL cannot open a window on this display";
        }
        ASSERT_EQ(play.code, 0) << play.out;
        const eng::Json report = lastLineJson(play.out);
        const eng::Json* player = fighter(report, "Player");
        ASSERT_NE(player, nullptr) << play.out;
        const bool walked = (*player)["x"].get<float>() - (*player0)["x"].get<float>() >= 5;
        float life = 0, full = 0;
        int enemies = 0;
        for (const eng::Json& f : report["fighters"])
            if (f.value("name", "") != "Player") {
                life += f["life"].get<float>();
                full += f["maxLife"].get<float>();
                ++enemies;
            }
        ASSERT_GT(enemies, 0) << play.out;
        landed = walked && life < full;
        if (!landed)
            std::fprintf(stderr, "try %d: %s: %s\n", attempt + 1, walked ? "no blow landed" : "the player did not walk 5 units right",
                         play.out.c_str());
    }
    fs::remove_all(data);
    EXPECT_TRUE(landed) << "in none of the tries did the player walk right and land a blow";
}

}  // namespace
