// The arena scenarios at full cost: n fighters of the enemy roster against n converted to the
// player's side, with their brains, attacks and physics. Reported in game seconds simulated per real
// second over the first 20 s of the fight, while every fighter is still standing or falling.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/roster.h"
#include "game/enemies/scenario_arena.h"
#include "game/registry.h"

namespace {

constexpr float kFightSeconds = 20;

// Which fighters: the roster slot after slot, the sword fighter alone, or the roster's kinds spread
// over the n fighters of each side.
enum class Cast { Roster, Sword, Mixed };

void arena(benchmark::State& state, Cast cast) {
    knockabout::registerGameComponents();
    eng::log::setEnabled(false);
    const int n = int(state.range(0));
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>(1);
        if (cast == Cast::Sword)
            world->assets().add("bench/roster-sword", eng::Json{{"PowerUp", eng::Json::array({"template/enemy/sword"})}});
        world->loadScene(cast == Cast::Mixed ? "scenario/arena-mixed" : "scenario/arena");
        auto* a = world->findObjectOfType<knockabout::ScenarioArena>();
        a->enemies = a->allies = n;
        if (cast == Cast::Sword)
            a->roster = {world->assets().load<knockabout::EnemyRoster>("bench/roster-sword"), "bench/roster-sword"};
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

BENCHMARK_CAPTURE(arena, roster, Cast::Roster)->Name("Arena")->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(arena, sword, Cast::Sword)->Name("ArenaSword")->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(arena, mixed, Cast::Mixed)->Name("ArenaMixed")->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
