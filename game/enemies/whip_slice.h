#pragma once
// The enemy whip: the tip of a rope spun around hand 1 for the whole attack, with random lashes and
// dodges; below half life its owner is enraged for good (faster, dodging more often). It leaves the
// fighter's Combat flag alone, so the brain may start another move beside it.
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class esquive;

class whipSlice : public StepAttack {
public:
    static void describe(eng::Describe<whipSlice>& d);
    whipSlice();

    eng::Color TrailColor;
    /// The rope; the weapon body rides the middle of its points 3 and 4.
    eng::Ref<eng::LineRenderer> whip;
    int dir = 1;  ///< spin sense, +1 or -1
    eng::Ref<knockabout::esquive> esquive;
    /// One chance in chanceJump, at each lash point, of dodging.
    int chanceJump = 7;

    void PunchSound() {}
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void recovering() override;
    void afterMotion() override;
    void resolveContact() override;
    void giveBack(bool byStun) override;

private:
    void ride();
    void tint(eng::Color c);
    void sound(int i, float max);
    bool afterRecovery_ = false;
};

}  // namespace knockabout
