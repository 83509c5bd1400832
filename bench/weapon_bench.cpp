// What an equipped weapon adds to the player's step: the duel arena with its enemy taken away, the
// player holding power N (5: no weapon of its own, the bare fist), idle between attacks.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/combat_control.h"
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
