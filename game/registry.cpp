// The one place that registers game components with the engine: each subsystem lists its own.
#include "game/registry.h"

#include "engine/core/object.h"

namespace knockabout {

void registerCoreComponents();
void registerFightersComponents();
void registerCombatComponents();
void registerAbilitiesComponents();
void registerEnemiesComponents();
void registerLevelsComponents();
void registerShellComponents();
void registerPresentationComponents();
void registerViewComponents();

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPresentationComponents();
    registerCoreComponents();
    registerFightersComponents();
    registerViewComponents();
    registerCombatComponents();
    registerAbilitiesComponents();
    registerEnemiesComponents();
    registerLevelsComponents();
    registerShellComponents();
}

}  // namespace knockabout
