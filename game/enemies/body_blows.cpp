/*
 * Moves an enemy's own body parts as a weapon, in two attacks written as step hooks over
 * EnemyMove. Contact callbacks only record the victim, the touched body and a flag; the blow
 * itself is applied later from the step hooks. The punch settles its contact once, in strikeEnd,
 * while the flight settles them during windUp and strike and so can hurt several fighters. What
 * begin takes from the body (joint limits, arm control) is returned by strikeEnd and giveBack, and
 * giveBack must cope with a stun that came before strikeEnd.
 */
#include "game/enemies/body_blows.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// The hand swells by this much per step of the charge.
constexpr float kSwell = 1.05f;
// What a punched or flown-into loose object is thrown at, along the aim.
constexpr float kPunchedObject = 30;
constexpr float kFlownObject = 25;
}  // namespace

// ---- Hit_Two ----

void Hit_Two::describe(eng::Describe<Hit_Two>& d) {
    d.base<EnemyMove>()
        .field("punch", &Hit_Two::punch)
        .field("size", &Hit_Two::size)
        .field("Hitbox", &Hit_Two::Hitbox)
        .field("indic", &Hit_Two::indic)
        .field("autoKnockback", &Hit_Two::autoKnockback)
        .field("mainSp", &Hit_Two::mainSp)
        .field("defaultColor", &Hit_Two::defaultColor)
        .method("PunchSound", &Hit_Two::PunchSound)
        .method("combo", &Hit_Two::combo);
}

Hit_Two::Hit_Two() = default;

void Hit_Two::init() {
    if (UnitLife* life = ownerLife()) defaultColor = life->col;
}

void Hit_Two::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    // A contact is only news to a punch under way, and only when it is somebody's.
    if (!running() || !unit) return;
    endWindUp();
    // Only one victim is remembered: a further contact before strikeEnd replaces it, so a punch
    // damages at most one fighter.
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
}

void Hit_Two::contactObject(eng::Rigidbody2D& body) {
    if (!running()) return;
    knockBody = &body;
    endWindUp();
    hittobj = true;
}

void Hit_Two::PunchSound() {
    if (punch.empty() || !source || !soundOn()) return;
    const auto& c = punch[size_t(world().random.range(0, int(punch.size())))];
    if (c) source->playOneShot(*c, 1);
}

void Hit_Two::tint(eng::Color c) {
    for (auto& s : mainSp)
        if (s) s->color = c;
}

void Hit_Two::handScale(eng::Vec2 s) {
    // A zero width means that no punch has taken the hand's scale yet; writing it would shrink the
    // hand to nothing.
    if (playMove->main_1 && s.x != 0) playMove->main_1->gameObject().transform.setLocalScale(s);
}

// With SizeMax 1.5 and a hand at 1.2 times its own scale this gives 1.8, and strike then adds 2 *
// 1.8 = 3.6 to the dash force. Without a hand or a known scale it counts as not grown.
float Hit_Two::growth() const {
    const float sizeMax = data().SizeMax;
    if (!playMove->main_1 || size.x == 0) return sizeMax;
    return playMove->main_1->gameObject().transform.localScale().x / size.x * sizeMax;
}

void Hit_Two::setHitbox(bool on) {
    if (Hitbox) Hitbox->setActive(on);
}

void Hit_Two::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    tint(data().color);
    // A punch cut short by a stun can leave a contact behind: it is not this punch's.
    hitthings = hittobj = hitArme = false;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    pm.controlBras = false;
    // Taken once and kept: a scale read again from a hand still swollen would become the new
    // normal, and the fist would grow from punch to punch.
    if (size.x == 0 && pm.main_1) size = pm.main_1->gameObject().transform.localScale();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (Hitbox) Hitbox->setLayer(attackLayer());
    if (indic) indic->setActive(true);
    sound(0, 0, 0.2f, 1000);
}

void Hit_Two::windUp() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (pm.main_1) {
        pm.main_1->addForce(-dirHit * p.ReculForce, true);
        eng::Transform& hand = pm.main_1->gameObject().transform;
        const eng::Vec2 s = hand.localScale();
        // The limit is tested before the hand grows, so the last step may pass it slightly. With
        // size 1 and SizeMax 1.2 the widths are 1.05, 1.1025, 1.158 and 1.216, and then the growth
        // stops.
        if (s.x < size.x * p.SizeMax) hand.setLocalScale(s * kSwell);
    }
    // Divided by a negative number, so the body drifts against the aim: a ReculForce of 100 gives
    // a speed of 2 backwards.
    setVelocity(pm.rb.get(), dirHit * (p.ReculForce / -50));
}

void Hit_Two::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // An equality, so the sound starts at that one step and is not restarted by the strike steps
    // after it.
    if (time == p.PrepTime) sound(1, 0, 0.2f, 1000);
    const float g = growth();
    if (pm.main_1) pm.main_1->addForce(dirHit * (p.DashForce + 2 * g));
    // The bracket is a speed, turned into a distance by the step time: DashForce 30 and a growth
    // of 1.5 give 10 + 3 = 13 per second, or 0.26 in a step of 0.02 s.
    if (pm.rb2)
        pm.rb2->movePosition(pm.rb2->position() +
                             dirHit * (world().time.fixedDeltaTime * (p.DashForce / 3 + 2 * g)));
}

void Hit_Two::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    handScale(size);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // objectInfo may still name the victim of an earlier punch, so it is read only when this punch
    // has set hitthings.
    UnitLife* victim = hitthings ? objectInfo.get() : nullptr;
    if (victim) {
        if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
        sound(3, 0, 1, 1000);
        PunchSound();
        if (knockBody) hitParticle(victim->col, knockBody->position());
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
            setVelocity(b, dirHit * -autoKnockback);
        // Set after the centre's speed: if the touched part is the centre itself, this is the
        // speed that stays.
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        shake(p.CheckTime, p.PowerCheck);
    }
    hitthings = false;
    if (hittobj) {
        // Loose objects leave at a fixed speed, whatever the punch data or the swelling.
        if (knockBody) knockBody->setVelocity(dirHit * kPunchedObject);
        hittobj = false;
        eng::log::info(gameObject().path(), ": punched a loose object");
    }
    realtime = 0;
}

void Hit_Two::recovering() {
    if (timeRecovery <= 1) playMove->control = false;
}

void Hit_Two::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (indic) indic->setActive(false);
    if (UnitLife* life = ownerLife()) tint(life->col);
    pm.Combat = false;
    pm.controlBras = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    // A stun during the wind-up ends the punch before strikeEnd has restored the scale, so it is
    // restored here as well.
    handScale(size);
    if (byStun) {
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitArme = hitthings = hittobj = false;
    }
}

// ---- TIredHit ----

void TIredHit::describe(eng::Describe<TIredHit>& d) {
    d.base<EnemyMove>()
        .field("piedH_1", &TIredHit::piedH_1)
        .field("piedH_2", &TIredHit::piedH_2)
        .field("jambeH_1", &TIredHit::jambeH_1)
        .field("jambeH_2", &TIredHit::jambeH_2)
        .field("hitbox", &TIredHit::hitbox)
        .method("combo", &TIredHit::combo);
}

TIredHit::TIredHit() {
    rules.recoverAfterMiss = true;  // a flight always lands in a recovery
}

// Unlike a loose object, a fighter does not end the wind-up: the flight goes on and may meet
// another one.
void TIredHit::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (!running() || !unit) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
}

void TIredHit::contactObject(eng::Rigidbody2D& body) {
    if (!running()) return;
    knockBody = &body;
    endWindUp();
    hittobj = true;
    eng::log::info(gameObject().path(), ": flew into a loose object");
}

void TIredHit::setHitbox(bool on) {
    showAll(hitbox, on);
}

void TIredHit::legLimits(bool on) {
    useLimits(jambeH_1.get(), on);
    useLimits(jambeH_2.get(), on);
    useLimits(piedH_1.get(), on);
    useLimits(piedH_2.get(), on);
}

void TIredHit::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = false;
    struck = 0;
    pm.controlBras = pm.controlBras2 = false;
    // The poses below turn the limbs far from their standing angles, so the joint limits, the
    // legs' own motion and the balance are all switched off first; left on, they would work
    // against the curl.
    handLimits(pm, false);
    legLimits(false);
    legs(pm, false);
    balance(pm, false);
    // The aim is fixed here; the launch speed, the poses and the knockbacks all follow it, even if
    // the fighter's direction changes in flight.
    dirHit = pm.direction;
    for (auto& h : hitbox)
        if (h) h->setLayer(attackLayer());
}

// This is the throw itself. The speed is given once, and equally to the head and both torso bodies
// so that they leave together; windUp and strike only turn the parts.
void TIredHit::hitboxOn() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 v = dirHit * data().DashForce;
    for (eng::Rigidbody2D* b : {pm.tete.get(), pm.rb2.get(), pm.rb.get()}) setVelocity(b, v);
}

void TIredHit::resolveHit() {
    if (!hitthings) return;
    // Cleared before the victim is looked up, so a contact is settled once and one whose victim is
    // gone is not tried again. Contacts made between two steps leave only the latest to settle.
    hitthings = false;
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    const Punch& p = data();
    if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
    if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
    victim->ApplyDamage(p.Damage);
    victim->StunActivate(p.StunTime);
    if (knockBody) hitParticle(victim->col, knockBody->position());
    ++struck;
}

void TIredHit::windUp() {
    resolveHit();
    PlayerDirection& pm = *playMove;
    // All angles are relative to the flight line. For an aim of 0 degrees a is 90: the torso and
    // head turn to 90, jambe_2R to 200, jambe_1R to -20 and the arms to 150 and 30.
    const float a = aimDegrees(dirHit) + 90;
    // Curled up: knees to the chest, arms round them.
    turn(pm.Pied2.get(), a - 10);
    turn(pm.Pied1.get(), a + 10);
    turn(pm.jambe_2R.get(), a + 110);
    turn(pm.jambe_1R.get(), a - 110);
    turn(pm.rb.get(), a);
    turn(pm.rb2.get(), a);
    turn(pm.bras_1.get(), a + 60);
    turn(pm.bras_2.get(), a - 60);
    turn(pm.main_1.get(), a + 180);
    turn(pm.main_2.get(), a + 180);
    turn(pm.tete.get(), a);
}

void TIredHit::strike() {
    resolveHit();
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit) + 90;
    for (eng::Rigidbody2D* b : {pm.Pied1.get(), pm.Pied2.get(), pm.jambe_1R.get(), pm.jambe_2R.get(),
                                pm.rb.get(), pm.rb2.get(), pm.tete.get()})
        turn(b, a);
    // a + 180 and a - 180 point the same way, one full turn apart: both arms trail opposite to the
    // rest of the body.
    turn(pm.bras_1.get(), a + 180);
    turn(pm.bras_2.get(), a - 180);
    turn(pm.main_1.get(), a + 180);
    turn(pm.main_2.get(), a - 180);
}

void TIredHit::strikeEnd() {
    PlayerDirection& pm = *playMove;
    legs(pm, true);
    // Only these two leg limits return now; those of jambeH_1 and jambeH_2 wait for giveBack.
    useLimits(piedH_1.get(), true);
    useLimits(piedH_2.get(), true);
    useLimits(pm.mainH_2.get(), true);
    balance(pm, true);
    // A contact that no windUp or strike step has picked up is dropped here without a blow.
    hitthings = false;
    if (hittobj) {
        if (knockBody) knockBody->setVelocity(dirHit * kFlownObject);
        hittobj = false;
    }
    realtime = 0;
}

void TIredHit::recovering() {
    if (timeRecovery > 1) return;
    PlayerDirection& pm = *playMove;
    // Landed: the legs straighten under the torso at once.
    const float r = pm.rb ? pm.rb->rotation() : 0;
    for (eng::Rigidbody2D* b : {pm.jambe_1R.get(), pm.jambe_2R.get(), pm.Pied1.get(), pm.Pied2.get()})
        if (b) b->setPose(b->position(), r);
    pm.control = false;
}

void TIredHit::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    if (byStun) {
        pm.controlBras = true;
        // With controlArme set, the two endings differ: a stun leaves controlBras on and
        // controlBras2 off, a normal end the reverse. Hand 1 stays without limits in both.
        if (pm.controlArme) {
            pm.controlBras2 = false;
            useLimits(pm.mainH_1.get(), false);
        } else {
            pm.controlBras2 = true;
        }
        timeRecovery = 0;
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitArme = hitthings = hittobj = false;
        // The stun may have come before strikeEnd, which is where a full flight gets its legs
        // back.
        legs(pm, true);
    } else {
        pm.controlBras = !pm.controlArme;
        pm.controlBras2 = true;
        useLimits(pm.mainH_1.get(), !pm.controlArme);
    }
    useLimits(pm.mainH_2.get(), true);
    // Hips too: the gait only moves the limits, it never switches them back on, so legs left
    // without them would swing loose for the rest of the fight.
    legLimits(true);
}

}  // namespace knockabout
