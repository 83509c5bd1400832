/*
 * Traces a hit back to the fighter behind it. recordLauncher notes who launched an object, and
 * strikerOf consults those notes while climbing from a component through its parents.
 */
#include "game/fighters/blows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

namespace {
// Launched entry -> its last thrower, per world. Entries of dead objects fall out at the next launch.
struct Launchers {
    std::vector<std::pair<eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>>> list;
};
std::vector<std::pair<eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>>>& launchers(eng::World& w) {
    return w.state<Launchers>().list;
}

eng::GameObject* launcherOf(const eng::GameObject& o) {
    for (const auto& [entry, by] : launchers(o.world()))
        if (entry.get() == &o) return by.get();
    return nullptr;
}
}  // namespace

eng::GameObject* strikerOf(const eng::Component* c) {
    if (!c) return nullptr;
    // A null answer from strikesFor is not final: the search goes on with the parents, where the
    // nearest fighter or launch record wins.
    if (auto* s = dynamic_cast<const StrikesFor*>(c))
        if (PlayerDirection* p = s->strikesFor()) return &p->gameObject();
    for (eng::GameObject* o = &c->gameObject(); o; o = o->parent()) {
        if (o->getComponent<PlayerDirection>()) return o;
        if (eng::GameObject* by = launcherOf(*o)) return by;
    }
    return nullptr;
}

eng::GameObject* currentStriker(const eng::World& world) { return strikerOf(world.runningComponent()); }

void recordLauncher(eng::GameObject& launched) {
    auto& l = launchers(launched.world());
    // The old record goes even when no striker is found, so a reused object launched by a hazard
    // does not keep its former thrower. It also leaves at most one record per object.
    std::erase_if(l, [&](const auto& e) { return !e.first || !e.second || e.first.get() == &launched; });
    if (eng::GameObject* by = currentStriker(launched.world())) l.emplace_back(&launched, by);
}

}  // namespace knockabout
