#pragma once
// The lifetime of pooled things: deactivates its object `timeToDesactive` physics steps after each
// enabling (a pooled bullet or effect goes back to its pool), or destroys it with `DestroyPerma`.
#include "engine/core/object.h"

namespace knockabout {

class DestroyInTime : public eng::Component {
public:
    static void describe(eng::Describe<DestroyInTime>& d);

    int time = 0;
    int timeToDesactive = 50;
    bool DestroyPerma = false;

    void onEnable() override { time = 0; }
    void fixedUpdate() override;
};

}  // namespace knockabout
