#pragma once
// `bombLaunch`: an enemy's one-handed throw of a body from its own launch pool (a timed bomb): the
// body is taken at the hit-box step and held at the first hand while the arm winds up, then flung
// along the aim with a random upward lift; the thrown body acts by itself.
#include "game/combat/launch_pool.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class bombLaunch : public StepAttack {
public:
    static void describe(eng::Describe<bombLaunch>& d);
    bombLaunch();

    LaunchPool elecBall;  ///< entry 0 comes with the template
    eng::Ref<eng::Rigidbody2D> elecBallChoose;

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}
    void onDestroy() override;

protected:
    void init() override;
    bool canStart() const override;
    void begin() override;
    void setHitbox(bool) override {}
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void giveBack(bool byStun) override;
};

}  // namespace knockabout
