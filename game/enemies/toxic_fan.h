#pragma once
// The toxic boss's fan (`toxicShot`): every free projectile of its pool at once, spread around the aim.
#include "game/combat/launch_pool.h"
#include "game/enemies/toxic_attack.h"

namespace knockabout {

class toxicShot : public ToxicAttack {
public:
    static void describe(eng::Describe<toxicShot>& d);
    toxicShot();

    LaunchPool Shots;
    eng::Ref<eng::GameObject> indic;

    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void afterMotion() override;
    void giveBack(bool byStun) override;

private:
    void fan();
    bool fired_ = false;
};

}  // namespace knockabout
