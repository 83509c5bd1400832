// The build refuses an include that goes up the game's folders; these run the same check on the
// shipped tree and on small trees that break the rule.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome check(const fs::path& gameDir) {
    const std::string cmd = std::string(KNOCKABOUT_CMAKE) + " -DGAME_DIR=" + gameDir.string() + " \"-DLAYERS=" +
                            KNOCKABOUT_LAYERS + "\" -P " + KNOCKABOUT_LAYER_CHECK + " 2>&1";
    Outcome o;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) o.output += buf;
    int status = pclose(p);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

class LayerCheck : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
};

TEST_F(LayerCheck, TheShippedGameIncludesOnlyDownward) {
    Outcome o = check(fs::path(KNOCKABOUT_LAYER_CHECK).parent_path().parent_path() / "game");
    EXPECT_EQ(o.code, 0) << o.output;
}

TEST_F(LayerCheck, AnIncludeOfAHigherFolderFailsNamingTheFileAndTheInclude) {
    write("view/cam.cpp", "#include \"game/core/settings.h\"\n#include \"game/view/cam.h\"\n");
    write("core/settings.cpp", "#include \"game/core/settings.h\"\n  #include \"game/shell/menu.h\"\n");
    Outcome o = check(root);
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.output.find("game/core/settings.cpp: #include \"game/shell/menu.h\""), std::string::npos) << o.output;
    // Downward and same-folder includes are not faults.
    EXPECT_EQ(o.output.find("game/view/cam.cpp"), std::string::npos) << o.output;
}

TEST_F(LayerCheck, AFolderOutsideTheListAndATopFileIncludedFromBelowFail) {
    write("extras/thing.cpp", "#include \"game/core/settings.h\"\n");
    write("fighters/body.cpp", "#include \"game/registry.h\"\n");
    Outcome o = check(root);
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.output.find("game/extras/thing.cpp"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("game/fighters/body.cpp: #include \"game/registry.h\""), std::string::npos) << o.output;
}

}  // namespace
