#pragma once
// The player's gauntlet (power 4): a charged rocket punch. While the button is held the arm draws
// back and the charge grows; on release, or at full charge, the fist flies along the aim, steerable,
// dragging the body after it. The first fighter it strikes is hurt, stunned, knocked along and (a
// boss excepted) carried before the fist; a strike late in the flight finishes with a heavy blow that
// lets the victim go and throws the player back. A weapon in the way parries it.
#include "game/combat/attack_class.h"

namespace knockabout {

class GantPl : public PlayerWeapon {
public:
    static void describe(eng::Describe<GantPl>& d);
    GantPl();

    eng::Vec2 dirHitMemo;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::GameObject> Trail;
    bool grab = false;
    float accel = 0;
    int timeCharge = 0;
    int timeAttack = 0;  ///< flight steps left
    bool prepAtt = false;  ///< launched
    bool press = false;
    bool pastPress = false;

    static constexpr int minCharge = 30;
    static constexpr int fullCharge = 40;
    static constexpr float releaseCost = 0.1f;
    static constexpr float fullChargeCost = 0.3f;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;
    /// Adds v · dirHit to the owner's eleven bodies.
    void changePlayerVelocity(float v);

protected:
    void begin() override;
    void strike() override;
    void afterMotion() override;
    int endStep() const override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;
    eng::GameObject* trailObject() const override { return Trail.get(); }

private:
    void launch(float cost, int flight);
    void aimPose();
    void fly();
    bool flightOver_ = false;
    bool struck_ = false;  ///< the flight hit something: it recovers
};

}  // namespace knockabout
