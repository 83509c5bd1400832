#pragma once
// What the electric, brain and bomb bosses share: an effector turned against the boss's foes, and
// `RiseBurst`, the move in which the boss floats up with its limbs drawn in, then bursts (a damage
// zone, a shield) and flings its limbs out.
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class PlayerDirection;

/// Turns an effector's layer mask toward the other side: for a player-side owner (`ally`) body
/// layer 9 becomes 10 and attack layer 11 becomes 12 when the target layer is not there already;
/// for an enemy owner the reverse. A mask holding both layers of a pair keeps them.
void aimAtOtherSide(eng::Effector2D* e, bool ally);
int aimedMask(int mask, bool ally);

/// The layer of a fighter's side's attacks: 11 for the player's side, 12 otherwise.
int sideAttackLayer(const UnitLife* life);

/// Puts an object (through its body when it has one) at `p`.
void placeAt(eng::GameObject* o, eng::Vec2 p);

/// What the boss attacks give back at their end: no Combat, both arms to the body, both elbows
/// limited.
void armsBack(PlayerDirection& pm);

/// Deactivates then activates an object, so that its components start over (a zone forgets whom it
/// touched, a lifetime counts again) even when it was still active.
void restart(eng::GameObject* o);

class RiseBurst : public StepAttack {
public:
    static void describe(eng::Describe<RiseBurst>& d);
    RiseBurst();

    bool sens = false;  ///< the first leg faced left at the start
    eng::Ref<eng::GameObject> Explosion;
    eng::Ref<eng::PointEffector2D> ae;

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}

    /// The burst has happened in this attack.
    bool burst() const { return burst_; }

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void giveBack(bool byStun) override;

    /// The highest volume of this move's sounds.
    virtual float loudness() const { return 1; }
    /// Once, at the first step of the burst.
    virtual void onBurst() = 0;
    /// Every step of the burst, after the limbs.
    virtual void bursting() {}
    /// What an abort undoes besides the body.
    virtual void aborted() {}
    void sound(int i) { playRandomSound(i, i, 0, loudness(), 1000); }

private:
    bool burst_ = false;
};

}  // namespace knockabout
