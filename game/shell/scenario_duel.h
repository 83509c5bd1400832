#pragma once
// Drives the duel scenarios (headless runs, tests and benchmarks share it): the player walks at its
// target and keeps striking toward it, with the default sword through the main button or with the
// power `power` through ability button 1; once the target is down it goes for the nearest enemy left
// (what a boss summoned). With `holdFor` it first stands still without striking, so
// that the report shows what the target does to a player who lets it.
#include "engine/core/object.h"
#include "game/enemies/attack_tally.h"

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
    int presses = 0;     ///< presses of the attack button
    int power = 0;       ///< 0: the main button's sword; else this power, through ability button 1
    float staminaMin = 1;  ///< the lowest stamina seen
    /// A weapon that strikes from afar: nearer than this the player backs off, and it stands still
    /// while its attack runs (0: off).
    float keepAway = 0;
    /// With a power, presses wait for at least this much stamina (a weapon that aborts on an empty
    /// bar waits as a player would: below 0.2 the ability buttons are hidden).
    float pressAbove = 0;
    /// The target is a boss: the report also names its state (bossAlive, bossLife) and the player's
    /// life (playerLife). Every report names the target's attacks and moves started
    /// (attacksStarted, by behaviour) and its blows that took the player's life (playerHitsTaken).
    bool boss = false;
    /// Seconds of game time from the start during which the player holds its ground and never strikes.
    float holdFor = 0;
    /// Steps the button stays down after each press (0 or 1: a tap), for the weapons that charge,
    /// launch or grab while it is held.
    int holdSteps = 0;

    void start() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

private:
    /// The target while it lives, then the nearest living enemy; null when none is left.
    const UnitLife* nextFoe(eng::Vec2 from) const;
    float lastLife_ = 0;
    float startTime_ = 0;
    int sincePress_ = 0;
    int holdLeft_ = 0;  ///< steps until the pressed button is let go; 0: not held
    bool filled_ = false;
    bool watching_ = false;
    AttackTally tally_;
};

}  // namespace knockabout
