#pragma once
// The enemies' weapon strikes with the weapon in hand 1: `slice1`, a curved swing driven by its
// curve; `slice2`, a lunging cut that lifts the fighter and glides it along the aim (an `invincible`
// one is never broken by a stun and keeps its edge live between strikes).
#include "engine/core/curves.h"
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"

namespace knockabout {

/// What the enemy strikes share: contact flags cleared at each start, the trail, the tint and the
/// wind-up marker, and the give-back of the weapon.
class EnemySlash : public StepAttack {
public:
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::GameObject> prepHit;

    void PunchSound() {}

protected:
    EnemySlash();
    void init() override;
    void begin() override;
    void hitboxOn() override;
    void giveBack(bool byStun) override;
    /// A weapon met the weapon: the cut dies and the owner is thrown back.
    void clash(float recoil);
    void strikeSound(int i);
};

class slice1 : public EnemySlash {
public:
    static void describe(eng::Describe<slice1>& d);

    eng::Ref<eng::Rigidbody2D> rb;  ///< the weapon body the swing drives
    eng::AnimationCurve curve;      ///< swing strength over the attack, time 0..1
    float curveValue = 0;
    float rotPower = 0;  ///< degrees per second at curve value 1

    void awake() override;
    /// Throws the struck fighter along the weapon's motion.
    void knockbackFunction(float factor);

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override {}

private:
    void readCurve();
};

class slice2 : public EnemySlash {
public:
    static void describe(eng::Describe<slice2>& d);

    bool invincible = false;

    void StunInCombat() override;
    /// Loose objects are not this cut's business.
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void setHitbox(bool on) override;
    /// The lunge's blow: the struck body flies with `by`, a whole victim's centre with the owner's
    /// torso; damage, clip `hitSound` of the data (none when -1), then the stun.
    void throwVictim(UnitLife& victim, const eng::Rigidbody2D* by, int hitSound);
};

}  // namespace knockabout
