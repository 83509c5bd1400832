/*
 * Builds two rows of roster fighters on either side of the origin and watches their life until one
 * side has nobody left. start settles the head counts and calls spawn, which fills fighters_;
 * fixedUpdate and the alive counts then work from that list. report reads the results without
 * changing them, so it can run before the fight is decided.
 */
#include "game/enemies/scenario_arena.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ScenarioArena::describe(eng::Describe<ScenarioArena>& d) {
    d.field("roster", &ScenarioArena::roster)
        .field("everyKind", &ScenarioArena::everyKind)
        .field("enemies", &ScenarioArena::enemies)
        .field("allies", &ScenarioArena::allies)
        .field("spacing", &ScenarioArena::spacing)
        .field("gap", &ScenarioArena::gap)
        .field("mirror", &ScenarioArena::mirror)
        .field("allyColor", &ScenarioArena::allyColor)
        .field("hits", &ScenarioArena::hits);
}

// With everyKind off, repeated slots stay in the list and so weight the draw. With it on,
// templates are compared by address and the first occurrence is kept: slots A, B, A, C give A, B,
// C. The search is quadratic, which suits a short table.
std::vector<eng::TemplateRef> ScenarioArena::kinds() const {
    if (!roster) return {};
    if (!everyKind) return roster->PowerUp;
    std::vector<eng::TemplateRef> out;
    for (const auto& t : roster->PowerUp)
        if (std::none_of(out.begin(), out.end(), [&t](const auto& o) { return o.address == t.address; }))
            out.push_back(t);
    return out;
}

// The list must not be empty, or the modulo divides by zero; start checks this first. With
// everyKind on, 12 kinds and a count of 4, fighters 0 to 3 take kinds 0, 3, 6 and 9. Otherwise the
// list wraps round: with 5 entries, fighter 7 takes entry 2.
void ScenarioArena::spawn(int i, int count, bool ally) {
    const std::vector<eng::TemplateRef> list = kinds();
    // Fewer fighters than kinds: spread them over the roster rather than taking its first slots.
    const size_t k = everyKind && count < int(list.size()) ? size_t(i) * list.size() / size_t(count)
                                                           : size_t(i) % list.size();
    const eng::TemplateRef& t = list[k];
    // With gap 8 and spacing 2.5, fighters 0 and 1 stand 4 and 6.5 from the origin; allies take
    // the negative side unless mirror is set.
    const float x = (gap / 2 + float(i) * spacing) * (ally != mirror ? -1.0f : 1.0f);
    eng::GameObject* g = world().instantiate(t, {x, 0});
    g->name = eng::cat(ally ? "Ally" : "Enemy", i);
    UnitLife* life = g->getComponent<UnitLife>();
    if (!life) {
        // The object stays in the world but is not watched, so it counts for neither side.
        eng::log::error(t.address, ": an arena fighter needs a UnitLife");
        return;
    }
    if (ally) {
        life->col = allyColor;
        life->changeFaction(9);
    }
    fighters_.push_back({life, life->MaxHp});
}

void ScenarioArena::start() {
    if (!roster || roster->PowerUp.empty()) {
        eng::log::error(gameObject().path(), ": ScenarioArena needs a roster with templates");
        return;
    }
    if (everyKind) {
        const int all = int(kinds().size());
        // The public fields are overwritten, so they hold the real head counts afterwards. With
        // everyKind off, a zero stays zero and leaves that side empty.
        if (enemies <= 0) enemies = all;
        if (allies <= 0) allies = all;
    }
    // Alternate the sides so that neither gets the earlier brains in every registry.
    for (int i = 0; i < std::max(enemies, allies); ++i) {
        if (i < enemies) spawn(i, enemies, false);
        if (i < allies) spawn(i, allies, true);
    }
}

// The side is read from the life's present Ally flag, not from the side the fighter was spawned
// on.
int ScenarioArena::aliveAllies() const {
    int n = 0;
    for (const auto& f : fighters_)
        if (f.life && f.life->Ally && f.life->MaxHp > 0) ++n;
    return n;
}

int ScenarioArena::aliveEnemies() const {
    int n = 0;
    for (const auto& f : fighters_)
        if (f.life && !f.life->Ally && f.life->MaxHp > 0) ++n;
    return n;
}

void ScenarioArena::fixedUpdate() {
    for (auto& f : fighters_) {
        if (!f.life) continue;
        // MaxHp is compared with the previous step's value, so two blows on one fighter within a
        // step count as one hit. Storing the value even when it rose makes later losses count from
        // the healed level.
        if (f.life->MaxHp < f.last) ++hits;
        f.last = f.life->MaxHp;
    }
    // An empty list would make both counts zero and end the fight at once, hence the test. endStep
    // is written once and keeps the first deciding step.
    if (endStep < 0 && !fighters_.empty() && (aliveAllies() == 0 || aliveEnemies() == 0)) {
        endStep = world().time.stepCount;
        eng::log::info("arena: one side is down at step ", endStep);
    }
}

void ScenarioArena::report(eng::Json& out) const {
    out["alive"] = {{"ally", aliveAllies()}, {"enemy", aliveEnemies()}};
    out["hits"] = hits;
    out["endStep"] = endStep < 0 ? eng::Json(nullptr) : eng::Json(endStep);
}

}  // namespace knockabout
