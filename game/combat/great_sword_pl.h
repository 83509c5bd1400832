#pragma once
// The great sword (power 12): a heavy two-handed blade (the second hand stays on the hilt) whose
// blows grow with the distance to the victim and the blade's speed. Held for more than 30 steps it
// charges a somersault: the body turns over with the blade as it sweeps, and the blow starts from a
// higher base. Each slash costs 0.4 stamina; a charged one drains the bar to its floor.
#include "game/combat/sword_family.h"

namespace knockabout {

class GreatSwordPl : public SwordFamily {
public:
    static void describe(eng::Describe<GreatSwordPl>& d);
    GreatSwordPl();

    int AttackTime = 0;  ///< this slash's end step
    int timeSuperHit = 5;
    float ord = 1;

    static constexpr float stamina = 0.4f;
    /// The blow multiplier: base b (1 charged, 0.3 plain) + d²/1000 + v²/3000 for a victim at
    /// distance d struck by a blade at speed v.
    static float multiplier(bool charged, float d, float v) {
        return (charged ? 1.0f : 0.3f) + d * d / 1000 + v * v / 3000;
    }

    void weaponInit() override;
    void weaponRemove() override;
    void desactive() { finish(false); }
    void stable();

protected:
    bool canStart() const override { return dataOk_; }
    void begin() override;
    void hitboxOn() override;
    void windUp() override { chargeWindUp(); }
    void hold() override;
    void strike() override;
    int endStep() const override { return AttackTime; }
    void strikeEnd() override;
    void resolveContact() override;
    void firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) override;
    float repeatKnockback() const override { return 1; }
    bool rebounds() const override { return false; }
    void giveBack(bool byStun) override;

private:
    void secondHandOnHilt();
    void mirrorHandLimits();
    bool dataOk_ = true;
};

}  // namespace knockabout
