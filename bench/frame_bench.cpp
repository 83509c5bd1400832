// What a player waits for: drawing one frame with SDL's software renderer into an offscreen target
// (CPU time per frame, the world standing still between draws), and a level start (the scene built,
// then its first 50 frames; the worst of them is what stutters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/drawable.h"
#include "engine/render/sdl_renderer.h"
#include "game/levels/gen_level.h"
#include "game/registry.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLargestLevel = 87;  // the most placements of the ninety layouts (LevelBuild/largest)
constexpr int kStartFrames = 50;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game keeps its settings in a data folder: a fresh one, so no stored choice changes the run.
void freshDataFolder() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("knockabout-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    setenv("KNOCKABOUT_DATA", dir.c_str(), 1);
}

std::unique_ptr<eng::World> levelWorld(int level) {
    knockabout::registerGameComponents();
    eng::log::setEnabled(false);
    freshDataFolder();
    auto w = std::make_unique<eng::World>(1);
    knockabout::GenLevel::levelOverride(*w) = level;
    w->loadScene("scene/game");
    return w;
}

void drawFrames(benchmark::State& state, eng::World& world) {
    auto r = eng::SdlRenderer::offscreen(kWidth, kHeight);
    eng::drawWorld(world, *r);  // text textures made once
    for (auto _ : state) {
        double t0 = threadSeconds();
        eng::drawWorld(world, *r);
        state.SetIterationTime(threadSeconds() - t0);
    }
}

void FrameDraw_level87(benchmark::State& state) {
    auto world = levelWorld(kLargestLevel);
    world->runSeconds(3);  // built, and the camera has found the player
    drawFrames(state, *world);
}

void FrameDraw_arena(benchmark::State& state) {
    knockabout::registerGameComponents();
    eng::log::setEnabled(false);
    eng::World world(1);
    world.loadScene("scenario/arena");
    world.runSeconds(1);
    drawFrames(state, world);
}

void LevelStart_largest(benchmark::State& state) {
    double worst = 0, total = 0;
    int runs = 0;
    for (auto _ : state) {
        double t0 = threadSeconds();
        auto world = levelWorld(kLargestLevel);
        double frameWorst = threadSeconds() - t0;  // the scene's build is a frame of its own
        for (int f = 0; f < kStartFrames; ++f) {
            double f0 = threadSeconds();
            world->frame(0.02f);
            frameWorst = std::max(frameWorst, threadSeconds() - f0);
        }
        state.SetIterationTime(threadSeconds() - t0);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        worst = std::max(worst, frameWorst);
        total += frameWorst;
        ++runs;
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["mean_worst_frame_ms"] = runs ? total / runs * 1e3 : 0;
}

}  // namespace

BENCHMARK(FrameDraw_level87)->Name("FrameDraw/level87")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FrameDraw_arena)->Name("FrameDraw/arena")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LevelStart_largest)->Name("LevelStart/largest")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
