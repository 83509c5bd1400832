/*
 * Enters the shell's components in the engine's ComponentRegistry, each under a string equal to
 * its class name. A component added to this folder needs its own add line here to be known by
 * name.
 */
#include "engine/core/object.h"
#include "game/shell/campaign.h"
#include "game/shell/check_update.h"
#include "game/shell/menu_manager.h"
#include "game/shell/notice.h"
#include "game/shell/scenario_duel.h"
#include "game/shell/scripted_player.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerShellComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<MenuManager>("MenuManager");
    r.add<LayoutHandle>("LayoutHandle");
    r.add<CheckUpdate>("CheckUpdate");
    r.add<Campaign>("Campaign");
    r.add<Notice>("Notice");
    r.add<ScenarioDuel>("ScenarioDuel");
    r.add<ScriptedPlayer>("ScriptedPlayer");
}

}  // namespace knockabout
