#pragma once
// The ordered table of enemy templates that spawners and the level loader address by index; every
// enemy brain's `index` is its template's position here. It is written in the shape of a poweUpCont
// list (one `PowerUp` array of templates), so either type reads the same file.
#include <vector>

#include "engine/assets/assets.h"

namespace knockabout {

struct EnemyRoster {
    static void describe(eng::Describe<EnemyRoster>& d) { d.field("PowerUp", &EnemyRoster::PowerUp); }
    void validate(eng::LoadContext& c) const;

    std::vector<eng::TemplateRef> PowerUp;

    /// The table's content address.
    static constexpr const char* address = "enemies/roster";
};

}  // namespace knockabout
