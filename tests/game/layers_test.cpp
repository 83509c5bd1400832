// The build refuses an include that goes up the game's folders; these run the same check on the
// shipped tree and on small trees that break the rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixtures/shell_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the layer check script through CMake in a shell and judges it by exit code and printed
// text. check() points the script at a game folder, and 2>&1 folds the error stream into the
// output the tests search. LayerCheck gives every test a temporary folder to fill with write(),
// and removes it afterwards.
testing_support::ShellRun check(const fs::path& gameDir) {
    return testing_support::shellRun(std::string(KNOCKABOUT_CMAKE) + " -DGAME_DIR=" + gameDir.string() + " \"-DLAYERS=" +
                                     KNOCKABOUT_LAYERS + "\" -P " + KNOCKABOUT_LAYER_CHECK + " 2>&1");
}

class LayerCheck : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& file, const std::string& text) {
        // An ofstream does not create folders; without this the write would fail silently.
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
};

TEST_F(LayerCheck, TheShippedGameIncludesOnlyDownward) {
    // The game folder is found from the script's own path, two levels up, so moving the script
    // breaks this line.
    testing_support::ShellRun o = check(fs::path(KNOCKABOUT_LAYER_CHECK).parent_path().parent_path() / "game");
    EXPECT_EQ(o.code, 0) << o.out;
}

TEST_F(LayerCheck, AnIncludeOfAHigherFolderFailsNamingTheFileAndTheInclude) {
    write("view/cam.cpp", "#include \"game/core/settings.h\"\n#include \"game/view/cam.h\"\n");
    write("core/settings.cpp", "#include \"game/core/settings.h\"\n  #include \"game/shell/menu.h\"\n");
    testing_support::ShellRun o = check(root);
    EXPECT_NE(o.code, 0);
    // The path is reported under game/ though the tree lies in a temporary folder, and the
    // include's two leading spaces are dropped.
    EXPECT_NE(o.out.find("game/core/settings.cpp: #include \"game/shell/menu.h\""), std::string::npos) << o.out;
    // Downward and same-folder includes are not faults.
    EXPECT_EQ(o.out.find("game/view/cam.cpp"), std::string::npos) << o.out;
}

TEST_F(LayerCheck, AFolderOutsideTheListAndATopFileIncludedFromBelowFail) {
    // This include is harmless in itself; the unlisted folder is the fault.
    write("extras/thing.cpp", "#include \"game/core/settings.h\"\n");
    write("fighters/body.cpp", "#include \"game/registry.h\"\n");
    testing_support::ShellRun o = check(root);
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.out.find("game/extras/thing.cpp"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("game/fighters/body.cpp: #include \"game/registry.h\""), std::string::npos) << o.out;
}

}  // namespace
