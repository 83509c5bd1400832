/*
 * Watches the time scale on each physics step and, on finding slow motion, schedules one delayed
 * return to normal speed.
 */
#include "game/abilities/time_manip.h"

#include "engine/core/world.h"
#include "game/combat/combat_control.h"

namespace knockabout {

void TimeManip::describe(eng::Describe<TimeManip>& d) {
    d.field("cc", &TimeManip::cc).field("SlowTime", &TimeManip::SlowTime).method("slow", &TimeManip::slow);
}

void TimeManip::fixedUpdate() {
    auto& t = world().time;
    if (t.timeScale < 1) {
        // Near-zero scales are pauses (an ad on screen), not slow motion.
        if (!SlowTime && t.timeScale > 0.05f) {
            // A scale of 0.5 passes a delay of about 0.167; SlowTime then blocks a second schedule
            // until slow() clears it.
            invoke("slow", t.timeScale / 3);
            SlowTime = true;
        }
    } else {
        world().time.setTimeScale(1);
    }
}

void TimeManip::slow() {
    world().time.setTimeScale(1);
    SlowTime = false;
}

}  // namespace knockabout
