#pragma once
// Brings game time back to normal speed after a slow motion (the player's stun slows it to 0.5).
#include "engine/core/object.h"

namespace knockabout {

class combatControl;

class TimeManip : public eng::Component {
public:
    static void describe(eng::Describe<TimeManip>& d);

    /// The player's combat controller (the restorer itself does not use it).
    eng::Ref<combatControl> cc;
    /// A restore is scheduled.
    bool SlowTime = false;

    void fixedUpdate() override;
    /// Time scale 1 and a 0.02 s physics step.
    void slow();
};

}  // namespace knockabout
