/*
 * Adds the view components to the shared component registry under the type names by which scene
 * and template JSON ask for them. The loader refuses a type name it does not know, so this must
 * run before such a file is loaded.
 */
#include "engine/core/object.h"
#include "game/view/cam.h"
#include "game/view/color_schemes.h"
#include "game/view/fade.h"
#include "game/view/joystick.h"
#include "game/view/load_notice.h"
#include "game/view/music.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerViewComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<Cam>("Cam");
    r.add<LeftJoystick>("LeftJoystick");
    r.add<RightJoystick>("RightJoystick");
    r.add<DualJoystickTouchContoller>("DualJoystickTouchContoller");
    r.add<sceneBlackScreen>("sceneBlackScreen");
    r.add<InGameSoundManag>("InGameSoundManag");
    r.add<LoadNotice>("LoadNotice");
    r.add<ColSchemeEnemy>("ColSchemeEnemy");
}

}  // namespace knockabout
