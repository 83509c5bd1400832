/*
 * Drives two enemy attacks through the fighter's own physics bodies: a charge that spins a spike
 * along the aim, and a leap that ends in a drop on folded arms. Touched fighters and objects are
 * only noted on contact and get their blow in strikeEnd, while ground contacts act at once. Both
 * attacks are paced by the step counter `time`, which the elbow also rewrites to jump ahead.
 * strikeEnd clears the contact flags, so whatever giveBack needs to know must be saved before
 * that. giveBack returns the limbs, by a different path after a stun.
 */
#include "game/enemies/spins.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// A loose object met by the spike leaves at this speed along the charge's first aim.
constexpr float kObjectPush = 25;
// The drop ends this many steps after the elbow point meets the ground.
constexpr int kLandingSteps = 30;

// Replaces the velocity of all three bodies with the same value, so they move as one piece and
// keep nothing of their former speed. A null fighter is ignored.
void setTrio(PlayerDirection* pd, eng::Vec2 v) {
    if (!pd) return;
    setVelocity(pd->rb.get(), v);
    setVelocity(pd->rb2.get(), v);
    setVelocity(pd->tete.get(), v);
}
}  // namespace

void CutShortMove::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) { touchEndsWindUp(unit, body); }

// ---- spyke ----

void spyke::describe(eng::Describe<spyke>& d) {
    d.base<CutShortMove>()
        .field("rb", &spyke::rb)
        .field("indic", &spyke::indic)
        .field("curve", &spyke::curve)
        .field("curveValue", &spyke::curveValue)
        .field("rotPower", &spyke::rotPower)
        .method("combo", &spyke::combo);
}

spyke::spyke() {
    rules.recoverAfterHit = false;  // the charge's end is the attack's end
}

void spyke::contactObject(eng::Rigidbody2D& body) {
    // Kept apart from knockBody, which stays the fighter's body for the blow.
    object_ = &body;
    hittobj = true;
}

void spyke::contactSol(eng::Vec2 p, eng::Rigidbody2D*) {
    PlayerDirection& pm = *playMove;
    if (!pm.rb) return;
    const eng::Vec2 dir = pm.direction;
    const float vx = pm.rb->velocity().x;
    // Rolling against its own motion, the fighter first turns round.
    if (dir.x > 0 && vx < 0)
        setTrio(&pm, {5, 0});
    else if (dir.x < 0 && vx > 0)
        setTrio(&pm, {-5, 0});
    // The lift grows with the height of rb over the contact point: 1.5 units above it gives an
    // upward speed of 6, and a contact above rb gives a downward one. Sideways speed is added to,
    // not replaced, so after a turn to 5 with an aim of (1, 0) the fighter rolls on at 15.
    const float up = (pm.rb->position().y - p.y) * 4;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()})
        if (b) b->setVelocity({b->velocity().x + 10 * dir.x, up});
}

void spyke::knockbackFunction(float f) {
    UnitLife* victim = objectInfo.get();
    if (!victim || !victim->playDir || !rb) return;
    PlayerDirection& v = *victim->playDir;
    for (eng::Rigidbody2D* b : {v.rb.get(), v.rb2.get(), v.tete.get()})
        if (b) {
            // Two parts add up: a fixed push along the attack's direction and a share `f` of the
            // spike's own speed. The spin has only the second part, so a spike that does not turn
            // leaves the victim without spin.
            b->setVelocity(dirHit * data().knockbackTouch + rb->velocity() * f);
            b->setAngularVelocity(rb->angularVelocity() * f);
        }
}

void spyke::setHitbox(bool on) {
    if (hitBox) hitBox->gameObject().setActive(on);
}

// Both counters are cast to float because an integer division would stay 0 until the last step.
// Step 20 of 80 reads the curve at 0.25.
void spyke::updateCurve() { curveValue = curve.evaluate(float(time) / float(data().AttackTime)); }

void spyke::begin() {
    show(indic.get(), true);
    curveValue = 0;
    hit_ = false;
    // An object left over from a charge broken by a stun must not be pushed by this one.
    object_.reset();
}

void spyke::hitboxOn() { sound(0, 0, 1, 1000); }

void spyke::windUp() {
    updateCurve();
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (rb) rb->addForce(pm.direction * p.DashForce);
    // The head and rb2 get half of ReculForce along the aim while hand 1 gets the same amount
    // against it, so the arm is drawn back as the body leans in.
    const eng::Vec2 recoil = dirHit * (0.5f * p.ReculForce);
    if (pm.rb2) pm.rb2->addForce(recoil, true);
    if (pm.tete) pm.tete->addForce(recoil, true);
    if (pm.main_1) pm.main_1->addForce(-recoil, true);
}

void spyke::strike() {
    updateCurve();
    PlayerDirection& pm = *playMove;
    // The push follows the live aim, so the charge can still be steered, and fades with the curve:
    // at curve value 0 there is neither drive nor spin.
    if (rb) rb->addForce(pm.direction * (curveValue * data().DashForce));
    // Degrees for this one step: curve value 0.5, rotPower 720 and a step of 0.02 s give 7.2. The
    // sign is flipped below unless the aim points left, so the spin mirrors with the side; a
    // vertical aim counts as right.
    float turn = curveValue * world().time.fixedDeltaTime * rotPower;
    if (!(pm.direction.x < 0)) turn = -turn;
    if (rb) rb->moveRotation(rb->rotation() + turn);
    if (pm.main_1) {
        // The second arm segment is set to the hand's new angle, not turned from its own, which
        // keeps the arm straight while it spins.
        const float to = pm.main_1->rotation() + turn;
        pm.main_1->moveRotation(to);
        if (pm.bras_1) pm.bras_1->moveRotation(to);
    }
}

void spyke::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // Saved for giveBack, because hitthings is cleared at the end of this method.
    hit_ = hitthings;
    // The hand is slowed before the victim is thrown, so the throw is built on the halved speed: a
    // hand at 12 with knockbackCenter 2 sends the victim off at 12, not 24.
    if (pm.main_1) pm.main_1->setVelocity(pm.main_1->velocity() * 0.5f);
    if (UnitLife* victim = objectInfo.get(); hitthings && victim) {
        if (victim->entier && victim->playDir)
            setTrio(victim->playDir.get(), velocityOf(pm.main_1.get()) * p.knockbackCenter);
        sound(1, 0, 1, 1000);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        if (knockBody) hitParticle(victim->col, knockBody->position());
    }
    if (hittobj && object_) object_->setVelocity(dirHit * kObjectPush);
    hittobj = false;
    object_.reset();
    hitthings = false;
    realtime = 0;
}

void spyke::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = false;
    pm.controlArme = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    show(indic.get(), false);
    // A stunned fighter gets neither its arms nor corpsScript1 back here; only the hand is slowed.
    if (byStun) {
        if (pm.main_1) pm.main_1->setVelocity(pm.main_1->velocity() * 0.5f);
        return;
    }
    // After a hit the hands stay loose until another move takes them.
    if (!hit_) pm.controlBras = pm.controlBras2 = true;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
}

// ---- elbow ----

void elbow::describe(eng::Describe<elbow>& d) {
    d.base<CutShortMove>()
        .field("speedFall", &elbow::speedFall)
        .field("HitBoxGO", &elbow::HitBoxGO)
        .field("hitboxEff", &elbow::hitboxEff)
        .field("enManaj", &elbow::enManaj)
        .field("heightTarget", &elbow::heightTarget)
        .field("autoKnockback", &elbow::autoKnockback)
        .method("combo", &elbow::combo);
}

elbow::elbow() {
    rules.recoverAfterMiss = true;  // the drop goes on through the recovery, hit or not
    rules.endHands = rules.stunHands = HandBack::Both;
}

void elbow::contactSol(eng::Vec2, eng::Rigidbody2D*) {
    show(HitBoxGO.get(), false);
    show(hitboxEff.get(), false);
    // A counter of 0 would start the attack over; a short attack lands in its next step instead.
    time = std::max(data().AttackTime - kLandingSteps, 1);
    sound(2, 0, 0.2f, 1000);
}

void elbow::setHitbox(bool on) { show(HitBoxGO.get(), on); }

void elbow::legsAndBalance(bool on) {
    PlayerDirection& pm = *playMove;
    legs(pm, on);
    balance(pm, on);
}

float elbow::targetSide() const {
    const PlayerDirection& pm = *playMove;
    const eng::GameObject* target = enManaj ? enManaj->player.get() : nullptr;
    if (!target || !pm.rb) return 0;
    // A target exactly overhead or below counts as right.
    return target->transform.position().x < pm.rb->position().x ? -1.0f : 1.0f;
}

void elbow::fold() {
    // The arms are folded by turning their four segments only. Moving the hands onto the midpoints as
    // well asks the elbow hinges for a pose they cannot take, and the solver's answer to that fight
    // lifts the whole fighter, step after step, so that it hovers instead of dropping.
    PlayerDirection& pm = *playMove;
    if (!pm.rb2) return;
    // The arms mirror each other around the angle of rb2: at 10 degrees the segments of arm 1 go
    // to 80 and -60, those of arm 2 to -60 and 80.
    const float r = pm.rb2->rotation();
    turn(pm.main_1.get(), r + 70);
    turn(pm.bras_1.get(), r - 70);
    turn(pm.main_2.get(), r - 70);
    turn(pm.bras_2.get(), r + 70);
}

void elbow::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = false;
    speedFall = 0;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    pm.controlBras = pm.controlBras2 = false;
    pm.control = false;
    legsAndBalance(false);
    // The blow ignores the aim: strikeEnd uses this upward direction both for the struck body and,
    // reversed, for the fighter's own recoil.
    dirHit = {0, 1};
    // Fixed once at the start, so the leap is measured from where it began: a start at height 2
    // aims for 10.
    heightTarget = (pm.rb ? pm.rb->position().y : 0) + 8;
    show(hitboxEff.get(), true);
    if (HitBoxGO) HitBoxGO->setLayer(attackLayer());
    sound(1, 0, 1, 1000);
}

void elbow::windUp() {
    PlayerDirection& pm = *playMove;
    if (!pm.rb) return;
    fold();
    const float rise = data().ReculForce;
    if (pm.rb->position().y < heightTarget) {
        // The speed is set anew each step, so gravity cannot slow the climb. With ReculForce 20
        // and a target on the right it is (16, 20); without a target the leap goes straight up.
        setTrio(&pm, {0.8f * targetSide() * rise, rise});
    } else {
        // Reaching the height cuts the wind-up short by moving the counter to PrepTime, where
        // afterMotion begins the drop. Halving the speed keeps the fighter from shooting far past
        // the top.
        time = data().PrepTime;
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()})
            if (b) b->setVelocity(b->velocity() * 0.5f);
    }
}

void elbow::afterMotion() {
    if (time < data().PrepTime) return;
    PlayerDirection& pm = *playMove;
    if (!pm.rb) return;
    // Any climb left above the target height is stopped, so the drop starts from there.
    if (pm.rb->position().y > heightTarget && pm.rb->velocity().y > 0)
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()})
            if (b) b->setVelocity({b->velocity().x, 0});
    fold();
    // The pull is shared out as 0.5, 1 and 2 times speedFall, with the head pulled hardest. At
    // speedFall 10 that is 5, 10 and 20, and the first step of a drop pulls with 0.
    if (pm.rb2) pm.rb2->addForce({0, -0.5f * speedFall});
    pm.rb->addForce({0, -speedFall});
    if (pm.tete) pm.tete->addForce({0, -2 * speedFall});
    const float side = targetSide();
    // Sideways speed is held at 1 unit toward the target, so the drop drifts after it only slowly;
    // the fall speed is kept.
    pm.rb->setVelocity({side, pm.rb->velocity().y});
    speedFall += 1;
}

void elbow::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    legsAndBalance(true);
    speedFall = 0;
    if (UnitLife* victim = objectInfo.get(); hitthings && victim) {
        if (victim->entier && victim->playDir) setTrio(victim->playDir.get(), {0, -p.knockbackCenter});
        sound(0, 0, 1, 1000);
        if (knockBody) hitParticle(victim->col, knockBody->position());
        const eng::Vec2 back = dirHit * -autoKnockback;
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
            setVelocity(b, back);
        // Set after the victim's three bodies were sent down, so if the struck body is one of them
        // it flies up along dirHit while the others go down.
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        shake(p.CheckTime, p.PowerCheck);
    }
    hittobj = hitthings = false;
    realtime = 0;
}

void elbow::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    show(hitboxEff.get(), false);
    // On the normal way out strikeEnd has already restored the legs and balance and cleared
    // speedFall. A stun can come before it, so the lines below do that work and also put the
    // hitbox out.
    if (!byStun) {
        pm.control = false;
        return;
    }
    speedFall = 0;
    legsAndBalance(true);
    hitArme = hitthings = hittobj = false;
    show(HitBoxGO.get(), false);
}

}  // namespace knockabout
