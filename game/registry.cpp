// The one place that registers game components with the engine.
#include "game/registry.h"

#include "engine/core/object.h"

namespace knockabout {

void registerGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}

}  // namespace knockabout
