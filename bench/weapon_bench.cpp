// What an equipped weapon adds to the player's step: the duel arena with its enemy taken away, the
// player holding power N (5: no weapon of its own, the bare fist), idle between attacks.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/combat_control.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/registry.h"

namespace {

void playerArmed(benchmark::State& state) {
    knockabout::registerGameComponents();
    eng::World world(1);
    world.loadScene("scenario/duel-arena");
    world.physics().box2d().SetAllowSleeping(false);
    world.find("Enemy")->setActive(false);
    world.runSteps(5);
    auto* cc = world.findObjectOfType<knockabout::combatControl>();
    cc->equipPower(int(state.range(0)));
    world.runSteps(50);
    for (auto _ : state) world.runSteps(1);
    state.counters["power"] = double(state.range(0));
}

}  // namespace

BENCHMARK(playerArmed)->Name("PlayerArmed")->Arg(5)->Arg(2)->Arg(3)->Arg(4)->Arg(9)->Arg(11)->Arg(12);

namespace {

// The rifle held down for 30 s of game time at the duel's enemy: every volley restarts from the
// bullet pool. Reported in game seconds simulated per real second.
void autoFireDuel(benchmark::State& state) {
    knockabout::registerGameComponents();
    constexpr float kSeconds = 30;
    double simulated = 0;
    float lifeLeft = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::World world(1);
        world.loadScene("scenario/duel-7");
        world.find("Duel")->setActive(false);
        world.runSteps(2);
        auto* cc = world.findObjectOfType<knockabout::combatControl>();
        cc->equipPower(7);
        cc->AbilitiesNum = {7, 7};
        world.runSteps(2);
        cc->playDir->direction = {1, 0};
        cc->onPress(0);
        state.ResumeTiming();
        world.runSeconds(kSeconds);
        state.PauseTiming();
        simulated += kSeconds;
        lifeLeft = world.find("Enemy")->getComponent<knockabout::UnitLife>()->MaxHp;  // the bullets land
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["enemy_life"] = lifeLeft;
}

}  // namespace

BENCHMARK(autoFireDuel)->Name("AutoFireDuel")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
