#pragma once
// Helpers that drive the scenario scenes (headless runs, tests and benchmarks share them).
#include "engine/core/object.h"

namespace knockabout {

class PlayerDirection;
class UnitLife;

/// Deals a fixed damage to a fighter every `interval` seconds until it dies.
class ScenarioHurt : public eng::Component {
public:
    static void describe(eng::Describe<ScenarioHurt>& d);
    eng::Ref<UnitLife> target;
    float damage = 10;
    float interval = 1;
    int hits = 0;

    void start() override;
    void Hit();
    void report(eng::Json& out) const override;
};

/// How far a fighter wandered from where it started (scenario/stand: an idle fighter shuffles).
class ScenarioDrift : public eng::Component {
public:
    static void describe(eng::Describe<ScenarioDrift>& d);
    eng::Ref<PlayerDirection> target;
    float drift = 0;  ///< largest horizontal distance of the torso from its first position

    void fixedUpdate() override;
    void report(eng::Json& out) const override;

private:
    bool started_ = false;
    float startX_ = 0;
};

/// The slow motion of a stun and its end (scenario/stunned): the lowest time scale seen and the game
/// second at which it first came back to 1.
class ScenarioTimeScale : public eng::Component {
public:
    static void describe(eng::Describe<ScenarioTimeScale>& d);
    eng::Ref<UnitLife> target;
    float minTimeScale = 1;
    float timeScaleBackAt = -1;  ///< -1 while it has not come back
    int stuns = 0;               ///< stuns of the target

    void update() override;
    void report(eng::Json& out) const override;

private:
    bool wasStunned_ = false;
};

}  // namespace knockabout
