#pragma once
// Counts the starts of one fighter's own attacks and ability moves, by behaviour name, for the
// scenario reports: every attack below the fighter that drives its body, and every behaviour its
// brain may start (pose moves are plain behaviours: a start is their switching on). Checked once per
// physics step, which every attack and move outlasts.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace knockabout {

class AttackTally {
public:
    /// Watches the attacks and moves of the fighter whose root is `fighter` (from now on).
    void watch(eng::GameObject& fighter);
    /// One physics step: counts what started since the last.
    void step();
    /// Starts so far by behaviour name.
    const std::map<std::string, int>& starts() const { return starts_; }

private:
    struct Watched {
        eng::Ref<eng::Component> behaviour;
        bool attack;  ///< a StepAttack: started when it runs, else when it is switched on
        bool on;
    };
    static bool isOn(const Watched& w);
    std::vector<Watched> watched_;
    std::map<std::string, int> starts_;
};

}  // namespace knockabout
