#pragma once
// Keeps one torso body upright: each step it turns the body back toward its lean target.
#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

class Equilibre : public eng::Component {
public:
    static void describe(eng::Describe<Equilibre>& d);

    eng::Ref<eng::Rigidbody2D> rb2D;
    float revSpeed = 50;  ///< degrees per second
    float revSpeedRatio = 3000;
    /// While 1 or more balance is off; counts down one per step.
    float stun = 0;
    /// Lean target written by PlayerDirection: the balance aims at a quaternion z of -Adaptation.
    float Adaptation = 0;
    float rot = 0;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace knockabout
