#pragma once
// Drives scenario/meditate: the player takes a blow, then holds the main button with the stick
// centred for `holdSteps` steps and lets go. The report shows the life and stamina before and after
// and how long the meditation ran.
#include "engine/core/object.h"

namespace knockabout {

class combatControl;

class ScenarioMeditate : public eng::Component {
public:
    static void describe(eng::Describe<ScenarioMeditate>& d);

    eng::Ref<combatControl> controller;
    float wound = 60;     ///< the blow taken first
    int waitSteps = 10;   ///< steps before it, so that the controller has taken its stored stamina
    int holdSteps = 150;  ///< steps the button is held

    void fixedUpdate() override;
    void report(eng::Json& out) const override;

private:
    int step_ = 0;
    int meditating_ = 0;  ///< steps the meditation ran
    float woundedLife_ = 0, healedLife_ = 0, staminaBefore_ = 0, staminaAfter_ = 0;
};

}  // namespace knockabout
