// The arena scenario at full cost: n fighters of the enemy roster against n converted to the
// player's side, with their brains, attacks and physics. Reported in game seconds simulated per real
// second over the first 20 s of the fight, while every fighter is still standing or falling.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/scenario_arena.h"
#include "game/registry.h"

namespace {

constexpr float kFightSeconds = 20;

void arena(benchmark::State& state) {
    knockabout::registerGameComponents();
    eng::log::setEnabled(false);
    const int n = int(state.range(0));
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>(1);
        world->loadScene("scenario/arena");
        auto* a = world->findObjectOfType<knockabout::ScenarioArena>();
        a->enemies = a->allies = n;
        world->runSteps(1);  // the fighters come to life
        state.ResumeTiming();
        world->runSeconds(kFightSeconds);
        simulated += kFightSeconds;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["fighters"] = 2 * n;
}

}  // namespace

BENCHMARK(arena)->Name("Arena")->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
