#pragma once
// A bag of interchangeable clips: every user plays one drawn uniformly at random.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/core/random.h"

namespace knockabout {

struct ListSounds {
    static void describe(eng::Describe<ListSounds>& d) { d.field("AllSounds", &ListSounds::AllSounds); }

    std::vector<eng::Asset<eng::AudioClip>> AllSounds;

    /// Index in [0, size); null when the bag is empty.
    const eng::AudioClip* pick(eng::Random& r) const {
        if (AllSounds.empty()) return nullptr;
        return AllSounds[size_t(r.range(0, int(AllSounds.size())))].ptr;
    }
};

}  // namespace knockabout
