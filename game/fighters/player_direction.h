#pragma once
// The body and motion state of one fighter (the player's or an enemy's): references to every limb,
// the flags through which attacks take the body over, and the walking, air control, arm swing and
// torso lean driven by `direction`. Runs in physics steps.
//
// Body and joint order of every fighter template (assets/templates/fighters/README.md has the table):
// eleven bodies as direct children of the root, ten hinge joints in the order 0 neck, 1-2 shoulders,
// 3-4 elbows (mainH_1, mainH_2), 5 hip 1, 6 knee 1, 7 hip 2, 8 knee 2, 9 waist (corphHg, on rb2).
#include <array>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

class UnitLife;
class Pied;
class Jambe;
class Equilibre;

class PlayerDirection : public eng::Component {
public:
    static void describe(eng::Describe<PlayerDirection>& d);

    bool joueur = false;
    eng::Ref<UnitLife> Char;
    float maxSpeed = 4;
    float speed = 0;
    float accel = 1;
    float accelMax = 2;
    float jump = 0;
    float LimitFixedAngle = 90;
    float minFixedAngle = 10;
    bool DroiteGauche = false;
    eng::Vec2 direction;
    bool controlBras = true;
    bool controlBras2 = true;
    bool controlArme = false;
    int state = 0;
    bool ChangeState = false;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::Rigidbody2D> rb2;
    bool control = false;
    float stunBras = 0;
    eng::Ref<Equilibre> corpsScript1;
    eng::Ref<Equilibre> corpsScript2;
    eng::Ref<Pied> piedScript1;
    eng::Ref<eng::Rigidbody2D> Pied1;
    eng::Ref<Pied> piedScript2;
    eng::Ref<eng::Rigidbody2D> Pied2;
    eng::Ref<eng::Rigidbody2D> tete;
    eng::Ref<eng::Rigidbody2D> bras_1;
    eng::Ref<eng::Rigidbody2D> main_1;
    eng::Ref<eng::Rigidbody2D> bras_2;
    eng::Ref<eng::Rigidbody2D> main_2;
    eng::Ref<eng::HingeJoint2D> mainH_2;
    eng::Ref<eng::HingeJoint2D> mainH_1;
    eng::JointLimits limitBras_1;
    eng::JointLimits limitBras_2;
    eng::Ref<Jambe> jambe_1;
    eng::Ref<Jambe> jambe_2;
    eng::Ref<eng::Rigidbody2D> jambe_1R;
    eng::Ref<eng::Rigidbody2D> jambe_2R;
    bool Combat = false;
    bool Dash = false;
    int TO_REMOVE = 0;
    bool GrabArme = false;
    eng::Ref<eng::Rigidbody2D> arme;
    eng::Vec2 dirAbs;
    bool Dir = false;
    float multjambeEcart = 45;
    float multLimitFixedAngle = 90;
    float inclin = 0;
    float angle = 0;
    int numAbilities = 2;
    float RatioJambe = 1;
    float Courbe = 1;
    int BrasType = 0;
    float charge = 0;
    eng::Ref<eng::HingeJoint2D> jambe1hHg;
    eng::Ref<eng::HingeJoint2D> jambe2hHg;
    eng::Ref<eng::HingeJoint2D> corphHg;

    void start() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

    /// Sets limitBras_1 and applies it to mainH_1 at once (degrees).
    void setAngleMain(float lower, float upper);
    void debout() {}

    /// The eleven bodies in the template's order (null entries skipped by callers).
    std::array<eng::Rigidbody2D*, 11> bodies() const;
};

}  // namespace knockabout
