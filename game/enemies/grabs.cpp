/*
 * Runs two reaching enemy attacks, each split between a move that keeps the timing and a component
 * on the hand that reports what was touched. In the arm stretch, `HitBoxGrab` writes its contact
 * into the fields of `BrasAlong` and winds its clock forward; `strikeEnd` and `afterMotion` read
 * those fields and `giveBack` lets go. In the thread throw, `spiderGrab` launches the hand, while
 * `spiderTouch` handles sticking, pulling and reeling in its own fixed step and reports the return
 * through `handBack`. The joint, limits and drag that a throw changes are put back in `giveBack`.
 */
#include "game/enemies/grabs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/abilities/effects.h"
#include "game/combat/relays.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// An arm is never drawn shorter than this share of its rest length.
constexpr float kShortestArm = 0.1f;
// The thrown hand counts as back within this squared distance of the torso.
constexpr float kBackSq = 5;
// Steps before a hand that never stuck may count as back.
constexpr float kReturnGuard = 50;
// Pull and reel speed caps (squared).
constexpr float kTorsoSpeedSq = 150, kPulledSpeedSq = 200, kHandSpeedSq = 500;
constexpr float kCatchImpulse = 200;

/// Puts `o` on `body`'s object, its local place kept as its place on the body.
void rideOn(eng::GameObject* o, eng::Rigidbody2D* body) {
    // The parent test makes a repeated call do nothing.
    if (o && body && o->parent() != &body->gameObject()) o->transform.setParent(&body->gameObject(), false);
}
}  // namespace

// ---- BrasAlong ----

void BrasAlong::describe(eng::Describe<BrasAlong>& d) {
    d.base<EnemyMove>()
        .field("along", &BrasAlong::along)
        .field("size", &BrasAlong::size)
        .field("bout", &BrasAlong::bout)
        .field("autoKnockback", &BrasAlong::autoKnockback)
        .field("grab_Main1", &BrasAlong::grab_Main1)
        .field("grab_Main2", &BrasAlong::grab_Main2)
        .field("Grab1", &BrasAlong::Grab1)
        .field("Grab2", &BrasAlong::Grab2)
        .field("hitbox", &BrasAlong::hitbox)
        .method("combo", &BrasAlong::combo);
}

BrasAlong::BrasAlong() {
    rules.recoverAfterMiss = true;  // the arms always shrink back
    rules.endHands = rules.stunHands = HandBack::Both;
}

void BrasAlong::setHitbox(bool on) { showAll(hitbox, on); }

// Lengths are always computed from the rest scale, never from the current one, so repeated calls
// do not add up. With a rest y of 1, a stretch of 0.5 gives 1.5, while -0.95 would give 0.05 and
// is held at 0.1.
void BrasAlong::refit(float stretch) {
    PlayerDirection& pm = *playMove;
    // A zero x means the rest scale has not been taken yet; writing it would flatten the arms to
    // nothing.
    if (size.x == 0) return;
    const float sy = std::max(size.y + stretch, kShortestArm * std::abs(size.y));
    for (eng::Rigidbody2D* b : {pm.main_1.get(), pm.main_2.get(), pm.bras_1.get(), pm.bras_2.get()})
        if (b) b->gameObject().transform.setLocalScale({size.x, sy});
    // The hinges sit at the segments' ends, so they move out with the scale.
    for (eng::Rigidbody2D* b : {pm.bras_1.get(), pm.bras_2.get(), pm.main_1.get(), pm.main_2.get()})
        if (b)
            if (auto* h = b->gameObject().getComponent<eng::HingeJoint2D>()) h->recreate();
    for (const auto& r : bout)
        if (r) r->adaptSize();
}

// Entry i of `hitbox` goes to hand i + 1. `HitBoxGrab::param` and the indices in `afterMotion`
// rely on the same pairing.
void BrasAlong::init() {
    PlayerDirection* pm = playMove.get();
    if (!pm) return;
    eng::Rigidbody2D* hands[] = {pm->main_1.get(), pm->main_2.get()};
    for (size_t i = 0; i < 2 && i < hitbox.size(); ++i) rideOn(hitbox[i].get(), hands[i]);
}

void BrasAlong::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    grab_Main1 = grab_Main2 = false;
    Grab1.reset();
    Grab2.reset();
    along = 0;
    prepSounded_ = false;
    handLimits(pm, false);
    pm.controlBras = pm.controlBras2 = false;
    // Taken once, while the arms are still at rest; later grabs reuse it, so a stretched arm is
    // never mistaken for the rest length.
    if (size.x == 0 && pm.main_1) size = pm.main_1->gameObject().transform.localScale();
    for (const auto& h : hitbox)
        if (h) h->setLayer(attackLayer());
    sound(0, 0, 0.2f, 1000);
}

void BrasAlong::windUp() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 back = dirHit * -data().ReculForce;
    if (pm.main_1) pm.main_1->addForce(back);
    if (pm.main_2) pm.main_2->addForce(back);
    if (pm.rb) pm.rb->addForce({0, 50});
}

// Runs once per step of the stretch, hence the flag that lets the sound play only the first time.
void BrasAlong::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (!prepSounded_) {
        prepSounded_ = true;
        sound(1, 0, 0.2f, 2000);
    }
    // The stretch follows the aim as it is now, unnormalised; the blow at the end uses it too.
    dirHit = pm.direction;
    if (pm.main_1) pm.main_1->addForce(dirHit * p.DashForce);
    if (pm.main_2) pm.main_2->addForce(dirHit * p.DashForce);
    if (pm.rb) {
        pm.rb->addForce({0, 50});
        // Halving the sideways speed each step anchors the torso while the arms reach out: 8
        // becomes 4, then 2, then 1.
        pm.rb->setVelocity({pm.rb->velocity().x * 0.5f, pm.rb->velocity().y});
    }
    // Drawn before it grows, so the first step still shows the rest length: a `knockbackCenter` of
    // 0.05 gives stretches of 0, 0.05, 0.1 and so on.
    refit(along);
    along += p.knockbackCenter;
}

// Pins each seized body part to the hit box of the hand that took it. The flags stay set from the
// contact until `giveBack`, so the part is carried along while the arms shrink.
void BrasAlong::afterMotion() {
    auto hold = [this](bool held, eng::Rigidbody2D* body, size_t i) {
        if (held && body && i < hitbox.size() && hitbox[i])
            body->movePosition(hitbox[i]->transform.position());
    };
    hold(grab_Main1, Grab1.get(), 0);
    hold(grab_Main2, Grab2.get(), 1);
}

// Ends the stretch and lands the blow if a fighter was touched. A seized body that belongs to no
// fighter sets `hittobj` instead, so it is held but brings no damage or recoil.
void BrasAlong::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    handLimits(pm, true);
    pm.controlBras = pm.controlBras2 = true;
    if (UnitLife* victim = objectInfo.get(); hitthings && victim) {
        // `knockbackCenter` has two uses in this move: the launch speed here and the growth of the
        // stretch per step in `strike`. Tuning one changes the other.
        if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
        if (knockBody) hitParticle(victim->col, knockBody->position());
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
            setVelocity(b, dirHit * -autoKnockback);
        // Written after the victim's centre, so if the touched part is the centre itself, this
        // speed is the one that stays. `knockbackTouch` is also the amount the arms shrink per
        // step in `recovering`.
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        sound(2, 0, 1, 1000);
        shake(p.CheckTime, p.PowerCheck);
    }
    hitthings = false;
    realtime = 0;
}

// The last subtraction can pass zero: 0.5 less 0.2 three times leaves -0.1, drawn slightly shorter
// than rest in the next step. The floor in `refit` bounds this, and `giveBack` returns the arms to
// their exact rest scale.
void BrasAlong::recovering() {
    PlayerDirection& pm = *playMove;
    if (pm.rb) pm.rb->addForce({0, 80});
    refit(along);
    if (along > 0) along -= data().knockbackTouch;
}

void BrasAlong::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // Whatever ended the grab, the hands let go.
    grab_Main1 = grab_Main2 = false;
    Grab1.reset();
    Grab2.reset();
    pm.Combat = false;
    pm.controlBras = true;
    handLimits(pm, true);
    along = 0;
    refit(0);
    // An abort can come before `strikeEnd` has handed back the second arm or cleared the contact
    // flags, so both are done here.
    if (byStun) {
        pm.controlBras2 = true;
        hitArme = hitthings = hittobj = false;
    } else {
        pm.control = false;
    }
}

// ---- HitBoxGrab ----

void HitBoxGrab::describe(eng::Describe<HitBoxGrab>& d) {
    d.field("brasAlon", &HitBoxGrab::brasAlon)
        .field("param", &HitBoxGrab::param)
        .field("ColType", &HitBoxGrab::ColType)
        .field("AttackType", &HitBoxGrab::AttackType)
        .method("attack", &HitBoxGrab::attack);
}

// Keeps the contact in fields because `attack` takes no arguments and is also registered to be
// called by name.
void HitBoxGrab::onCollisionEnter(const eng::Collision& c) {
    if (!onAttackLayer(gameObject()) || !c.otherObject || !c.otherRigidbody) return;
    if (c.otherObject->tag != tags::BodyPart) return;
    touched_ = c.otherObject;
    body_ = c.otherRigidbody;
    ColType = fighterOf(*c.otherObject) ? 0 : 1;
    attack();
}

void HitBoxGrab::attack() {
    BrasAlong* b = brasAlon.get();
    // Only a grab that runs takes contacts: one left on a stopped grab would cut its next start short.
    if (!b || !b->enabled() || !b->DataPunch || !body_) return;
    // Puts the clock one step short of the attack's length, 39 for an `AttackTime` of 40, so a
    // touch ends the stretch early instead of letting the arms grow on.
    b->time = b->DataPunch->AttackTime - 1;
    b->objectInfo = touched_ ? fighterOf(*touched_) : nullptr;
    b->knockBody = body_.get();
    // The kind of contact decides whether `strikeEnd` deals its blow; the seizing below happens
    // for both kinds.
    if (ColType == 1)
        b->hittobj = true;
    else
        b->hitthings = true;
    if (param == 0) {
        b->grab_Main1 = true;
        b->Grab1 = body_.get();
    } else if (param == 1) {
        b->grab_Main2 = true;
        b->Grab2 = body_.get();
    }
}

// ---- spiderGrab ----

void spiderGrab::describe(eng::Describe<spiderGrab>& d) {
    d.base<CutShortMove>()
        .field("boxMain", &spiderGrab::boxMain)
        .field("grabArm", &spiderGrab::grabArm)
        .field("mainType", &spiderGrab::mainType)
        .field("line", &spiderGrab::line)
        .field("sp", &spiderGrab::sp)
        .field("PrepHit", &spiderGrab::PrepHit)
        .method("combo", &spiderGrab::combo);
}

spiderGrab::spiderGrab() {
    rules.setsCombat = false;
    rules.endHands = rules.stunHands = HandBack::Both;
}

// This and the next two lookups must stay on the same side of the body. `mainType` therefore has
// to hold still from `begin` to `giveBack`, or the joint and drag would be restored on the other
// arm. Callers check for null.
eng::Rigidbody2D* spiderGrab::thrownHand() const {
    return playMove ? (mainType ? playMove->main_2 : playMove->main_1).get() : nullptr;
}
eng::Rigidbody2D* spiderGrab::thrownArm() const {
    return playMove ? (mainType ? playMove->bras_2 : playMove->bras_1).get() : nullptr;
}
eng::HingeJoint2D* spiderGrab::thrownJoint() const {
    return playMove ? (mainType ? playMove->mainH_2 : playMove->mainH_1).get() : nullptr;
}

// Only the collider is switched, not its object. `spiderTouch` reads this enabled state to know
// whether the hand may catch.
void spiderGrab::setHitbox(bool on) {
    if (boxMain) boxMain->setEnabled(on);
}

void spiderGrab::setLine(bool on) {
    if (line) line->gameObject().setActive(on);
}

// The quarter turn leaves the hand's own up axis pointing against `d`, back toward the body.
// `spiderTouch` relies on that when it reels the hand in with a force along that axis.
void spiderGrab::aimHand(eng::Vec2 d) { turn(thrownHand(), aimDegrees(d) + 90); }

// The end points are copied positions, so the thread follows the hand only because this is called
// again in each step.
void spiderGrab::drawThread() {
    eng::Rigidbody2D* h = thrownHand();
    eng::Rigidbody2D* a = thrownArm();
    if (!line || !h || !a) return;
    line->setPositionCount(2);
    line->setPosition(0, h->position());
    line->setPosition(1, a->position());
}

void spiderGrab::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    auto& rnd = world().random;
    pm.control = false;
    pm.controlBras = pm.controlBras2 = false;
    dirHit = pm.direction;
    handLimits(pm, false);
    if (sp) sp->color = {1, 0, 0, 1};
    // Now and then a lob, and within the lobs now and then one thrown backwards.
    if (rnd.range(0, 8) == 0) {
        const float v = dirHit.y + rnd.range(2.0f, 3.0f);
        // Both components get the same size, so once normalised a lob leaves at 45 degrees for any
        // positive `v`. From an aim of (1, 0) and a draw of 2.5 it is (2.5, 2.5), then about
        // (0.71, 0.71).
        dirHit = dirHit.x > 0 ? eng::Vec2{v, v} : eng::Vec2{-v, v};
        if (rnd.range(0, 5) == 1) dirHit.x = -dirHit.x;
    }
    dirHit = dirHit.normalized();
    if (eng::HingeJoint2D* j = thrownJoint()) j->setUseLimits(false);
    if (eng::Rigidbody2D* h = thrownHand()) {
        // Saved on the first throw only; a later start could otherwise read the 0 set below and
        // lose the hand's real drag.
        if (!dragTaken_) handDrag_ = h->linearDrag;
        dragTaken_ = true;
        h->linearDrag = 0;
    }
    // Clears the last throw's contact and restarts the return guard before the hand leaves.
    if (!grabArm.empty() && grabArm[0]) grabArm[0]->reset();
    struck_ = false;
    if (boxMain) boxMain->gameObject().setLayer(attackLayer());
    sound(0, 0, 0.2f, 3000);
    if (PrepHit) PrepHit->setActive(true);
}

void spiderGrab::hitboxOn() {
    setLine(true);
    // `dirHit` was normalised in `begin`, so `DashForce` is the launch speed itself.
    if (eng::Rigidbody2D* h = thrownHand()) h->setVelocity(dirHit * data().DashForce);
    // The hand comes off its arm; the joint is put back when the hand is fetched.
    if (eng::HingeJoint2D* j = thrownJoint()) j->setEnabled(false);
    sound(1, 0, 0.2f, 3000);
}

void spiderGrab::windUp() {
    PlayerDirection& pm = *playMove;
    aimHand(dirHit);
    drawThread();
    pm.control = false;
    pm.stunBras = 1000;
}

void spiderGrab::strike() {
    PlayerDirection& pm = *playMove;
    eng::Rigidbody2D* h = thrownHand();
    eng::Rigidbody2D* a = thrownArm();
    const bool stuck = !grabArm.empty() && grabArm[0] && grabArm[0]->contact;
    // A loose hand is turned along the line from its arm, a stuck one along the line from the
    // torso, which is what gets pulled toward it.
    if (h && a && pm.rb) aimHand(h->position() - (stuck ? pm.rb->position() : a->position()));
    drawThread();
    pm.control = false;
    pm.stunBras = 1000;
    // The cap lies near a speed of 12.2. Above it the torso is slowed by a third per step, so 15
    // becomes 10.
    if (pm.rb && pm.rb->velocity().sqrMagnitude() > kTorsoSpeedSq)
        pm.rb->setVelocity(pm.rb->velocity() / 1.5f);
}

// Called from `spiderTouch::fixedUpdate` once the reeled hand is near the torso.
void spiderGrab::handBack() {
    // A grab that has already ended must not be told to end: that would cut its next throw short.
    if (!running()) return;
    // After a hit it still ends early: the recovery's last step comes next.
    if (timeRecovery > 0)
        timeRecovery = 2;
    else
        endWindUp();
}

void spiderGrab::strikeEnd() {
    const Punch& p = data();
    setLine(false);
    // Remembered before the flag is cleared below, because `giveBack` needs to know whether the
    // throw hit.
    struck_ = hitthings;
    if (sp) sp->color = {1, 0.5f, 0, 1};
    // This blow is for a touch recorded by the move itself. A catch made by `spiderTouch` is paid
    // out in that component's own fixed step.
    if (UnitLife* victim = objectInfo.get(); hitthings && victim) {
        if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        eng::log::info(gameObject().path(), ": thread stun ", p.StunTime, " s");
        victim->StunActivate(p.StunTime);
        sound(2, 0, 0.5f, 500);
    }
    hittobj = hitthings = false;
    realtime = 0;
}

void spiderGrab::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (PrepHit) PrepHit->setActive(false);
    setLine(false);
    // The hand is fetched back onto its own arm.
    eng::Rigidbody2D* h = thrownHand();
    // The hand is sent to its arm before the joint is switched on, so the joint does not have to
    // close the whole length of the thread.
    if (eng::Rigidbody2D* a = thrownArm(); h && a) h->movePosition(a->position());
    if (eng::HingeJoint2D* j = thrownJoint()) {
        j->setUseLimits(true);
        j->setEnabled(true);
    }
    // Without an earlier `begin` there is no saved drag, and the default 0 must not be written.
    if (h && dragTaken_) h->linearDrag = handDrag_;
    pm.control = false;
    // The thread's blow leaves the arms as they were; a miss and an abort leave the fight.
    if (!struck_ || byStun) pm.Combat = false;
    struck_ = false;
    if (byStun) {
        if (sp) sp->color = {1, 0.5f, 0, 1};
        if (!grabArm.empty() && grabArm[0]) grabArm[0]->reset();
    }
}

// ---- spiderTouch ----

void spiderTouch::describe(eng::Describe<spiderTouch>& d) {
    d.field("rb", &spiderTouch::rb)
        .field("corps", &spiderTouch::corps)
        .field("corps2", &spiderTouch::corps2)
        .field("contact", &spiderTouch::contact)
        .field("contactPlayer", &spiderTouch::contactPlayer)
        .field("spGrab", &spiderTouch::spGrab)
        .field("force", &spiderTouch::force)
        .field("forceReturn", &spiderTouch::forceReturn)
        .field("chara", &spiderTouch::chara)
        .field("shoot", &spiderTouch::shoot)
        .field("time", &spiderTouch::time)
        .field("num", &spiderTouch::num);
}

void spiderTouch::reset() {
    contact = false;
    // A catch that an abort left undamaged must not land on the next throw's first anchor.
    contactPlayer = false;
    chara.reset();
    shoot = true;
    time = kReturnGuard;
    forceReturn = 1;
}

void spiderTouch::start() { rideOn(&gameObject(), rb.get()); }

// Stops the hand where it is and restarts the reeling force from 0, so the hand holds at first
// while the owner is pulled over. Zeroing `time` lifts the return guard, since the owner may
// arrive at once.
void spiderTouch::stick() {
    forceReturn = 0;
    if (rb) rb->setVelocity({});
    contact = true;
    time = 0;
}

void spiderTouch::onTriggerEnter(eng::Collider2D& other) {
    // Only the thrown hand's hit box catches, not the hand's own body.
    if (contact || !spGrab || !spGrab->boxMain || !spGrab->boxMain->enabled()) return;
    eng::GameObject& c = other.gameObject();
    if (c.tag == tags::Ground || c.tag == tags::Loose || c.tag == tags::Weapon) {
        spGrab->threadSound(2, 1, 3000);
        stick();
        return;
    }
    if (c.tag != tags::BodyPart) return;
    const int own = spGrab->boxMain ? spGrab->boxMain->gameObject().layer() : gameObject().layer();
    // Only these two pairings catch: a box on layer 12 takes bodies on layer 9, and one on layer
    // 11 takes bodies on layer 10.
    if (!((c.layer() == 9 && own == 12) || (c.layer() == 10 && own == 11))) return;
    eng::log::info(gameObject().path(), ": caught a body on layer ", c.layer(), " from layer ", own);
    chara = fighterOf(c);
    if (UnitLife* u = chara.get(); u && u->centre) u->centre->addForce(spGrab->dirHit * kCatchImpulse, true);
    stick();
    // The damage waits for the next `fixedUpdate`. A body part without a fighter still serves as
    // an anchor, but hurts nobody.
    contactPlayer = chara.get() != nullptr;
}

void spiderTouch::fixedUpdate() {
    time -= 1;
    spiderGrab* g = spGrab.get();
    if (contact) {
        if (contactPlayer) {
            // Cleared before the damage so that one catch pays out once, though `contact` stays
            // set for many steps.
            contactPlayer = false;
            if (UnitLife* u = chara.get(); u && g && g->DataPunch) {
                u->ApplyDamage(g->DataPunch->Damage);
                u->StunActivate(g->DataPunch->StunTime);
                g->threadSound(3, 1, 3000);
            }
        }
        if (rb && corps) {
            // Works like a spring: the farther the hand, the harder the pull. With the hand 4 to
            // the right and `force` 10, each body gets 40 to the right.
            const eng::Vec2 pull = (rb->position() - corps->position()) * force;
            corps->addForce(pull);
            if (corps2) corps2->addForce(pull);
            // The speed of `corps2` decides for both bodies, which are halved together. The limit
            // is about 14.1, so 16 drops to 8.
            if (corps2 && corps2->velocity().sqrMagnitude() > kPulledSpeedSq) {
                corps2->setVelocity(corps2->velocity() * 0.5f);
                corps->setVelocity(corps->velocity() * 0.5f);
            }
        }
    }
    // `shoot` goes false once the hand is back, and nothing is reeled until the next `reset`.
    if (!shoot || !rb) return;
    enemy::addRelativeForce(rb.get(), {0, forceReturn});
    // Back means within about 2.24 of the torso. The guard in `time` matters at the start of a
    // throw, when the hand is still that close.
    if (corps && (rb->position() - corps->position()).sqrMagnitude() < kBackSq && time <= 0) {
        if (g) g->handBack();
        contact = contactPlayer = shoot = false;
    }
    // A very light brake rather than a hard cap: above a speed of about 22.4, 30 becomes 29.97 in
    // one step.
    if (rb->velocity().sqrMagnitude() > kHandSpeedSq) rb->setVelocity(rb->velocity() / 1.001f);
    // The reeling force grows steadily, from 1 at `reset` to 4.5 after 50 steps without a contact,
    // so a hand that meets nothing turns back by itself.
    forceReturn += 0.07f;
}

}  // namespace knockabout
