#pragma once
// Drives the duel scenarios (headless runs, tests and benchmarks share it): the player walks at its
// target and keeps striking toward it, with the default sword through the main button or with the
// power `power` through ability button 1.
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
    int power = 0;       ///< 0: the main button's sword; else this power, through ability button 1
    float staminaMin = 1;  ///< the lowest stamina seen
    /// A weapon that strikes from afar: nearer than this the player backs off, and it stands still
    /// while its attack runs (0: off).
    float keepAway = 0;
    /// With a power, presses wait for at least this much stamina (a weapon that aborts on an empty
    /// bar waits as a player would: below 0.2 the ability buttons are hidden).
    float pressAbove = 0;
    /// The target is a boss: the report also names its state (bossAlive, bossLife) and the player's
    /// life (playerLife).
    bool boss = false;
    /// Steps the button stays down after each press (0 or 1: a tap), for the weapons that charge,
    /// launch or grab while it is held.
    int holdSteps = 0;

    void start() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

private:
    float lastLife_ = 0;
    int sincePress_ = 0;
    int holdLeft_ = 0;  ///< steps until the pressed button is let go; 0: not held
    bool filled_ = false;
};

}  // namespace knockabout
