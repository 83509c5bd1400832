#pragma once
// The player's claws (power 3): a lunge along the aim with the claw hand drawn back, then a spinning
// rake while the body slides on. Every fighter the claw rakes is hurt, stunned and flung with the
// hand's speed; a killing rake tears the limb off. The spin sense alternates from one use to the next.
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class GriffePl : public PlayerWeapon {
public:
    static void describe(eng::Describe<GriffePl>& d);
    GriffePl();

    int dir = 1;  ///< spin sense, drawn once, negated at every use
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::GameObject> Trail;
    eng::Ref<eng::ShapeRenderer> swordSp;

    static constexpr float stamina = 0.2f;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;
    void PunchSound() {}

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;
    eng::GameObject* trailObject() const override { return Trail.get(); }

private:
    void clawToHand();
    bool spinSound_ = false;
};

}  // namespace knockabout
