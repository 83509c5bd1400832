#pragma once
// Helpers that drive the scenario scenes (headless runs, tests and benchmarks share them).
#include "engine/core/object.h"

namespace knockabout {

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

}  // namespace knockabout
