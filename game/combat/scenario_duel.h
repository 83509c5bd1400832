#pragma once
// Drives the sword-duel scenario (headless runs, tests and benchmarks share it): the player walks at
// its target and keeps striking toward it through the combat controller's main button.
#include "engine/core/object.h"

namespace knockabout {

class combatControl;
class UnitLife;

class ScenarioDuel : public eng::Component {
public:
    static void describe(eng::Describe<ScenarioDuel>& d);

    eng::Ref<combatControl> controller;
    eng::Ref<UnitLife> target;
    float reach = 2.2f;  ///< horizontal distance from which the player strikes
    int pressEvery = 8;  ///< steps between presses of the main button
    int hits = 0;        ///< steps in which the target lost life

    void start() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

private:
    float lastLife_ = 0;
    int sincePress_ = 0;
    bool held_ = false;
};

}  // namespace knockabout
