/*
 * Counts physics steps and, at the limit, switches its object off, then destroys it if asked.
 */
#include "game/abilities/destroy_in_time.h"

#include "engine/core/world.h"

namespace knockabout {

void DestroyInTime::describe(eng::Describe<DestroyInTime>& d) {
    d.field("time", &DestroyInTime::time)
        .field("timeToDesactive", &DestroyInTime::timeToDesactive)
        .field("DestroyPerma", &DestroyInTime::DestroyPerma);
}

void DestroyInTime::fixedUpdate() {
    // With timeToDesactive at 50, the 50th step gets past this.
    if (++time < timeToDesactive) return;
    time = 0;
    gameObject().setActive(false);
    if (DestroyPerma) world().destroy(&gameObject());
}

}  // namespace knockabout
