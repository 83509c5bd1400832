/*
 * Detects starts by comparing each watched behaviour with its state one step earlier: watch()
 * records whether it is on at that moment, so one already running is not counted until it has been
 * off, and step() counts each change from off to on.
 */
#include "game/enemies/attack_tally.h"

#include <algorithm>

#include "game/combat/attack_class.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

bool AttackTally::isOn(const Watched& w) {
    const eng::Component* c = w.behaviour.get();
    if (!c) return false;
    return w.attack ? static_cast<const StepAttack*>(c)->running() : c->enabled();
}

void AttackTally::watch(eng::GameObject& fighter) {
    watched_.clear();
    const PlayerDirection* pd = fighter.getComponent<PlayerDirection>();
    auto add = [this](eng::Component* c) {
        // A brain may list an attack that the first loop has already added; a second entry would
        // count its starts twice.
        if (!c || std::any_of(watched_.begin(), watched_.end(), [c](const Watched& w) { return w.behaviour.get() == c; }))
            return;
        Watched w{c, dynamic_cast<StepAttack*>(c) != nullptr, false};
        w.on = isOn(w);
        watched_.push_back(w);
    };
    for (StepAttack* a : fighter.getComponentsInChildren<StepAttack>(true))
        if (a->playMove.get() == pd) add(a);
    for (ennemyManag* brain : fighter.getComponentsInChildren<ennemyManag>(true))
        for (const auto& a : brain->abilities) add(a.get());
}

void AttackTally::step() {
    for (Watched& w : watched_) {
        const bool on = isOn(w);
        if (on && !w.on) ++starts_[w.behaviour->type()->name];
        w.on = on;
    }
}

}  // namespace knockabout
