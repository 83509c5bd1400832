#pragma once
// Fixed-length windows: every repetition builds the same start state (not timed), then times the same
// number of steps by hand, so the figure doesn't depend on how many repetitions the library picks
// or on what the earlier ones did to the world. Reported per step.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

constexpr int kWindowSteps = 100;

/// `build()` returns the start state; `run(state, n)` steps it n times. Returns the total seconds timed.
template <class Build, class Run>
double fixedWindows(benchmark::State& s, Build build, Run run) {
    double total = 0;
    for (auto _ : s) {
        s.PauseTiming();
        auto world = build();
        s.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        run(*world, kWindowSteps);
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        s.SetIterationTime(t / kWindowSteps);
        total += t;
        s.PauseTiming();
        world.reset();
        s.ResumeTiming();
    }
    return total;
}

}  // namespace bench
