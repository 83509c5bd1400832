#pragma once
// One per game scene: the weapons present when it starts and the pool of hit particles that every
// attack draws from.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particles.h"

namespace knockabout {

class weaponList : public eng::Component {
public:
    static void describe(eng::Describe<weaponList>& d) {
        d.field("Weapons", &weaponList::Weapons).field("particleEffect", &weaponList::particleEffect);
    }

    std::vector<eng::Ref<eng::GameObject>> Weapons;
    std::vector<eng::Ref<eng::ParticleSystem>> particleEffect;

    void onEnable() override;

private:
    bool filled_ = false;
};

}  // namespace knockabout
