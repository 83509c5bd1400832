#pragma once
// The brain boss: `BrainShield` (it floats up with its limbs drawn in, then raises a shield around
// its torso that pushes the other side away and flings its limbs out) and `BrainRay` (it crouches,
// holds a thought at its head, launches it along its aim and recoils; two thoughts taken in turn).
#include <vector>

#include "game/combat/launch_pool.h"
#include "game/enemies/boss_rise.h"

namespace knockabout {

class BrainShield : public RiseBurst {
public:
    static void describe(eng::Describe<BrainShield>& d);

    std::vector<eng::Asset<SoundClip>> punch;

    /// One clip of `punch` at full volume.
    void PowerSound();

protected:
    void onBurst() override;
    void bursting() override;
    void aborted() override;

private:
    void follow();
};

class BrainRay : public StepAttack {
public:
    static void describe(eng::Describe<BrainRay>& d);
    BrainRay();

    LaunchPool elecBall;  ///< the thoughts; entry 0 comes with the template
    float bras1rot = 0, bras2rot = 0, main1rot = 0, main2rot = 0;  ///< the holding pose, degrees
    int select = 0;  ///< the thought in use

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}
    void PunchSound() {}
    void onDestroy() override;

    /// The thought this attack holds or threw last, or null.
    eng::Rigidbody2D* held() const;

protected:
    void init() override;
    bool canStart() const override { return !elecBall.empty(); }
    void begin() override;
    void setHitbox(bool) override {}
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void giveBack(bool byStun) override;

private:
    void launch();
    bool launched_ = false;
};

}  // namespace knockabout
