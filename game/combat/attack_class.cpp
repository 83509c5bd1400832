/*
 * Runs one attack step by step, from borrowing the fighter's body to handing it back. fixedUpdate
 * drives it: time 0 asks canStart(), takeBody() opens the Live phase, windUp() and strike()
 * follow, and the end step leads to Recovering or straight to finish(). The contact methods only
 * store what was touched; resolve() later hands it to resolveContact() and resolveObject(). The
 * rules flags shift the order of stun check, resolution and end. finish() returns the arms and
 * resets the state, so the next attack depends on it.
 */
#include "game/combat/attack_class.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void StepAttack::describe(eng::Describe<StepAttack>& d) {
    d.field("DataPunch", &StepAttack::DataPunch)
        .field("playMove", &StepAttack::playMove)
        .field("time", &StepAttack::time)
        .field("realtime", &StepAttack::realtime)
        .field("timeRecovery", &StepAttack::timeRecovery)
        .field("dirHit", &StepAttack::dirHit)
        .field("hitthings", &StepAttack::hitthings)
        .field("hittobj", &StepAttack::hittobj)
        .field("hitArme", &StepAttack::hitArme)
        .field("knockBody", &StepAttack::knockBody)
        .field("objectInfo", &StepAttack::objectInfo)
        .field("SliceBodyv", &StepAttack::SliceBodyv)
        .field("Slash", &StepAttack::Slash)
        .field("SlashOne", &StepAttack::SlashOne)
        .field("hitBox", &StepAttack::hitBox)
        .field("source", &StepAttack::source)
        .field("partPunch", &StepAttack::partPunch);
}

void PlayerWeapon::describe(eng::Describe<PlayerWeapon>& d) {
    d.base<StepAttack>().field("cc", &PlayerWeapon::cc);
}

void PlayerWeapon::bindController(combatControl* c) { cc = c; }

// Unlike recordContact(), this leaves fighterTouched_ and struckBody_ alone, so
// takeRecordedFighter() does not report a contact made here.
void StepAttack::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (body.gameObject().tag == tags::Weapon)
        hitArme = true;
    else
        objectInfo = unit;
    knockBody = &body;
    hitthings = true;
    SliceBodyv = true;
}

void StepAttack::recordContact(UnitLife* unit, eng::Rigidbody2D& body, WeaponTouch weapons) {
    if (body.gameObject().tag == tags::Weapon) {
        if (weapons == WeaponTouch::Ignore) return;
        // The narrow band stands in for an exact float comparison: mass 1 is ignored, 1.5 counts.
        if (weapons == WeaponTouch::IgnoreUnitMass && body.mass() > 0.9f && body.mass() < 1.1f) return;
        hitArme = true;
    } else {
        // A body that is neither a weapon nor part of a fighter is dropped before any flag
        // changes.
        if (!unit) return;
        objectInfo = unit;
        fighterTouched_ = true;
        struckBody_ = &body;
    }
    knockBody = &body;
    hitthings = true;
    SliceBodyv = true;
}

// Reading consumes the record: a second call returns null until recordContact() notes another
// fighter.
UnitLife* StepAttack::takeRecordedFighter() {
    const bool fighter = fighterTouched_;
    fighterTouched_ = false;
    return fighter && struckBody_ ? objectInfo.get() : nullptr;
}

void StepAttack::contactObject(eng::Rigidbody2D& body) {
    knockBody = &body;
    hittobj = true;
}

void StepAttack::SoundCalcul(float min, float max, float range, eng::Vec2 p, const SoundClip& clip,
                             bool skip) {
    if (skip) return;
    playDistanceSound(world(), source.get(), clip, p, min, max, range);
}

// The next step's increment then reaches the end: with endStep() 40, time becomes 39 now and 40 on
// the following step.
void StepAttack::endWindUp() { time = endStep() - 1; }

void StepAttack::onEnable() {
    // The component is switched on again for later attacks, so the setup must run only once; a
    // source or particle pool already assigned is kept.
    if (inited_) return;
    inited_ = true;
    if (!source) source = sharedAudioSource(world());
    if (partPunch.empty()) partPunch = hitParticlePool(world());
    init();
}

void StepAttack::onDisable() {
    // Switched off from outside in the middle of an attack (a stun switching the fighter's scripts off,
    // the weapon object hidden): the body must still be given back.
    if (running() && !finishing_) finish(true);
}

void StepAttack::fixedUpdate() {
    if (!playMove || !DataPunch) {
        eng::log::error(gameObject().path(), ": ", type() ? type()->name : "attack",
                        ": needs playMove and DataPunch to run");
        // Switching off keeps the same error from being logged on every step.
        setEnabled(false);
        return;
    }
    const Punch& p = data();
    // Zero means not started. finish() sets it back, so an attack that stays enabled to restart
    // passes through canStart() and takeBody() again.
    if (time == 0) {
        if (!canStart()) {
            setEnabled(false);
            return;
        }
        takeBody();
    }
    ++time;
    ++realtime;
    // The test is >= because endWindUp() can jump past HitboxTime; hitboxArmed_ keeps the arming
    // to once per attack.
    if (phase_ == Phase::Live && !rules.ownHitbox && !hitboxArmed_ && time >= p.HitboxTime) {
        hitboxArmed_ = true;
        setHitbox(true);
        hitboxOn();
    }
    if (phase_ == Phase::Live) {
        // time was already advanced, so PrepTime 10 winds up on steps 1 to 9 and can strike from
        // step 10.
        if (time < p.PrepTime)
            windUp();
        else if (Slash || !rules.strikeNeedsSlash)
            strike();
    }
    if (running()) afterMotion();
    if (rules.stunBeforeEnd && stunAbort()) return;
    // Resolving first lets a contact noted by the final step take effect. Resolved after the end,
    // it counts only if the attack goes on to recover, because finish() drops the flags.
    if (rules.resolveBeforeEnd) resolve();
    if (phase_ == Phase::Live && time >= endStep()) {
        const bool hit = hitthings;
        setHitbox(false);
        Slash = false;
        strikeEnd();
        // Asked again in case strikeEnd() has already ended the attack.
        if (running()) {
            // recoverAfterMiss on its own brings recovery after a hit as well.
            if ((hit && rules.recoverAfterHit) || rules.recoverAfterMiss) {
                phase_ = Phase::Recovering;
                timeRecovery = p.RecoveryTime;
            } else {
                finish(false);
            }
        }
    }
    // Not an else branch: recovery starts counting in the end step itself. RecoveryTime 5 gives 4,
    // 3, 2, 1 and finishes on the fourth pass, unless holds() prolongs it.
    if (phase_ == Phase::Recovering) {
        --timeRecovery;
        recovering();
        if (timeRecovery <= 1 && !holds()) finish(false);
    }
    if (rules.stunBeforeResolve && stunAbort()) return;
    if (!rules.resolveBeforeEnd) resolve();
    if (running() && mustAbort()) StunInCombat();
}

bool StepAttack::ownerStunned() const {
    UnitLife* life = ownerLife();
    return life && life->stun;
}

void StepAttack::takeBody() {
    PlayerDirection& pm = *playMove;
    phase_ = Phase::Live;
    hitboxArmed_ = false;
    timeRecovery = 0;
    Slash = true;
    SlashOne = false;
    if (rules.setsCombat) pm.Combat = true;
    pm.controlBras = false;
    if (rules.takesArm2) pm.controlBras2 = false;
    pm.controlArme = false;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    dirHit = pm.direction.normalized();
    // Chosen anew for each attack, so a change of the fighter's Ally flag takes effect at the next
    // start.
    if (hitBox) hitBox->gameObject().setLayer(attackLayer());
    if (eng::GameObject* t = trailObject()) t->setActive(true);
    begin();
}

void StepAttack::resolve() {
    if (!running()) return;
    // Cleared first so that one contact is resolved once. hittobj is not cleared here and stays
    // set until resolveObject() or the end of the attack clears it.
    if (SliceBodyv) {
        SliceBodyv = false;
        resolveContact();
    }
    if (running() && hittobj) resolveObject();
}

bool StepAttack::stunAbort() {
    if (!running() || !ownerStunned()) return false;
    // Saved before StunInCombat(), since finish() wipes these flags and resolveAborted() still
    // needs them.
    const Pending p{SliceBodyv, hittobj, fighterTouched_, Slash};
    StunInCombat();
    if (running()) return false;  // an attack that shrugs the stun off goes on
    if (rules.abortResolves) resolveAborted(p);
    return true;
}

// Runs when the attack is already idle, so it bypasses resolve() and puts the saved flags back for
// the hooks. They are cleared at the end lest they reach the next attack.
void StepAttack::resolveAborted(const Pending& p) {
    fighterTouched_ = p.fighter;
    if (p.contact) resolveContact();
    if (p.object) {
        hittobj = true;
        resolveObject();
    }
    SliceBodyv = hittobj = fighterTouched_ = false;
}

void StepAttack::finish(bool byStun) {
    if (finishing_) return;
    // Guards against re-entry: switching the component off below leads to onDisable(), which would
    // otherwise be able to finish again.
    finishing_ = true;
    // restarts() is asked while the attack's state is still intact; a stun rules a restart out.
    const bool again = !byStun && restarts();
    phase_ = Phase::Idle;
    setHitbox(false);
    if (eng::GameObject* t = trailObject()) t->setActive(false);
    // A contact that the ended attack can no longer resolve must not leak into the next one.
    SliceBodyv = false;
    hittobj = false;
    fighterTouched_ = false;
    Slash = false;
    timeRecovery = 0;
    time = 0;
    if (playMove) giveBack(byStun);
    if (!again) setEnabled(false);
    finishing_ = false;
}

// time is left alone: a caller wanting more than one further step must set it below endStep().
// Called from recovering(), it also needs holds() to be true, as timeRecovery 0 passes the finish
// test there.
void StepAttack::restartStrike() {
    if (!running()) return;
    phase_ = Phase::Live;
    Slash = true;
    timeRecovery = 0;
}

void StepAttack::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    switch (byStun ? rules.stunHands : rules.endHands) {
        case HandBack::Arm2:
            pm.controlBras = false;
            pm.controlBras2 = true;
            break;
        case HandBack::Both:
            pm.controlBras = true;
            pm.controlBras2 = true;
            break;
        // The second arm's control stays as the attack left it.
        case HandBack::Arm1Off:
            pm.controlBras = false;
            break;
    }
    pm.controlArme = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    if (pm.main_1 && rules.slowsHandAtEnd) pm.main_1->setVelocity(pm.main_1->velocity() * 0.5f);
}

void StepAttack::takeWeaponHand() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = false;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    pm.controlArme = true;
}

// Does more than undo takeWeaponHand(): it also frees the second arm, ends Combat and turns the
// joint limits on, which giveBack() leaves off.
void StepAttack::releaseWeaponHand() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = true;
    pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    pm.controlArme = false;
    pm.Combat = false;
}

void StepAttack::setHitbox(bool on) {
    if (hitBox) hitBox->setEnabled(on);
}

// Can be null, so callers check; attackLayer() then falls back to 12.
UnitLife* StepAttack::ownerLife() const {
    if (!playMove) return nullptr;
    if (playMove->Char) return playMove->Char.get();
    return playMove->getComponent<UnitLife>();
}

int StepAttack::attackLayer() const {
    UnitLife* life = ownerLife();
    return life && life->Ally ? 11 : 12;
}

bool StepAttack::soundOn() const { return soundEffectsOn(source.get()); }

void StepAttack::playSound(const SoundClip* clip, float min, float max, float range) {
    if (!clip || !playMove || !playMove->rb) return;
    SoundCalcul(min, max, range, playMove->rb->position(), *clip, !soundOn());
}

void StepAttack::playRandomSound(int from, int to, float min, float max, float range) {
    const auto& s = data().sounds;
    // Both ends are inclusive, hence the + 1 below: 0 to 2 needs at least three sounds, and a
    // range that does not fit plays nothing.
    if (from < 0 || to >= int(s.size()) || from > to) return;
    playSound(s[size_t(world().random.range(from, to + 1))].ptr, min, max, range);
}

void StepAttack::hitParticle(eng::Color c, eng::Vec2 at) { showHitParticle(partPunch, c, at); }

void StepAttack::shake(float checkTime, float powerCheck) { shakeCamera(world(), checkTime, powerCheck); }

void StepAttack::setBodiesVelocity(eng::Vec2 v) {
    if (!playMove) return;
    for (eng::Rigidbody2D* b : playMove->bodies())
        if (b) b->setVelocity(v);
}

}  // namespace knockabout
