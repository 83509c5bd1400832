#pragma once
// The toxic boss's volley (`ToxicProjBoss`): projectiles from the mouth, more of them as the boss loses
// life.
#include "game/combat/launch_pool.h"
#include "game/enemies/toxic_attack.h"

namespace knockabout {

class ToxicProjBoss : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicProjBoss>& d);
    ToxicProjBoss();

    LaunchPool Shots;
    int numShot = 0;
    bool Shot = false;
    eng::Ref<eng::GameObject> eye;

    /// Projectiles in a volley at this life ratio (full over current life): 2 down to 2/3 of full life,
    /// 3 down to half, 4 below; 1 when healed above full life or when the ratio is not a number.
    static int volleySize(float ratio);
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void afterMotion() override;
    int endStep() const override;
    void giveBack(bool byStun) override;

private:
    void launch();
};

}  // namespace knockabout
