#pragma once
// What the player's blades share (the default sword, the katana, the great sword): the blade's
// references and its stroke curves, contact recording that keeps a touched fighter apart from a
// touched weapon, the arm aim, the curve-driven swing, the hold-to-charge wind-up, the frontal-angle
// and pogo test, the parry, the repeat blow, the knockback and the rebound off loose objects.
// Each blade adds its own start, first blow and ending.
#include <vector>

#include "engine/core/curves.h"
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"
#include "game/combat/combat_fx.h"

namespace knockabout {

class SwordFamily : public PlayerWeapon {
public:
    static void describe(eng::Describe<SwordFamily>& d);

    eng::Vec2 StartHit;
    bool hitKnockback = false;  ///< a frontal blow or rebound has already counted in this slash
    bool sound = false;         ///< the blow sound of this slash has played
    bool SuperHit = false;      ///< this slash is charged (blades that charge)
    float curveValue = 0;
    std::vector<eng::AnimationCurve> curves;
    float rotPower = 0;  ///< degrees per second per unit of curve value
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::ShapeRenderer> swordSp;
    eng::Ref<eng::GameObject> Trail;
    eng::Ref<eng::ParticleSystem> trailsEff;

    /// A hold longer than this many steps charges the slash.
    static constexpr int chargeSteps = 30;
    /// Weapons touched before this step are neither parries nor blows.
    static constexpr int parryFrom = 6;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void setLayer(int) {}

    void awake() override;

protected:
    /// Clears what a new slash must not inherit and takes the start direction.
    void beginSlash();
    eng::GameObject* trailObject() const override { return Trail.get(); }

    /// Blade, hand and arm turned toward the aim.
    void aimBlade();
    /// Remembers where the blade sits in the hand (when equipped), and puts it back there: "the
    /// blade at the hand" is its grip, since the blade's body origin is not at the hilt.
    void storeGrip();
    void bladeToGrip();
    /// curves[index] at time / over.
    float curveAt(size_t index, int over) const;
    /// The swing: the blade pushed along the aim, blade and hand spun by the curve value; `sense`
    /// reverses the spin (counter-clockwise for an aim to the right when 1).
    void swing(float c, float sense);
    /// The hold-to-charge wind-up: while the button is held the slash waits at step 1 (hold() each
    /// step) and turns into a charged one after `chargeSteps`; on release the swing starts at once.
    void chargeWindUp();
    virtual void hold() { aimBladeAndHand(); }
    /// The held wind-up of the charging blades: blade and hand toward the aim, the arm left free.
    void aimBladeAndHand();
    /// The angle in degrees between head-to-blade and the aim; negative when either is zero.
    float frontAngle() const;
    /// The aim points down (y < -0.7) from the air with no upward rush: a downward blow. When the
    /// wielder is also more than 1.1 above the victim it bounces up (pogo).
    bool downwardBlow(UnitLife& victim);
    /// Victim's torso, chest and head (a broken victim: only the touched body) take
    /// knockbackTouch · StartHit + k · the blade's velocity, and k · its spin.
    void knockback(UnitLife& victim, eng::Rigidbody2D& touched, float k);
    void addBodiesVelocity(eng::Vec2 dv);
    /// Parry: the wielder's walk is locked, the slash dies, a black particle and a parry clip.
    void parry();

    void resolveContact() override;
    /// Each blade's first blow of a slash.
    virtual void firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) = 0;
    /// Later blows of the same slash: a third of the damage, half the stun.
    virtual float repeatKnockback() const { return 0.7f; }
    virtual void parried() {}
    virtual bool resolvesNow() const { return true; }
    void blowSound();
    void resolveObject() override;
    /// A frontal rebound off a prop turns the swing back (sword and katana).
    virtual bool rebounds() const { return true; }
    /// The step a frontal blow or rebound re-times the slash to.
    static constexpr int retimeStep = 15;

    /// The charged blades check their data when bound: a hit box that opens inside the wind-up
    /// would never be reached after a hold, and the slash would fly to its fallback end.
    bool dataFitsCharge() const;

private:
    eng::Vec2 grip_;
    float gripTurn_ = 0;
    bool hasGrip_ = false;
};

/// Stamina spent by a move, floored so that it never empties the bar by itself (see
/// combatControl::spendStamina).
void spendFloored(combatControl* cc, float cost);

}  // namespace knockabout
