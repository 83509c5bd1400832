// The executable's command line: every option strict, every mistake exit code 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <chrono>
#include <functional>
#include <string>

#include "tests/fixtures/shell_run.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testing_support::ShellRun;

Outcome run(const std::string& args, const std::string& env = "") {
    static const std::string data = [] {
        std::string d = (fs::temp_directory_path() / "knockabout-args-XXXXXX").string();
        if (!::mkdtemp(d.data())) throw std::runtime_error("mkdtemp failed");
        return d;
    }();
    std::string cmd = "KNOCKABOUT_DATA='" + data + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " + env +
                      " '" + KNOCKABOUT_BIN + "' " + args + " 2>/dev/null";
    return testing_support::shellRun(cmd);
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
        {"--seconds 0.1 --seconds 0.2", 2},  // a second value is a mistake, not an override
        {"--seconds 0.1 --scene scenario/stand", 2},
        {"--seconds 0.1 --editor", 2},  // the editor needs a window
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
    // Refused before a window opens.
    EXPECT_EQ(run("--editor --scene scene/menu --seconds 0.1").code, 2) << "the menu has no level to edit";
    EXPECT_EQ(run("--scene scenario/stand --seconds 0.1 --screenshot ''").code, 2);
}

// Standard error alone, standard output dropped.
Outcome runForErrors(const std::string& args, const std::string& env) {
    return run(args + " 2>&1 >/dev/null; exit $?", env);
}

int lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

TEST(AppArguments, AWrongAssetFolderIsNamed) {
    Outcome r = runForErrors("--headless --seconds 0.1", "KNOCKABOUT_ASSETS=/nonexistent-assets");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("no catalog.json in /nonexistent-assets"), std::string::npos) << r.out;
}

// A damaged copy of the shipped assets, one file changed at a time: each run exits 2 with one line
// that names the file and the field, whether the damage is a syntax slip, a value Box2D cannot live
// with, a count that would take minutes to load or a level that cannot be built.
TEST(AppArguments, DamagedAssetsAreOneNamedErrorAndExitTwo) {
    std::string assets = (fs::temp_directory_path() / "knockabout-assets-XXXXXX").string();
    ASSERT_NE(::mkdtemp(assets.data()), nullptr);
    fs::copy(KNOCKABOUT_ASSET_DIR, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    using nlohmann::json;
    struct Case {
        const char* file;
        std::function<void(json&)> damage;
        const char* args;
        const char* expect;
    } cases[] = {
        {"catalog.json", [](json& j) { j["zz"] = 1; }, "--scene scene/game --level 3", "catalog.json: zz: expected a file name"},
        {"templates/weapons/katana.json", [](json& j) { j["children"][0]["components"][0]["mass"] = 3e38; },
         "--scene scenario/duel-11", "templates/weapons/katana.json: Katana/Blade: Rigidbody2D.mass: "},
        {"templates/weapons/katana.json", [](json& j) { j["children"][0]["components"][0]["mass"] = 1e-45; },
         "--scene scenario/duel-11", "templates/weapons/katana.json: Katana/Blade: Rigidbody2D.mass: expected a mass"},
        {"templates/weapons/rifle.json", [](json& j) { j["children"][3]["components"][1]["offset"] = {0, -300}; },
         "--scene scenario/duel-7", "templates/weapons/rifle.json: Rifle/Bullet: CapsuleCollider2D.offset: "},
        {"templates/levels/object_2.json",
         [](json& j) {
             json many = json::array();
             while (many.size() < 20000) many.push_back(j["components"][many.size() % j["components"].size()]);
             j["components"] = many;
         },
         "--scene scene/game --level 47", "templates/levels/object_2.json: Barrel: components: 20000 components"},
        {"levels/level_00.json", [](json& j) { j["Points"][5] = {999, 999, 5}; }, "--scene scene/game --level 0",
         "levels/level_00.json: Points: "},
    };
    for (const Case& c : cases) {
        fs::path file = fs::path(assets) / c.file;
        std::string original;
        {
            std::ifstream in(file);
            original.assign(std::istreambuf_iterator<char>(in), {});
        }
        json j = json::parse(original);
        c.damage(j);
        std::ofstream(file, std::ios::trunc) << j.dump();
        auto start = std::chrono::steady_clock::now();
        Outcome r = runForErrors(std::string("--headless --seconds 3 ") + c.args, "KNOCKABOUT_ASSETS='" + assets + "'");
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.code, 2) << c.expect;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
        EXPECT_EQ(lines(r.out), 1) << r.out;
        EXPECT_LT(took, 10) << c.expect;
        std::ofstream(file, std::ios::trunc) << original;
    }
    // However the game is started, a damaged catalog is the same one line.
    {
        fs::path catalog = fs::path(assets) / "catalog.json";
        const std::string original = [&] {
            std::ifstream in(catalog);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        json j = json::parse(original);
        j["zz"] = 1;
        std::ofstream(catalog, std::ios::trunc) << j.dump();
        for (const char* args : {"--editor --level 3 --seconds 1", "--scene scenario/clear --level 3 --seconds 1",
                                 "--headless --scene scenario/clear --seconds 1", "--seconds 1"}) {
            Outcome r = runForErrors(args, "KNOCKABOUT_ASSETS='" + assets + "'");
            EXPECT_EQ(r.code, 2) << args;
            EXPECT_NE(r.out.find("catalog.json: zz: expected a file name"), std::string::npos) << args << ": " << r.out;
            EXPECT_EQ(lines(r.out), 1) << args << ": " << r.out;
        }
        std::ofstream(catalog, std::ios::trunc) << original;
    }
    // A level refused after the scene loaded still reports the run.
    fs::path level = fs::path(assets) / "levels/level_00.json";
    json j = json::parse(std::ifstream(level));
    j["Points"][5] = {999, 999, 5};
    std::ofstream(level, std::ios::trunc) << j.dump();
    Outcome report = run("--headless --scene scene/game --level 0 --seconds 1", "KNOCKABOUT_ASSETS='" + assets + "'");
    EXPECT_EQ(report.code, 2);
    EXPECT_NE(report.out.find("\"scene\":\"scene/game\""), std::string::npos) << report.out;
    fs::remove_all(assets);
}

// Asked for with a screenshot, the frame times come at the end as in a played run.
TEST(AppArguments, FrameStatsComeWithAScreenshotToo) {
    std::string file = testing::TempDir() + "frame_stats_" + std::to_string(::getpid()) + ".png";
    Outcome r = run("--scene scenario/stand --seconds 0.2 --frame-stats --screenshot '" + file + "'");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("frames 11, p50 ", 0), 0u) << r.out;  // the first frame and one per step
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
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
