#pragma once
// The corpse handler, switched on at death: it loosens the ragdoll, switches the death effects on and,
// once the body has lain still long enough, takes it out of the simulation.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/fighters/behaviour_ref.h"

namespace knockabout {

class UnitLife;

/// Surface of the corpse's colliders.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0;
    static void describe(eng::Describe<PhysicsMaterial>& d) {
        d.field("friction", &PhysicsMaterial::friction).field("bounciness", &PhysicsMaterial::bounciness);
    }
};

class ActiveDeath : public eng::Component {
public:
    static void describe(eng::Describe<ActiveDeath>& d);

    eng::Ref<UnitLife> character;
    int time = 0;  ///< steps at rest
    bool type = false;  ///< the death effects are still to be switched on
    std::vector<BehaviourRef> effect;
    PhysicsMaterial deathMat;
    /// The corpse's bodies; 0, 5, 6, 9 and 10 are watched for rest.
    std::vector<eng::Ref<eng::Rigidbody2D>> rbs;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

    /// Switches the death effects on at the next step.
    void ActiveEffect() { type = true; }
    void DestroyStickman();

private:
    /// Balance, legs and feet stop driving the body.
    void goLimp();
};

}  // namespace knockabout
