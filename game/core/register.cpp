#include "engine/core/object.h"
#include "game/core/game_instance.h"
#include "game/core/game_manage.h"
#include "game/core/placeholders.h"
#include "game/core/start_game.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerCoreComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<startGame>("startGame");
    r.add<GameInstance>("GameInstance");
    r.add<GameManage>("GameManage");
    r.add<TestLayoutSetup>("TestLayoutSetup");
}

}  // namespace knockabout
