#pragma once
// The player's default sword (power 2): a slash lunges at the aim, swings the blade along its stroke
// curve and resolves each contact in the next step as a blow, a parry or a rebound off a loose object.
// A first stroke that touches something makes the next slash the stronger second stroke.
#include <vector>

#include "engine/core/curves.h"
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class slicePl : public StepAttack {
public:
    static void describe(eng::Describe<slicePl>& d);
    slicePl();

    eng::Ref<combatControl> cc;
    int numAbility = 0;  ///< stroke of the next or current slash
    int numAttack = 0;   ///< slashes since the sword was created
    eng::Vec2 StartHit;
    bool hitKnockback = false;
    bool sound = false;
    float curveValue = 0;
    std::vector<eng::AnimationCurve> curves;
    float rotPower = 0;  ///< degrees per second per unit of curve value
    float forceDirLowAttck = 0;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::HingeJoint2D> hj;
    eng::Ref<eng::ShapeRenderer> swordSp;
    eng::Ref<eng::GameObject> Trail;
    eng::Ref<eng::ParticleSystem> trailsEff;

    static constexpr eng::Color strokeColors[2] = {{0.618f, 1, 0.92f, 1}, {1, 0.525f, 0.227f, 1}};
    /// The one physics layer the reach rays look for.
    static constexpr const char* lungeLayer = "Enemy";

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;
    void bindController(combatControl* c) override { cc = c; }

    void setHj() {}
    void setLayer(int) {}

    void awake() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void recovering() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;
    eng::GameObject* trailObject() const override { return Trail.get(); }

private:
    void aimArm();
    void evaluateCurve();
    void knockback(UnitLife& victim, eng::Rigidbody2D& touched, float k);
    void paintStroke();
    /// The angle between head-to-blade and the aim, or a negative value when either is zero.
    float frontAngle() const;
    void addBodiesVelocity(eng::Vec2 dv);
    bool fighterTouched_ = false;
    eng::Ref<eng::Rigidbody2D> struckBody_;
};

/// Records the sword joint's angle every step once the sword has settled.
class swordOrientCont : public eng::Component {
public:
    static void describe(eng::Describe<swordOrientCont>& d);

    eng::Ref<slicePl> att;
    float angle = 0;

    void awake() override;
    void activate() { setEnabled(true); }
    void fixedUpdate() override;
};

}  // namespace knockabout
