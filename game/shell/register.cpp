#include "engine/core/object.h"
#include "game/shell/ad_manager.h"
#include "game/shell/campaign.h"
#include "game/shell/check_update.h"
#include "game/shell/menu_manager.h"
#include "game/shell/notice.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerShellComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<AdManager>("AdManager");
    r.add<MenuManager>("MenuManager");
    r.add<LayoutHandle>("LayoutHandle");
    r.add<CheckUpdate>("CheckUpdate");
    r.add<Campaign>("Campaign");
    r.add<Notice>("Notice");
}

}  // namespace knockabout
