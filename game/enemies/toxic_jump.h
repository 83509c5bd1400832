#pragma once
// The toxic boss's hop (`ToxicJump`): a crouch, a jump and a dive.
#include "game/enemies/toxic_attack.h"

namespace knockabout {

class ToxicJump : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicJump>& d);
    ToxicJump();
    /// The crouch lasts this many steps; the jump starts after it.
    static constexpr int kCrouchSteps = 9;

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void recovering() override { recovered_ = true; }
    void giveBack(bool byStun) override;

private:
    bool recovered_ = false;
};

}  // namespace knockabout
