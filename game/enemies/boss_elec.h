#pragma once
// The electric boss: `explosElecBoss`, a discharge (it floats up under a warning field, then bursts
// into a growing electric zone); `electricSol`, a ground shock (feet planted wide, arms along the aim,
// a hit box driven from its hands along the aim); `elecHurtBox`, a trigger on its body that shocks
// the other side's limbs and keeps the boss out of its attacks for a while; and `electricBall`, its
// two-handed throw of a ball from its own pool. None of the attacks resolves a hit itself: their zone,
// hit box and ball carry what they do to the bodies they touch.
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/enemies/bomb_launch.h"
#include "game/enemies/boss_rise.h"

namespace knockabout {

class explosion;

class explosElecBoss : public RiseBurst {
public:
    static void describe(eng::Describe<explosElecBoss>& d);

    eng::Ref<eng::GameObject> champ;  ///< the warning field
    eng::Ref<explosion> expData;

    /// Never called: the zone keeps the layer it is given at the burst.
    void retournLayer() {}

protected:
    void begin() override;
    float loudness() const override { return 0.5f; }
    void onBurst() override;
    void aborted() override;
};

class electricSol : public StepAttack {
public:
    static void describe(eng::Describe<electricSol>& d);
    electricSol();

    /// How far along the hands' own axis the shock is driven.
    static constexpr float kDepth = 7;

    eng::Ref<eng::Rigidbody2D> hitbox;
    eng::Ref<eng::HingeJoint2D> piedH_1, piedH_2, jambeH_1, jambeH_2;
    eng::Ref<eng::AreaEffector2D> ae;

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}
    void PunchSound() {}

protected:
    void begin() override;
    void setHitbox(bool) override {}
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void giveBack(bool byStun) override;

private:
    void armPose();
    void legLimits(bool on);
    eng::Vec2 handsMidpoint() const;
};

class elecHurtBox : public eng::Component {
public:
    static void describe(eng::Describe<elecHurtBox>& d);

    static constexpr float kDamage = 5;
    static constexpr float kStun = 8;
    static constexpr float kThrowUp = 20;
    static constexpr float kRearm = 1;    ///< s before the trigger is back
    static constexpr float kHoldOff = 2;  ///< s the boss is kept out of its attacks

    eng::Ref<UnitLife> mainCharac;
    eng::Ref<UnitLife> charac;  ///< the last victim
    eng::Ref<eng::Collider2D> cc;

    void onTriggerEnter(eng::Collider2D& other) override;
    void fixedUpdate() override;
    /// Reached by name: the trigger is back.
    void activate();
    /// Reached by name: lets the boss attack again, unless one of its attacks has started since.
    void removeComb();
};

class electricBall : public bombLaunch {
public:
    static void describe(eng::Describe<electricBall>& d);

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
};

}  // namespace knockabout
