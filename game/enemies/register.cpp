/*
 * Enters the enemy attacks, boss moves, orbs and the arena scenario into the engine's component
 * registry, pairing a C++ type with a string name. The calls run straight down on one shared
 * registry, with no condition and no result checked. A component class from the included headers
 * that gets no line here is not registered by this function, even though it compiles and links.
 */
#include "engine/core/object.h"
#include "game/combat/rope.h"
#include "game/enemies/body_blows.h"
#include "game/enemies/bomb_launch.h"
#include "game/enemies/boss_blades.h"
#include "game/enemies/boss_bomb.h"
#include "game/enemies/boss_brain.h"
#include "game/enemies/boss_elec.h"
#include "game/enemies/boss_guard.h"
#include "game/enemies/boss_kicks.h"
#include "game/enemies/boss_shots.h"
#include "game/enemies/boss_spin.h"
#include "game/enemies/boss_tentacle.h"
#include "game/enemies/ennemy_manag.h"
#include "game/enemies/flight.h"
#include "game/enemies/grabs.h"
#include "game/enemies/kicks.h"
#include "game/enemies/leg_kicks.h"
#include "game/enemies/magnet.h"
#include "game/enemies/moves.h"
#include "game/enemies/orbs.h"
#include "game/enemies/punch_gant.h"
#include "game/enemies/scenario_arena.h"
#include "game/enemies/shots.h"
#include "game/enemies/slices.h"
#include "game/enemies/spins.h"
#include "game/enemies/toxic_boss.h"
#include "game/enemies/vanish.h"
#include "game/enemies/whip_slice.h"

namespace knockabout {

/// Registers this subsystem's components (called once from registerGameComponents), and the ropes,
/// whose first user is the enemy whip.
void registerEnemiesComponents() {
    // Bound by reference, so the entries go into the registry that get() hands out and not into a
    // local copy.
    auto& r = eng::ComponentRegistry::get();
    // The string repeats the class name letter for letter, case and odd spellings included, as in
    // TIredHit or exempleAbiltiy. The compiler does not compare the two, so renaming a class
    // leaves its string as it was, and a typing slip in a string goes unnoticed at build time.
    r.add<ennemyManag>("ennemyManag");
    r.add<slice1>("slice1");
    r.add<slice2>("slice2");
    r.add<Hit_one>("Hit_one");
    r.add<KickGeant>("KickGeant");
    r.add<multipleKick>("multipleKick");
    r.add<MultiplePied>("MultiplePied");
    r.add<KickPose>("KickPose");
    r.add<PunchGant>("PunchGant");
    r.add<bombLaunch>("bombLaunch");
    r.add<whipSlice>("whipSlice");
    r.add<roulade>("roulade");
    r.add<esquive>("esquive");
    r.add<dash>("dash");
    r.add<Jump>("Jump");
    r.add<FearRun>("FearRun");
    r.add<zombieGrab>("zombieGrab");
    r.add<jiggletesst>("jiggletesst");
    r.add<jiggletesst1>("jiggletesst1");
    // Not a fighter's move: this component spawns whole teams from the roster and reports on the
    // fight, but it is registered in the same way as the rest.
    r.add<ScenarioArena>("ScenarioArena");
    // sliceProj and smallShot are entered as finished attacks. Their bases EnemySlash and
    // EnemyMove have no entry in this list, so a new attack built on them needs its own line.
    r.add<sliceProj>("sliceProj");
    r.add<smallShot>("smallShot");
    r.add<Hit_Two>("Hit_Two");
    r.add<TIredHit>("TIredHit");
    r.add<booFly>("booFly");
    r.add<exploseToxic>("exploseToxic");
    r.add<DashBoss>("DashBoss");
    r.add<RebonBoss>("RebonBoss");
    r.add<chargeBoss>("chargeBoss");
    r.add<tentacleControl>("tentacleControl");
    r.add<tentaculSlashBoss>("tentaculSlashBoss");
    r.add<tentaculSpykeBoss>("tentaculSpykeBoss");
    r.add<rotBoss>("rotBoss");
    r.add<WeakPoint>("WeakPoint");
    r.add<BossAntiStun>("BossAntiStun");
    r.add<elecActive>("elecActive");
    r.add<morsure>("morsure");
    r.add<BellyAttack>("BellyAttack");
    r.add<slice_1_boss>("slice_1_boss");
    r.add<fallBoss>("fallBoss");
    r.add<doubleShotBoss>("doubleShotBoss");
    r.add<BossShot>("BossShot");
    r.add<explosElecBoss>("explosElecBoss");
    r.add<electricSol>("electricSol");
    r.add<elecHurtBox>("elecHurtBox");
    r.add<electricBall>("electricBall");
    r.add<BrainShield>("BrainShield");
    r.add<BrainRay>("BrainRay");
    r.add<bombBoss>("bombBoss");
    r.add<toxicStick>("toxicStick");
    r.add<ToxicBossManag>("ToxicBossManag");
    r.add<ToxicProjBoss>("ToxicProjBoss");
    r.add<toxicShot>("toxicShot");
    r.add<ToxicNewBoss>("ToxicNewBoss");
    r.add<ToxicFallBoss>("ToxicFallBoss");
    r.add<ToxicJump>("ToxicJump");
    r.add<sautToxic>("sautToxic");
    r.add<spyke>("spyke");
    r.add<elbow>("elbow");
    r.add<BrasAlong>("BrasAlong");
    r.add<HitBoxGrab>("HitBoxGrab");
    r.add<spiderGrab>("spiderGrab");
    r.add<spiderTouch>("spiderTouch");
    r.add<SwordAttackOrb>("SwordAttackOrb");
    r.add<MissilesOrb>("MissilesOrb");
    r.add<LaserOrb>("LaserOrb");
    r.add<missile>("missile");
    r.add<magnet>("magnet");
    r.add<exempleAbiltiy>("exempleAbiltiy");
    r.add<TeleportationOrb>("TeleportationOrb");
    r.add<blink>("blink");
}

}  // namespace knockabout
