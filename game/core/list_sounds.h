#pragma once
// A bag of interchangeable clips: every user plays one drawn uniformly at random.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/random.h"

namespace knockabout {

struct ListSounds {
    /// A clip's asset address (the audio layer plays clips by address).
    using Clip = std::string;

    static void describe(eng::Describe<ListSounds>& d) { d.field("AllSounds", &ListSounds::AllSounds); }
    void validate(eng::LoadContext& c) const;

    std::vector<Clip> AllSounds;

    /// Index in [0, size); null when the bag is empty.
    const Clip* pick(eng::Random& r) const {
        if (AllSounds.empty()) return nullptr;
        return &AllSounds[size_t(r.range(0, int(AllSounds.size())))];
    }
};

}  // namespace knockabout
