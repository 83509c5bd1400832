#pragma once
// One leg: the alternating gait of the two legs, by rotating the leg body and steering the hip and
// knee limits from the fighter's horizontal input.
#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

class PlayerDirection;

class Jambe : public eng::Component {
public:
    static void describe(eng::Describe<Jambe>& d);

    eng::JointMotor jambe1;
    eng::Ref<eng::GameObject> jambe2;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<Jambe> hn;
    float anglejambe = 0;
    float direction = 1;  ///< swing sense, -1 or +1
    int state = 1;        ///< 1 swing backward, 2 swing forward
    int time = 0;
    eng::Ref<PlayerDirection> BrasMove;
    float revSpeed = 0;  ///< degrees per second
    bool droitier = false;
    float LimitFixedAngle = 90;
    eng::Ref<eng::GameObject> pied;
    eng::Ref<eng::HingeJoint2D> Hingepied;
    eng::JointLimits limitpied;
    eng::Ref<eng::HingeJoint2D> hinge;
    eng::JointLimits limitJambe;
    float jambeEcartLimit = 50;
    float jambeEcart = 45;
    float playerdir = 0;
    float ecartJambeStop = 12;
    float speedJambe = 1;
    float multJambeEcart = 50;
    float multSpeedJambe = 700;
    float multRatioJambe = 1400;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace knockabout
