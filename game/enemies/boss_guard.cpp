/*
 * Drives a boss's defences and a delayed hazard from physics steps and from calls scheduled by
 * name. A touch by the other side sets the damage divisor to 1, and the step counter later gives
 * the old one back. Both guards work on a UnitLife: the touch changes its life, and the stun
 * guard, comparing life from step to step, answers with a delayed spell of immunity. Scheduled
 * calls may come due after the situation has changed, so they check it again or are cancelled.
 */
#include "game/enemies/boss_guard.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/shapes.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void WeakPoint::describe(eng::Describe<WeakPoint>& d) {
    d.field("charac", &WeakPoint::charac)
        .field("time", &WeakPoint::time)
        .field("Effect", &WeakPoint::Effect)
        .field("sp", &WeakPoint::sp)
        .field("sign", &WeakPoint::sign)
        .field("speed", &WeakPoint::speed)
        .field("intensity", &WeakPoint::intensity)
        .field("Damaged", &WeakPoint::Damaged)
        .field("curve", &WeakPoint::curve)
        .field("hpMemo", &WeakPoint::hpMemo)
        .field("cc", &WeakPoint::cc)
        .method("WeakPointAct", &WeakPoint::WeakPointAct);
}

// MaxHp is read throughout as the life left, so 0 means dead. A missing charac counts as dead too,
// which lets callers dereference it once this returns false.
bool WeakPoint::dead() const { return !charac || charac->MaxHp <= 0; }

// The collider decides, not the sprite; with no cc the spot can never be touched.
bool WeakPoint::shown() const { return cc && cc->enabled(); }

void WeakPoint::show(bool on) {
    if (cc) cc->setEnabled(on);
    if (sp) sp->setEnabled(on);
}

void WeakPoint::awake() {
    curve.sort();
    if (charac) hpMemo = charac->MaxHp;
}

void WeakPoint::onEnable() {
    if (charac) hpMemo = charac->MaxHp;
    if (sp) sp->setEnabled(true);
}

void WeakPoint::onDisable() {
    if (sp) sp->setEnabled(false);
}

// Tag and layer must match as a pair. For an ally boss a BodyPart on 10 or a Weapon on 12 counts,
// otherwise 9 and 11; a Weapon on 9 is refused. Without charac the non-ally pair applies.
bool WeakPoint::counts(const std::string& tag, int layer) const {
    const bool ally = charac && charac->Ally;
    if (tag == tags::BodyPart) return layer == (ally ? 10 : 9);
    if (tag == tags::Weapon) return layer == (ally ? 12 : 11);
    return false;
}

void WeakPoint::onTriggerEnter(eng::Collider2D& other) {
    if (counts(other.gameObject().tag, other.gameObject().layer())) TouchWeakPoint();
}

void WeakPoint::onCollisionEnter(const eng::Collision& c) {
    if (c.otherObject && counts(c.otherObject->tag, c.otherObject->layer())) TouchWeakPoint();
}

void WeakPoint::TouchWeakPoint() {
    // A hidden spot has no collider; contacts of the step that hid it may still come in.
    if (dead() || !shown()) return;
    UnitLife& life = *charac;
    // Saved only when no window is open: inside one the divisor is already 1, and saving that
    // would lose the real value. A boss at 3 saves 3, drops to 1 and gets 3 back.
    if (!Damaged) resBefore_ = life.DamageRes;
    const bool immuneBefore = life.ANTI_Stun;
    life.DamageRes = 1;
    // Lifted just for the blow, so that the touch can stun a boss that is immune at that moment.
    life.ANTI_Stun = false;
    life.ApplyDamage(kTouchDamage);
    life.StunActivate(kTouchStun);
    // With a stun guard the immunity is the guard's to lift (the touch's own loss of life starts a
    // cycle); without one, the boss keeps what it had rather than staying immune for good.
    life.ANTI_Stun = life.gameObject().getComponent<BossAntiStun>() ? true : immuneBefore;
    time = kWindow;
    Damaged = true;
    if (Effect) Effect->setActive(true);
    show(false);
    invoke("WeakPointAct", kRearm);
    eng::log::info(gameObject().path(), ": weak point touched, life ", life.MaxHp);
}

void WeakPoint::WeakPointAct() {
    // Never inside a window (an older 0.5 s call may come due there) and never on a corpse.
    if (dead() || Damaged) return;
    show(true);
}

// Call it only while Damaged is set, since resBefore_ holds the boss's own divisor only from a
// touch onward.
void WeakPoint::closeWindow() {
    Damaged = false;
    if (charac) charac->DamageRes = resBefore_;
}

void WeakPoint::fixedUpdate() {
    if (!charac) return;
    UnitLife& life = *charac;
    if (dead()) {
        // This has to come before the component is disabled, because no later step would give the
        // divisor back.
        if (Damaged) closeWindow();
        show(false);
        setEnabled(false);
        gameObject().setActive(false);
        return;
    }
    // The spot sits on its boss's body layer, so the other side reaches it after a change of side too.
    if (const int side = life.Ally ? 9 : 10; gameObject().layer() != side) gameObject().setLayer(side);
    --time;
    // A touch sets 30, so the window closes on the 30th step after it. Outside a window the
    // counter just runs on below zero.
    if (time <= 0 && Damaged) closeWindow();

    // The phase wraps to 0 once past 1; at 0.02 a step one pulse takes about 50 steps.
    if (sign > 1) sign = 0;
    intensity = curve.evaluate(sign);
    sign += speed;
    if (sp) sp->color.a = intensity;

    // Gains of life count as well as losses. A change inside the window is left unrecorded, so it
    // is noticed in the step that closes the window.
    if (hpMemo != life.MaxHp && !Damaged) {
        hpMemo = life.MaxHp;
        show(false);
        invoke("WeakPointAct", kRearmAfterLife);
    }
}

void BossAntiStun::describe(eng::Describe<BossAntiStun>& d) {
    d.field("chara", &BossAntiStun::chara)
        .field("effect", &BossAntiStun::effect)
        .field("AngryAntiStun", &BossAntiStun::AngryAntiStun)
        .field("hpAct", &BossAntiStun::hpAct)
        .field("hpPast", &BossAntiStun::hpPast)
        .method("activateAntiStun", &BossAntiStun::activateAntiStun)
        .method("AntiStunEffect", &BossAntiStun::AntiStunEffect)
        .method("RemoveAntiStun", &BossAntiStun::RemoveAntiStun);
}

void BossAntiStun::start() {
    if (chara) hpAct = hpPast = chara->MaxHp;
}

void BossAntiStun::fixedUpdate() {
    if (!chara) return;
    UnitLife& life = *chara;
    // Death drops both pending calls and clears the flags; with the flags down, later steps skip
    // the block.
    if (life.MaxHp <= 0) {
        if (AngryAntiStun || life.ANTI_Stun) {
            cancelInvoke("activateAntiStun");
            cancelInvoke("RemoveAntiStun");
            life.ANTI_Stun = false;
            AngryAntiStun = false;
            if (effect) effect->setActive(false);
        }
        return;
    }
    // Both values move on every step, even during a cycle, so a change made meanwhile is absorbed
    // and neither extends the cycle nor starts one at its end. A hit at 0 s gives immunity from
    // 1.5 s to 4.5 s; another at 2 s alters nothing, one at 5 s starts a new cycle.
    hpPast = hpAct;
    hpAct = life.MaxHp;
    if (hpAct != hpPast && !AngryAntiStun) {
        AngryAntiStun = true;
        invoke("activateAntiStun", kFrom);
        invoke("RemoveAntiStun", kTo);
        eng::log::info(gameObject().path(), ": stun guard in ", kFrom, " s");
    }
}

void BossAntiStun::activateAntiStun() {
    if (!chara || chara->MaxHp <= 0) return;
    chara->ANTI_Stun = true;
    AntiStunEffect();
}

void BossAntiStun::AntiStunEffect() {
    if (effect) effect->setActive(true);
}

void BossAntiStun::RemoveAntiStun() {
    if (effect) effect->setActive(false);
    if (chara) chara->ANTI_Stun = false;
    // Until this is cleared no change of life can start another cycle.
    AngryAntiStun = false;
}

void elecActive::describe(eng::Describe<elecActive>& d) {
    d.field("cc", &elecActive::cc).method("enab", &elecActive::enab);
}

void elecActive::onEnable() {
    // A call left from an earlier enabling must not arm this one early.
    cancelInvoke("enab");
    if (cc) cc->setEnabled(false);
    // The collider stays off for the whole delay, so each enabling gives the full second of
    // warning.
    invoke("enab", kDelay);
}

void elecActive::onDisable() {
    cancelInvoke("enab");
    if (cc) cc->setEnabled(false);
}

void elecActive::enab() {
    if (cc) cc->setEnabled(true);
}

}  // namespace knockabout
