#include "game/levels/placeholders.h"

#include "engine/core/world.h"
#include "game/core/game_instance.h"
#include "game/fighters/game_manage.h"

namespace knockabout {
void TestLayoutSetup::start() {
    GameInstance* gi = GameInstance::instance(world());
    GameInstance::levelData(world()) = gi ? gi->Level : 0;
    startRoutine(build());
}

eng::Routine TestLayoutSetup::build() {
    if (GameManage* gm = GameManage::instance(world())) {
        gm->GAME_READY = true;
        gm->LevelFullyLoaded();
    }
    // The loader places enemies one per 0.02 s before it marks them all present.
    co_await eng::waitSeconds(0.02f);
    if (GameManage* gm = GameManage::instance(world())) gm->COUNT_ENEMY_READY = true;
}

}  // namespace knockabout
