/*
 * Provides a minimal start screen, which loads the game scene on a touch, a key or a timeout, and
 * a minimal level set-up, which marks the level loaded and, after a short wait, its enemies
 * present.
 */
#include "game/core/placeholders.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/game_instance.h"
#include "game/core/game_manage.h"

namespace knockabout {
namespace {
constexpr int keyReturn = 13;
constexpr int keySpace = 32;
}  // namespace

void MenuStart::start() { startedAt_ = world().time.time; }

void MenuStart::update() {
    // The load is asynchronous and update may run on meanwhile; this latch keeps a second touch
    // from starting another load.
    if (loading_) return;
    auto& in = world().input();
    bool touched = std::any_of(in.touches().begin(), in.touches().end(),
                               [](const eng::Touch& t) { return t.phase == eng::TouchPhase::Began; });
    bool pressed = in.keyDown(keyReturn) || in.keyDown(keySpace);
    // An autoStartSeconds of 0 or less turns the timeout off.
    bool timedOut = autoStartSeconds > 0 && world().time.time - startedAt_ >= autoStartSeconds;
    if (!touched && !pressed && !timedOut) return;
    loading_ = true;
    world().loadSceneAsync(adressableSceneGame);
}

void TestLayoutSetup::start() {
    GameInstance* gi = GameInstance::instance;
    GameInstance::levelData = gi ? gi->Level : 0;
    startRoutine(build());
}

eng::Routine TestLayoutSetup::build() {
    if (GameManage* gm = GameManage::instance) {
        gm->GAME_READY = true;
        gm->LevelFullyLoaded();
    }
    // The loader places enemies one per 0.02 s before it marks them all present.
    co_await eng::waitSeconds(0.02f);
    // Looked up again, since the manager may have gone during the wait.
    if (GameManage* gm = GameManage::instance) gm->COUNT_ENEMY_READY = true;
}

}  // namespace knockabout
