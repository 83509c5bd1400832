#pragma once
// The player's default sword (power 2): a slash lunges at the aim, swings the blade along its stroke
// curve and resolves each contact in the next step as a blow, a parry or a rebound off a loose object.
// A first stroke that touches something makes the next slash the stronger second stroke.
#include "game/combat/sword_family.h"

namespace knockabout {

class slicePl : public SwordFamily {
public:
    static void describe(eng::Describe<slicePl>& d);
    slicePl();

    int numAbility = 0;  ///< stroke of the next or current slash
    int numAttack = 0;   ///< slashes since the sword was created
    float forceDirLowAttck = 0;
    eng::Ref<eng::HingeJoint2D> hj;

    static constexpr eng::Color strokeColors[2] = {{0.618f, 1, 0.92f, 1}, {1, 0.525f, 0.227f, 1}};
    /// The one physics layer the reach rays look for.
    static constexpr const char* lungeLayer = "Enemy";

    void weaponInit() override;
    void weaponRemove() override;

    void setHj() {}

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void recovering() override;
    void firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) override;
    void parried() override;
    void giveBack(bool byStun) override;

private:
    void aimArm();
    void evaluateCurve();
    void paintStroke();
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
