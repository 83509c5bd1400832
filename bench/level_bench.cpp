// Building a level: loading the largest layout and its templates into a fresh world (files parsed,
// layout checked) and placing everything, terrain collider included. The build's 0.02 s waits are
// skipped by driving its routine by hand; what is left is the work the waits spread over frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/game_instance.h"
#include "game/fighters/game_manage.h"
#include "game/levels/gen_level.h"
#include "game/levels/map_generator.h"
#include "game/levels/terrain_shape.h"
#include "game/registry.h"

namespace {

// The loader object of the shipped level scene, without its references to the scene's other objects
// (the loader finds the terrain on its own object).
eng::Json loaderObject(eng::World& w) {
    for (eng::Json o : w.assets().json("scene/level")["objects"]) {
        if (o.value("name", "") != "Terrain") continue;
        for (auto& c : o["components"])
            if (c["type"] == "MapGenerator")
                for (const char* ref : {"map", "mapC", "spHex"}) c.erase(ref);
        return o;
    }
    throw std::runtime_error("scene/level has no Terrain");
}

int largestLevel() {
    eng::World w;
    int best = 0;
    size_t most = 0;
    for (int i = 0; i < 90; ++i) {
        const auto* l = w.assets().load<knockabout::LevelStructure>(eng::cat("level/", i));
        size_t n = l->Points.size() + l->platf_Pos.size() + l->ObjPos.size() + l->enemyPos.size();
        if (n > most) most = n, best = i;
    }
    return best;
}

void LevelBuild_largest(benchmark::State& state) {
    knockabout::registerGameComponents();
    eng::log::setEnabled(false);
    const int level = largestLevel();
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>(1);
        eng::Json terrain = loaderObject(*world);
        knockabout::GameInstance::levelData(*world) = level;
        state.ResumeTiming();

        auto* mg = world->build(terrain, "scene/level")->getComponent<knockabout::MapGenerator>();
        mg->Finished = true;                              // the build below is driven by hand
        for (int f = 0; f < 3; ++f) world->frame(0.02f);  // layout, then templates, each a frame later
        if (!mg->levels || !mg->platformReady || !mg->objectReady || !mg->enemyReady) {
            state.SkipWithError("the layout or its templates did not load");
            break;
        }
        eng::Routine r = mg->SetLevel(level);
        auto h = r.release();
        h.promise().world = world.get();
        while (!h.done()) h.resume();
        h.destroy();
        mg->map->autoUpdateCollider = true;
        mg->map->bake();
        placed = mg->platformsPlaced() + mg->objectsPlaced() + mg->enemiesPlaced();

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel(eng::cat("level index ", level, ", ", placed, " placements"));
}

}  // namespace

BENCHMARK(LevelBuild_largest)->Name("LevelBuild/largest")->Unit(benchmark::kMillisecond);

namespace {

// One physics step of the largest level in the shipped game scene, rooms of the layout built and its
// spawners running, with enough enemies brought next to the player that 20 fighters are awake.
void LevelStep_largest(benchmark::State& state) {
    knockabout::registerGameComponents();
    eng::log::setEnabled(false);
    const int level = largestLevel();
    auto world = std::make_unique<eng::World>(1);
    knockabout::GameInstance::levelData(*world) = level;
    knockabout::GenLevel::levelOverride(*world) = level;
    world->loadScene("scene/game");
    world->runSeconds(2);
    auto* gm = knockabout::GameManage::instance(*world);
    eng::GameObject* chest = world->find("Player/Chest");
    const char* kinds[] = {"template/enemy/sword", "template/enemy/lunge", "template/enemy/whip", "template/enemy/dodger"};
    // The far enemies of the level sleep; the ones brought in stand in a row ahead of the player.
    const int have = gm ? int(gm->ennemy.size() + gm->ally.size()) : 0;
    for (int i = 0; i < 20 - have; ++i)
        world->instantiate(kinds[i % 4], chest->transform.position() + eng::Vec2{float(4 + i * 2), 1.2f});
    world->runSeconds(0.5f);
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        world->runSteps(1);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["fighters"] = gm ? double(gm->ennemy.size() + gm->ally.size()) : 0;
    state.SetLabel(eng::cat("level index ", level));
}

}  // namespace

BENCHMARK(LevelStep_largest)->Name("LevelStep/largest")->Unit(benchmark::kMicrosecond)->Iterations(1500);
