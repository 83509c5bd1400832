// `--frame-stats`: a windowed run (SDL's dummy video here) ends with its frame count and frame times.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>
#include <string>

#include "game/app_main.h"

namespace {

TEST(FrameStats, AWindowedRunEndsWithItsFrameCountAndFrameTimes) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    const char* argv[] = {"knockabout", "--scene", "scenario/stand", "--seconds", "0.5", "--frame-stats"};
    testing::internal::CaptureStdout();
    int rc = knockabout::runApp(6, const_cast<char**>(argv));
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(frames (\d+), p50 ([0-9.]+) ms, p99 ([0-9.]+) ms, max ([0-9.]+) ms)"))) << out;
    EXPECT_GT(std::stoi(m[1]), 0);
    double p50 = std::stod(m[2]), p99 = std::stod(m[3]), max = std::stod(m[4]);
    EXPECT_GT(p50, 0);
    EXPECT_LE(p50, p99);
    EXPECT_LE(p99, max);
}

}  // namespace
