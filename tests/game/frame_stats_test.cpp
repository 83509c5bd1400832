// `--frame-stats`: a windowed run (SDL's dummy video here) ends with its frame count and frame times,
// then the report a timed run prints.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "engine/core/fields.h"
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
    const size_t at = out.find("frames ");
    ASSERT_NE(at, std::string::npos) << out;
    int frames = 0;
    double p50 = 0, p99 = 0, max = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "frames %d, p50 %lf ms, p99 %lf ms, max %lf ms", &frames, &p50, &p99, &max), 4) << out;
    EXPECT_GT(frames, 0);
    EXPECT_GT(p50, 0);
    EXPECT_LE(p50, p99);
    EXPECT_LE(p99, max);
    // Then the run's report, as a headless run prints it, on the last line.
    const size_t last = out.find_last_of('\n', out.size() - 2);
    const eng::Json report = eng::Json::parse(out.substr(last + 1), nullptr, false);
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report.value("scene", ""), "scenario/stand");
    EXPECT_GT(report.value("steps", 0), 20);
}

}  // namespace
