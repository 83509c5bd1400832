/*
 * Enters the level components in the engine's component registry, pairing each C++ type with a
 * string name. It holds no state of its own and does nothing but make these entries, so a new
 * level component needs its header included above and one add line below.
 */
#include "engine/core/object.h"
#include "game/levels/backgrounds.h"
#include "game/levels/color_gradient_adapt.h"
#include "game/levels/gen_level.h"
#include "game/levels/level_doors.h"
#include "game/levels/level_scripts.h"
#include "game/levels/map_generator.h"
#include "game/levels/placeholders.h"
#include "game/levels/props.h"
#include "game/levels/rooms.h"
#include "game/levels/terrain_shape.h"
#include "game/levels/tile_grid.h"
#include "game/levels/zones.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents).
void registerLevelsComponents() {
    auto& r = eng::ComponentRegistry::get();
    // The string is the name the type is registered under and is separate from the C++ identifier,
    // so renaming a class does not rename its entry. Spelling and case are kept exactly as in the
    // class, odd ones included.
    r.add<GenLevel>("GenLevel");
    r.add<MapGenerator>("MapGenerator");
    // These two markers are registered like any other component although the level loader adds
    // them itself to what it places.
    r.add<platformManag>("platformManag");
    r.add<objectManag>("objectManag");
    r.add<TerrainShape>("TerrainShape");
    r.add<TileGrid>("TileGrid");
    r.add<movingPlatform>("movingPlatform");
    r.add<DisapearPlatform>("DisapearPlatform");
    r.add<platformShot>("platformShot");
    r.add<lava>("lava");
    r.add<rotateSpyke>("rotateSpyke");
    r.add<FollowXPos>("FollowXPos");
    r.add<EnergyCaisse>("EnergyCaisse");
    r.add<destObject>("destObject");
    r.add<colorGradientAdapt>("colorGradientAdapt");
    r.add<BackgroundManag>("BackgroundManag");
    r.add<backgroundObj>("backgroundObj");
    r.add<Parralax>("Parralax");
    r.add<ParralaxTree>("ParralaxTree");
    r.add<InsideBackground>("InsideBackground");
    r.add<randomTileBackground>("randomTileBackground");
    r.add<Enlight>("Enlight");
    r.add<UpgradeSystem>("UpgradeSystem");
    r.add<SetStatTuto>("SetStatTuto");
    r.add<PlayerSaveManag>("PlayerSaveManag");
    r.add<GameManag>("GameManag");
    r.add<Main>("Main");
    r.add<cinematicScript>("cinematicScript");
    r.add<InstanteTheOne>("InstanteTheOne");
    r.add<EndTheOne>("EndTheOne");
    r.add<startDoor>("startDoor");
    r.add<NextLevelDoor>("NextLevelDoor");
    r.add<TriggerNewZone>("TriggerNewZone");
    r.add<enemyGenerator>("enemyGenerator");
    r.add<randomRenemyGen>("randomRenemyGen");
    r.add<BossRoom>("BossRoom");
    r.add<ZoneCont>("ZoneCont");
    r.add<EnemyCont>("EnemyCont");
    r.add<DefensePos>("DefensePos");
    r.add<DefaultChambre>("DefaultChambre");
    r.add<RoomType2>("RoomType2");
    r.add<randomRoom>("randomRoom");
    r.add<plusDeBlocFin>("plusDeBlocFin");
    // The set-up of the hand-made test level is registered beside the real loader; which of the
    // two runs depends on the scene.
    r.add<TestLayoutSetup>("TestLayoutSetup");
}

}  // namespace knockabout
