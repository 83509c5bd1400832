#include "engine/core/object.h"
#include "game/core/ad_manager.h"
#include "game/core/game_instance.h"
#include "game/core/start_game.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerCoreComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<startGame>("startGame");
    r.add<GameInstance>("GameInstance");
    r.add<AdManager>("AdManager");
}

}  // namespace knockabout
