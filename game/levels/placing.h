#pragma once
// Placing level pieces from template lists: a bad or empty list places nothing and says so in the
// log, so one broken template never stops the rest of a level from building.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace knockabout {

/// A random template of a list, or none (logged) when the list is empty.
inline const eng::TemplateRef* pickTemplate(eng::Random& r, const std::vector<eng::TemplateRef>& list,
                                            const char* what) {
    if (list.empty()) {
        eng::log::warn(what, ": the list is empty; nothing is placed");
        return nullptr;
    }
    return &list[size_t(r.range(0, int(list.size())))];
}

/// A copy of a template at a world position, or none (logged) when it fails to load.
inline eng::GameObject* placeTemplate(eng::World& w, const eng::TemplateRef& t, eng::Vec2 pos, float rot,
                                      eng::GameObject* parent, const char* what) {
    try {
        return w.instantiate(t, pos, rot, parent);
    } catch (const eng::LoadError& e) {
        // Noted once (the build has usually noted it already); what failed to be placed is context.
        w.assets().noteFailure(e.what());
        eng::log::info(what, ": not placed");
        return nullptr;
    }
}

}  // namespace knockabout
