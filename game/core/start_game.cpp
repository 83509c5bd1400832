#include "game/core/start_game.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace knockabout {

void startGame::awake() { LoadAddressableScene(adressableSceneMenu); }

void startGame::LoadAddressableScene(const std::string& scene) { startRoutine(LoadAddressableSceneRoutine(scene)); }

eng::Routine startGame::LoadAddressableSceneRoutine(std::string scene) {
    handle = world().loadSceneAsync(scene);
    auto h = handle;
    auto loaded = eng::until([h] { return h->done; });  // a named awaitable: see eng::Until
    co_await loaded;
    // A failed load leaves the player where they are; the engine has already logged the cause.
    if (!h->ok()) eng::log::info("startGame: scene '", scene, "' did not load");
}

}  // namespace knockabout
