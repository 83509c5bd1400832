/*
 * Carries a slash from its reset to its contacts. beginSlash clears the per-slash flags and keeps
 * the first aim in StartHit, swing turns curve values into force and spin, and touches recorded on
 * the way are settled in resolveContact and resolveObject. A fighter contact is tested for a parry
 * first, then for a repeat blow, and only then reaches the blade's own firstBlow. A rebound
 * rewrites dirHit and time, which the rest of the swing reads, so StartHit is the one to use for
 * the original direction.
 */
#include "game/combat/sword_family.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void spendFloored(combatControl* cc, float cost) {
    // A null combatControl makes the move free.
    if (cc) cc->spendStamina(cost);
}

void SwordFamily::describe(eng::Describe<SwordFamily>& d) {
    d.base<PlayerWeapon>()
        .field("StartHit", &SwordFamily::StartHit)
        .field("hitKnockback", &SwordFamily::hitKnockback)
        .field("sound", &SwordFamily::sound)
        .field("SuperHit", &SwordFamily::SuperHit)
        .field("curveValue", &SwordFamily::curveValue)
        .field("curves", &SwordFamily::curves)
        .field("rotPower", &SwordFamily::rotPower)
        .field("rb", &SwordFamily::rb)
        .field("swordSp", &SwordFamily::swordSp)
        .field("Trail", &SwordFamily::Trail)
        .field("trailsEff", &SwordFamily::trailsEff)
        .method("combo", &SwordFamily::combo)
        .method("SliceBody", &SwordFamily::SliceBody)
        .method("setLayer", &SwordFamily::setLayer);
}

void SwordFamily::awake() {
    for (auto& c : curves) c.sort();
}

void SwordFamily::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    recordContact(unit, body, WeaponTouch::IgnoreUnitMass);
}

void SwordFamily::beginSlash() {
    // A contact recorded by an aborted slash must not count for this one (the combo's hitthings stays).
    fighterTouched_ = false;
    hitArme = false;
    SliceBodyv = false;
    hitKnockback = false;
    sound = false;
    SuperHit = false;
    curveValue = 0;
    // A rebound can turn dirHit round in mid-slash, so the knockback and the rebound both work
    // from this copy.
    StartHit = dirHit;
}

void SwordFamily::aimBlade() {
    if (playMove->bras_1) playMove->bras_1->moveRotation(aimDegrees(dirHit) - 90);
    aimBladeAndHand();
}

void SwordFamily::aimBladeAndHand() {
    // The 90 taken off means an aimDegrees of 90 puts the parts at rotation 0.
    const float a = aimDegrees(dirHit) - 90;
    if (playMove->main_1) playMove->main_1->moveRotation(a);
    if (rb) rb->moveRotation(a);
}

void SwordFamily::storeGrip() {
    eng::Rigidbody2D* hand = playMove ? playMove->main_1.get() : nullptr;
    if (!rb || !hand) return;
    // Turning the offset back by the hand's rotation stores it in the hand's own frame, so it
    // holds for a later pose. With the hand at 90 degrees and the blade one unit above it, (0, 1)
    // is stored as (1, 0).
    grip_ = eng::rotate(rb->position() - hand->position(), -hand->rotation());
    gripTurn_ = rb->rotation() - hand->rotation();
    hasGrip_ = true;
}

void SwordFamily::bladeToGrip() {
    eng::Rigidbody2D* hand = playMove ? playMove->main_1.get() : nullptr;
    if (!rb || !hand) return;
    // The hand's object, not its body: a hand placed in this step has not reached the physics yet.
    const eng::Vec2 at = hand->gameObject().transform.position();
    const float turn = hand->gameObject().transform.rotation();
    if (!hasGrip_) {
        rb->setPose(at, turn);
        return;
    }
    rb->setPose(at + eng::rotate(grip_, turn), turn + gripTurn_);
    rb->setVelocity(hand->velocity());
}

float SwordFamily::curveAt(size_t index, int over) const {
    if (curves.empty()) return 0;
    // An index past the end uses the last curve: with two curves, index 5 samples curves[1].
    const auto& c = curves[std::min(index, curves.size() - 1)];
    // The casts keep the fraction, so time 5 over 20 samples at 0.25, and the floor of 1 prevents
    // a division by zero.
    return c.evaluate(float(time) / float(std::max(over, 1)));
}

void SwordFamily::swing(float c, float sense) {
    PlayerDirection& pm = *playMove;
    curveValue = c;
    const eng::Vec2 torso = pm.rb ? pm.rb->velocity() : eng::Vec2{};
    if (rb) rb->addForce(dirHit * (c * data().DashForce) + torso);
    // With a step of 0.02 s, a curve value of 1, rotPower 500 and sense 1, an aim to the right
    // turns by 10 degrees. An aim to the left, or one with x exactly 0, turns by -10.
    const float turn = c * world().time.fixedDeltaTime * rotPower * sense * (dirHit.x > 0 ? 1.0f : -1.0f);
    if (rb) rb->moveRotation(rb->rotation() + turn);
    if (pm.main_1) {
        // The arm takes the hand's target angle instead of adding the turn to its own, so the two
        // stay in line.
        const float handTo = pm.main_1->rotation() + turn;
        pm.main_1->moveRotation(handTo);
        if (pm.bras_1) pm.bras_1->moveRotation(handTo);
    }
}

void SwordFamily::chargeWindUp() {
    if (cc && cc->Press) {
        hold();
        time = 1;
        // The test is strict: 31 is the first realtime that charges. The jump to PrepTime is the
        // same one a release makes, so only SuperHit tells the two apart.
        if (realtime > chargeSteps) {
            SuperHit = true;
            time = data().PrepTime;
        }
    } else {
        time = data().PrepTime;
    }
}

float SwordFamily::frontAngle() const {
    if (!playMove->tete || !rb) return -1;
    // The vector runs from the blade to the wielder's head. It points against the aim when the
    // blade is out in front, so a large angle means a frontal contact.
    const eng::Vec2 v = playMove->tete->position() - rb->position();
    if (v.magnitude() * dirHit.magnitude() < 1e-15f) return -1;
    return eng::Vec2::angle(v, dirHit);
}

bool SwordFamily::downwardBlow(UnitLife& victim) {
    PlayerDirection& pm = *playMove;
    if (!(dirHit.y < -0.7f && !pm.control && pm.rb && pm.rb->velocity().y < 50)) return false;
    PlayerDirection* vb = victim.playDir.get();
    // At heights 5.0 and 3.5 the wielder bounces; at 4.0 and 3.5 it does not, yet the blow still
    // counts as downward and true is returned.
    if (vb && vb->rb && pm.rb->position().y > vb->rb->position().y + 1.1f)
        setVelocity({pm.rb.get(), pm.rb2.get(), pm.tete.get()}, {0, 70});
    return true;
}

void SwordFamily::knockback(UnitLife& victim, eng::Rigidbody2D& touched, float k) {
    const eng::Vec2 blade = rb ? rb->velocity() : eng::Vec2{};
    // With StartHit (1, 0), knockbackTouch 20, a blade moving at (10, 0) and k 0.7, the result is
    // (27, 0). It replaces the victim's velocity below, so repeated blows do not add up.
    const eng::Vec2 v = StartHit * data().knockbackTouch + blade * k;
    if (!victim.entier) {
        touched.setVelocity(v);
        return;
    }
    const float w = (rb ? rb->angularVelocity() : 0) * k;
    if (PlayerDirection* body = victim.playDir.get()) {
        for (eng::Rigidbody2D* b : {body->rb.get(), body->rb2.get(), body->tete.get()})
            if (b) {
                b->setVelocity(v);
                b->setAngularVelocity(w);
            }
    }
}

void SwordFamily::addBodiesVelocity(eng::Vec2 dv) {
    for (eng::Rigidbody2D* b : playMove->bodies())
        if (b) b->setVelocity(b->velocity() + dv);
}

void SwordFamily::parry() {
    playMove->stunBras = 9999;
    hitArme = false;
    Slash = false;
    if (knockBody) hitParticle({0, 0, 0, 1}, knockBody->position());
    // The hook runs with Slash and hitArme already cleared, so an override sees the slash as over.
    parried();
    playRandomSound(4, 6);
}

void SwordFamily::blowSound() {
    if (sound) return;
    playRandomSound(0, 2);
    sound = true;
}

void SwordFamily::resolveContact() {
    if (!resolvesNow()) {
        SliceBodyv = true;  // kept for after the flight
        return;
    }
    // The fighter is taken before the parry test, so a step that touched both a weapon and a
    // fighter ends as a parry without a blow. At time 5 the weapon touch is dropped instead and
    // the blow goes on.
    UnitLife* victim = takeRecordedFighter();
    if (hitArme && time >= parryFrom) {
        parry();
        return;
    }
    // An early weapon touch is neither a parry nor a blow, and must not become one later.
    hitArme = false;
    eng::Rigidbody2D* touched = struckBody_.get();
    if (!Slash || !victim || !touched) return;
    if (SlashOne) {
        const Punch& p = data();
        knockback(*victim, *touched, repeatKnockback());
        // A Damage of 30 lands as 10 here, and a StunTime of 40 as 20.
        victim->ApplyDamage(p.Damage / 3);
        victim->StunActivate(p.StunTime * 0.5f);
        return;
    }
    firstBlow(*victim, *touched);
}

// The prop takes half the blade's velocity even when the blade itself does not rebound. On a
// rebound, a StartHit of (1, 0) turns dirHit to about (-0.67, 0) and one of (0, -1) turns it to
// (0, 1.2), while an aim with y above 0.5 keeps its direction and is only re-timed.
void SwordFamily::resolveObject() {
    hittobj = false;
    if (knockBody && rb) knockBody->setVelocity(rb->velocity() * 0.5f);
    if (!rebounds()) return;
    const float a = frontAngle();
    // hitKnockback limits this to one rebound a slash; without it, further prop contacts could
    // keep sending time back to retimeStep.
    if (a < 0 || hitKnockback || a <= 100) return;
    // The blade bounces off a prop in front: the swing turns back.
    if (!(dirHit.y > 0.5f)) dirHit = dirHit.y < -0.5f ? StartHit * -1.2f : StartHit / -1.5f;
    time = retimeStep;
    hitKnockback = true;
}

bool SwordFamily::dataFitsCharge() const {
    const Punch& p = data();
    // With PrepTime 12, a HitboxTime of 12 is refused and 13 passes. chargeWindUp sets time
    // straight to PrepTime, so the steps before it may be skipped.
    if (p.HitboxTime > p.PrepTime) return true;
    eng::log::error(DataPunch.address, ": HitboxTime: is ", p.HitboxTime,
                    "; a charged blade opens its hit box after the wind-up, so it must be above PrepTime (",
                    p.PrepTime, "): the weapon will not strike");
    return false;
}

}  // namespace knockabout
