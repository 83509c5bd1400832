#pragma once
// The toxic boss's fall (`ToxicFallBoss`): straight up, then a slam that bursts two projectiles
// sideways.
#include "game/combat/launch_pool.h"
#include "game/enemies/toxic_attack.h"
#include "game/enemies/toxic_volley.h"

namespace knockabout {

class ToxicFallBoss : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicFallBoss>& d);
    ToxicFallBoss();

    bool hitSol = false;
    LaunchPool Shots;  ///< the landing burst; entries 0 and 1 are thrown sideways
    eng::Ref<ToxicProjBoss> otherAb;

    void contactObject(eng::Rigidbody2D& body) override;
    void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) override;
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void setHitbox(bool on) override;
    /// The rise is never broken by a stun.
    bool mustAbort() const override { return ownerStunned() && time >= data().PrepTime; }
    void giveBack(bool byStun) override;

private:
    void burst();
};

}  // namespace knockabout
