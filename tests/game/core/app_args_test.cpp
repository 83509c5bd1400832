// The executable's command line: every option strict, every mistake exit code 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
};

Outcome run(const std::string& args, const std::string& env = "") {
    static const std::string data = [] {
        std::string d = (fs::temp_directory_path() / "knockabout-args-XXXXXX").string();
        if (!::mkdtemp(d.data())) throw std::runtime_error("mkdtemp failed");
        return d;
    }();
    std::string cmd = "KNOCKABOUT_DATA='" + data + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " + env +
                      " '" + KNOCKABOUT_BIN + "' " + args + " 2>/dev/null";
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AppArguments, EachOptionIsStrict) {
    struct Case {
        const char* args;
        int code;
    };
    const std::string ok = "--headless --scene scenario/stand ";
    const Case cases[] = {
        {"--seconds 0.1", 0},
        {"--seconds 1e9", 2},
        {"--seconds inf", 2},
        {"--seconds nan", 2},
        {"--seconds ''", 2},
        {"--seconds 5x", 2},
        {"--seconds -1", 2},
        {"--seconds 86400.5", 2},
        {"--seconds", 2},
        {"--seconds 0.1 --seed 4294967295", 0},
        {"--seconds 0.1 --seed 4294967296", 2},
        {"--seconds 0.1 --seed -1", 2},
        {"--seconds 0.1 --seed ''", 2},
        {"--seconds 0.1 --seed 1.5", 2},
        {"--seconds 0.1 --level 3", 2},  // a level outside scene/game means nothing
        {"--seconds 0.1 --screenshot x.png", 2},
        {"--seconds 0.1 --bogus", 2},
    };
    for (const Case& c : cases) {
        Outcome r = run(ok + c.args);
        EXPECT_EQ(r.code, c.code) << c.args;
    }
    EXPECT_EQ(run("--headless --scene scene/game --level 90 --seconds 0.1").code, 2);
    EXPECT_EQ(run("--headless --scene scenario/clear --level 3 --seconds 0.1").code, 0) << "a scene built on the game's";
    EXPECT_EQ(run("--frame-stats --headless --scene scenario/stand --seconds 0.1").code, 2);
    EXPECT_EQ(run("--headless --scene scene/none").code, 2);
    const Case campaign[] = {
        {"--scene scenario/campaign --level 4 --to 5 --tries 2 --seconds 0.1", 0},
        {"--scene scenario/clear --to 5 --seconds 0.1", 2},  // only a campaign has a last level
        {"--scene scenario/clear --tries 2 --seconds 0.1", 2},
        {"--scene scenario/campaign --level 5 --to 4 --seconds 0.1", 2},
        {"--scene scenario/campaign --to 90 --seconds 0.1", 2},
        {"--scene scenario/campaign --tries 0 --seconds 0.1", 2},
    };
    for (const Case& c : campaign) EXPECT_EQ(run(std::string("--headless ") + c.args).code, c.code) << c.args;
}

TEST(AppArguments, HelpPrintsTheUsageAndExitsZero) {
    Outcome r = run("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("usage: knockabout"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--seconds"), std::string::npos) << r.out;
}

// A level whose colour scheme is broken still plays headless (the part is skipped), but the run
// says so: the report is printed and the exit code is 2. In the window a scene that cannot load
// ends the run with 2 instead of a black window.
TEST(AppArguments, AFailedAssetMakesTheRunExitTwo) {
    std::string assets = (fs::temp_directory_path() / "knockabout-assets-XXXXXX").string();
    ASSERT_NE(::mkdtemp(assets.data()), nullptr);
    fs::copy(KNOCKABOUT_ASSET_DIR, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& e : fs::directory_iterator(assets + "/data/levels"))
        if (e.path().filename().string().starts_with("colorenv_")) std::ofstream(e.path()) << "{\"broken\": ";
    Outcome headless = run("--headless --scene scene/game --level 0 --seconds 1", "KNOCKABOUT_ASSETS='" + assets + "'");
    EXPECT_EQ(headless.code, 2);
    EXPECT_NE(headless.out.find("\"scene\":\"scene/game\""), std::string::npos) << headless.out;
    EXPECT_EQ(run("--headless --scene scene/game --level 0 --seconds 1").code, 0) << "the shipped assets all load";
    EXPECT_EQ(run("--scene scene/none --seconds 1").code, 2);
    fs::remove_all(assets);
}

}  // namespace
