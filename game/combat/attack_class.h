#pragma once
// The attack contract (`ATTACK_CLASS`, what hit relays call) and `StepAttack`, the step machine every
// attack of the game runs on.
//
// Writing an attack: derive from StepAttack, set `rules` in the constructor when the attack differs
// from the usual weapon strike, and override only the phases of its own timeline. Each physics step
// while enabled runs, in this order:
//   step 0 (time == 0)   the body is taken (Combat, arms, hand-1 limits, dirHit, hit-box layer, trail),
//                        then begin()
//   time += 1, realtime += 1
//   time >= HitboxTime   once per attack: setHitbox(true), then hitboxOn()
//   time <  PrepTime     windUp()
//   otherwise            strike(), while Slash is set and the attack is not recovering
//   every live step      afterMotion() (after the wind-up or swing, in recovery too)
//   [stun check]         here when rules.stunBeforeEnd: a stun found in the step where the strike
//                        or the recovery ends aborts instead of ending the attack (checked again last)
//   [resolve]            when rules.resolveBeforeEnd
//   time >= endStep()    once per attack: setHitbox(false), Slash = false, strikeEnd(); then recovery
//                        (timeRecovery = RecoveryTime) after a hit (unless rules.recoverAfterHit is
//                        off) or with rules.recoverAfterMiss, otherwise the attack ends at once
//   recovering           timeRecovery -= 1, recovering(); the attack ends once timeRecovery <= 1,
//                        unless holds() (a limp body kept while its button is held): then it stays
//                        in recovery, step after step, until holds() turns false
//   [stun check]         here when rules.stunBeforeResolve: a stunned owner aborts before its
//                        pending contact can land
//   [resolve]            otherwise here: resolveContact() when SliceBodyv was set by a contact,
//                        resolveObject() when hittobj was set
//   owner stunned        StunInCombat(), which ends the attack at once (mustAbort() says when)
// endStep() is the Punch's AttackTime unless the attack sets its own end (a charged slash sets it when
// its hit box opens). Nothing runs after an abort in the step that saw it, except, with
// rules.abortResolves, the contact that was pending when it came: resolveAborted() still lands it.
// docs/attack-order.md lists every attack with the order it runs these in.
// The ending (finish) switches the hit box off, hides the trail, drops unresolved contacts, calls
// giveBack(byStun), sets time = 0 and disables the component, unless an attack that ends by itself
// restarts (restarts(): an automatic gun with its button held), which stays enabled and starts
// again in the next step. Step tests compare with >= so that a
// re-timed counter (time set forward by a contact) can never skip the end of an attack.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "game/combat/punch.h"
#include "game/fighters/blows.h"

namespace knockabout {

class UnitLife;
class PlayerDirection;
class combatControl;

class ATTACK_CLASS : public eng::Component {
public:
    /// A fighter's body was touched; for a weapon clash `body` is the other weapon and `unit` may be null.
    virtual void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) = 0;
    /// Ground was touched at `point`; `body` is null for static ground.
    virtual void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) = 0;
    virtual void contactObject(eng::Rigidbody2D& body) = 0;
    /// Abort: the owner was stunned.
    virtual void StunInCombat() = 0;
    /// Plays `clip` once at volume clamp(1 - |p - camera|² / range, min, max), unless `skip`.
    virtual void SoundCalcul(float min, float max, float range, eng::Vec2 p, const SoundClip& clip,
                             bool skip) = 0;
};

/// How an attack hands the arms back to the body when it ends.
enum class HandBack {
    Arm2,     ///< controlBras off, controlBras2 on (weapon attacks and punches)
    Both,     ///< both on (leg attacks, dodges, poses)
    Arm1Off,  ///< controlBras off, controlBras2 left as it is (stun aborts of weapon attacks)
};

class StepAttack : public ATTACK_CLASS, public StrikesFor {
public:
    PlayerDirection* strikesFor() const override { return playMove.get(); }
    static void describe(eng::Describe<StepAttack>& d);

    eng::Asset<Punch> DataPunch;
    eng::Ref<PlayerDirection> playMove;
    int time = 0;  ///< 0: the next step starts the attack
    int realtime = 0;
    int timeRecovery = 0;
    eng::Vec2 dirHit;
    bool hitthings = false;
    bool hittobj = false;
    bool hitArme = false;
    eng::Ref<eng::Rigidbody2D> knockBody;
    eng::Ref<UnitLife> objectInfo;
    bool SliceBodyv = false;
    bool Slash = false;
    bool SlashOne = false;
    eng::Ref<eng::Collider2D> hitBox;
    /// The scene's shared audio source, found when first enabled.
    eng::Ref<eng::AudioSource> source;
    /// The scene's hit-particle pool (weaponList.particleEffect), found when first enabled.
    std::vector<eng::Ref<eng::ParticleSystem>> partPunch;

    // The contract, with the usual flag-then-resolve recording.
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactSol(eng::Vec2, eng::Rigidbody2D*) override {}
    void contactObject(eng::Rigidbody2D& body) override;
    void StunInCombat() override { finish(true); }
    void SoundCalcul(float min, float max, float range, eng::Vec2 p, const SoundClip& clip,
                     bool skip) override;

    /// Player weapons: prepare the body when equipped, give it back when unequipped.
    virtual void weaponInit() {}
    virtual void weaponRemove() {}
    /// What most weapons do when equipped: hand 1 is the weapon's (no limits, not held by the body).
    void takeWeaponHand();
    /// What most weapons do when unequipped: both arms back to the body, hand-1 limits on, no Combat.
    void releaseWeaponHand();
    /// The combat controller binds a player weapon at equip.
    virtual void bindController(combatControl*) {}

    /// Between the first step and the ending.
    bool running() const { return phase_ != Phase::Idle; }
    /// The step at which the strike ends: the data's, unless the attack keeps its own.
    virtual int endStep() const { return data().AttackTime; }
    /// A contact that ends the wind-up: the next step is the strike's last.
    void endWindUp();
    /// Reached by name: starts the attack again (the next stroke of a combo).
    void combo() { setEnabled(true); }
    /// Reached by name: a contact waits to be resolved.
    void SliceBody() { SliceBodyv = true; }

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() final;

protected:
    struct Rules {
        bool setsCombat = true;         ///< Combat = true at the start
        bool takesArm2 = true;          ///< controlBras2 = false at the start
        bool recoverAfterMiss = false;  ///< recover even when nothing was hit
        bool resolveBeforeEnd = false;  ///< contacts resolve before the strike-end test
        bool recoverAfterHit = true;    ///< a hit is followed by the recovery countdown
        bool stunBeforeResolve = false; ///< a stunned owner aborts before its contacts resolve
        bool stunBeforeEnd = false;     ///< a stun is also checked before the end and the recovery
        bool abortResolves = false;     ///< an abort still resolves the contact pending in its step
        bool ownHitbox = false;         ///< the attack switches its hit box on itself (no HitboxTime)
        bool strikeNeedsSlash = true;   ///< strike() stops once Slash is cleared (a parry)
        bool slowsHandAtEnd = true;     ///< the ending halves hand 1's velocity
        HandBack endHands = HandBack::Arm2;
        HandBack stunHands = HandBack::Arm2;
    };
    Rules rules;

    /// Once, when first enabled: find the scene's shared objects.
    virtual void init() {}
    /// Checked before an attack takes the body: one that refuses switches itself off untouched.
    virtual bool canStart() const { return true; }
    /// Asked when the attack ends by itself: true keeps it enabled for a new start next step.
    virtual bool restarts() const { return false; }
    /// Asked when the recovery is over: true keeps the attack in recovery for another step.
    virtual bool holds() const { return false; }
    /// The last check of every step: true aborts the attack.
    virtual bool mustAbort() const { return ownerStunned(); }
    virtual void begin() {}
    virtual void hitboxOn() {}
    virtual void windUp() {}
    virtual void strike() {}
    virtual void strikeEnd() {}
    virtual void recovering() {}
    virtual void afterMotion() {}
    virtual void resolveContact() {}
    virtual void resolveObject() { hittobj = false; }
    /// What was recorded, and whether the strike was live, when an abort came.
    struct Pending {
        bool contact = false;  ///< SliceBodyv
        bool object = false;   ///< hittobj
        bool fighter = false;  ///< a fighter recorded by recordContact
        bool slash = false;    ///< Slash
    };
    /// With rules.abortResolves, after the abort: resolves what was pending (the contact, then the
    /// object), as the attack's own resolution does.
    virtual void resolveAborted(const Pending& p);
    /// The usual hand-back; attacks with their own override it.
    virtual void giveBack(bool byStun);
    /// Default: switches the `hitBox` collider.
    virtual void setHitbox(bool on);
    virtual eng::GameObject* trailObject() const { return nullptr; }

    /// Ends the attack now (byStun: an abort).
    void finish(bool byStun);
    /// Sends a recovering attack back into its strike (the kick boots' bounce restarts the dash):
    /// the strike, its end and the recovery come again.
    void restartStrike();
    UnitLife* ownerLife() const;
    bool ownerStunned() const;
    /// 11 on the player's side, 12 otherwise.
    int attackLayer() const;
    const Punch& data() const { return *DataPunch; }

    // Effects shared by the attacks.
    bool soundOn() const;
    /// SoundCalcul at the owner's torso with the sound-effects switch as the skip flag.
    void playSound(const SoundClip* clip, float min = 0, float max = 1, float range = 1000);
    void playSound(const eng::Asset<SoundClip>* clip, float min = 0, float max = 1, float range = 1000) {
        playSound(clip ? clip->ptr : nullptr, min, max, range);
    }
    /// One clip of DataPunch.sounds in [from, to], drawn uniformly; nothing when the list is short.
    void playRandomSound(int from, int to, float min = 0, float max = 1, float range = 1000);
    void hitParticle(eng::Color c, eng::Vec2 at);
    void shake(float checkTime, float powerCheck);
    /// Sets the velocity of the owner's eleven bodies.
    void setBodiesVelocity(eng::Vec2 v);

    /// What a touched weapon means to a weapon attack.
    enum class WeaponTouch {
        Clash,           ///< every weapon is a clash
        IgnoreUnitMass,  ///< a weapon of mass in (0.9, 1.1) passes; others clash
        Ignore,          ///< weapons pass
    };
    /// Flag-then-resolve recording that keeps a touched fighter apart from a touched weapon, so that
    /// a blow resolves only on a fighter recorded since the last resolution.
    void recordContact(UnitLife* unit, eng::Rigidbody2D& body, WeaponTouch weapons);
    /// Takes the fighter recorded since the last resolution (null when none).
    UnitLife* takeRecordedFighter();
    bool fighterTouched_ = false;
    eng::Ref<eng::Rigidbody2D> struckBody_;  ///< the fighter's body last touched

private:
    enum class Phase { Idle, Live, Recovering };
    void takeBody();
    void resolve();
    /// A stun check at one of the places of the step: true when the attack was aborted.
    bool stunAbort();
    Phase phase_ = Phase::Idle;
    bool hitboxArmed_ = false;
    bool inited_ = false;
    bool finishing_ = false;
};

/// A player weapon: the combat controller that equips it binds itself here, and the weapon reads its
/// stamina and buttons through `cc`.
class PlayerWeapon : public StepAttack {
public:
    static void describe(eng::Describe<PlayerWeapon>& d);

    eng::Ref<combatControl> cc;
    /// Charged strikes, full-charge launches or throws of a load that ran (the weapons that have them).
    int chargedUses = 0;

    void bindController(combatControl* c) override;
};

}  // namespace knockabout
