#pragma once
// Body-driven enemy attacks: `spyke`, a spiked body in hand 1 driven along the aim and spun by a curve
// (touching ground rolls the fighter along), and `elbow`, a leap to 8 units up and a drop with a force
// that grows every step, arms folded into an elbow point.
#include "engine/core/curves.h"
#include "engine/core/object.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class ennemyManag;

/// An enemy move whose first contact with a fighter ends its strike in the next step.
class CutShortMove : public EnemyMove {
public:
    static void describe(eng::Describe<CutShortMove>& d) { d.base<EnemyMove>(); }
    /// A body part that belongs to nobody is no victim.
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
};

class spyke : public CutShortMove {
public:
    static void describe(eng::Describe<spyke>& d);
    spyke();

    eng::Ref<eng::Rigidbody2D> rb;  ///< the spiked body the attack drives
    eng::Ref<eng::GameObject> indic;
    eng::AnimationCurve curve;  ///< drive and spin over the attack, time 0..1
    float curveValue = 0;
    float rotPower = 0;  ///< degrees per second at curve value 1

    void contactObject(eng::Rigidbody2D& body) override;
    /// The spike scraping the ground rolls the fighter along its aim.
    void contactSol(eng::Vec2 p, eng::Rigidbody2D* body) override;
    /// Throws the victim with the spike's own motion (kept for scenes; the attack does not call it).
    void knockbackFunction(float f);
    void awake() override { curve.sort(); }

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveObject() override {}
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;

private:
    void updateCurve();
    bool hit_ = false;
    eng::Ref<eng::Rigidbody2D> object_;  // the loose object touched, kept apart from the fighter's body
};

class elbow : public CutShortMove {
public:
    static void describe(eng::Describe<elbow>& d);
    elbow();

    float speedFall = 0;
    eng::Ref<eng::GameObject> HitBoxGO;
    eng::Ref<eng::GameObject> hitboxEff;
    eng::Ref<ennemyManag> enManaj;
    float heightTarget = 0;
    float autoKnockback = 0;

    void contactObject(eng::Rigidbody2D&) override {}
    /// Landing: the elbow point goes out and the drop ends 30 steps later.
    void contactSol(eng::Vec2 p, eng::Rigidbody2D* body) override;

protected:
    void begin() override;
    void windUp() override;
    void afterMotion() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;

private:
    void fold();
    void legsAndBalance(bool on);
    /// -1 when the target is left of the torso, +1 otherwise, 0 without a target.
    float targetSide() const;
};

}  // namespace knockabout
