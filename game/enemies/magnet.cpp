/*
 * Implements two attacks that collect a touch during the wind-up and pay it out once in strikeEnd.
 * OneBlowAttack supplies the contact handling and the blow, strikeVictim, which reads dirHit,
 * knockBody and the move's data. Each attack takes arm control in begin, shows its hit object in
 * hitboxOn, and hides it in strikeEnd and again in giveBack, since a stun can end the attack
 * before the strike. magnet also takes the gait and the joint limits and adds a force field.
 */
#include "game/enemies/magnet.h"

#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// 7 fields in 10 push (blue), the others pull (red).
constexpr int kPushBelow = 7;
constexpr float kFieldForce = 100;
constexpr eng::Color kPushColor{0, 0, 1, 0.3f};
constexpr eng::Color kPullColor{1, 0, 0, 0.3f};
// The user takes this share of its own blow.
constexpr float kSelfShare = 0.5f;
}  // namespace

// ---- OneBlowAttack ----

void OneBlowAttack::describe(eng::Describe<OneBlowAttack>& d) {
    d.base<EnemyMove>().method("combo", &OneBlowAttack::combo);
}

OneBlowAttack::OneBlowAttack() {
    rules.endHands = rules.stunHands = HandBack::Both;
}

// Refuses to start on a fighter whose joueur flag is set.
bool OneBlowAttack::canStart() const { return !playMove->joueur; }

void OneBlowAttack::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    touchEndsWindUp(unit, body);
}

// The touched body's velocity is written after the centre's, so it wins when they are the same
// body: with knockbackCenter 10 and knockbackTouch 25 it leaves at 25 times the aim. A victim
// without entier gets no centre knockback but still takes the rest.
void OneBlowAttack::strikeVictim(UnitLife& victim) {
    const Punch& p = data();
    if (victim.entier && victim.centre) victim.centre->setVelocity(dirHit * p.knockbackCenter);
    if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
    victim.ApplyDamage(p.Damage);
    victim.StunActivate(p.StunTime);
    if (knockBody) hitParticle(victim.col, knockBody->position());
}

// ---- magnet ----

void magnet::describe(eng::Describe<magnet>& d) {
    d.base<OneBlowAttack>()
        .field("piedH_1", &magnet::piedH_1)
        .field("piedH_2", &magnet::piedH_2)
        .field("jambeH_1", &magnet::jambeH_1)
        .field("jambeH_2", &magnet::jambeH_2)
        .field("dir", &magnet::dir)
        .field("aimant", &magnet::aimant)
        .field("colisionObj", &magnet::colisionObj)
        .field("champ", &magnet::champ)
        .field("champSP", &magnet::champSP)
        .field("champType", &magnet::champType);
}

// Earlier flags are not remembered, so giveBack leaves the limits on for these hinges even where
// one was off before.
void magnet::limits(bool on) {
    PlayerDirection& pm = *playMove;
    for (eng::HingeJoint2D* j : {pm.mainH_1.get(), pm.mainH_2.get(), jambeH_1.get(), jambeH_2.get(),
                                 piedH_1.get(), piedH_2.get()})
        if (j) j->setUseLimits(on);
}

void magnet::showField(bool on) {
    show(aimant.get(), on);
    show(colisionObj.get(), on);
}

void magnet::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    setVelocity(pm.tete.get(), {});
    setVelocity(pm.rb.get(), {});
    pm.Combat = true;
    pm.control = false;
    limits(false);
    pm.controlBras = false;
    pm.controlBras2 = false;
    legs(pm, false);
    sound(0, 0, 0.2f, 1000);
    dir = pm.direction.x > 0 ? 1.0f : -1.0f;

    // Draws 0 to 6 push and 7 to 9 pull. The polarity is drawn once per attack and sets the
    // colour, the sign of the force and the champType object together, so what is shown matches
    // what the field does.
    const bool push = world().random.range(0, 10) < kPushBelow;
    if (champSP) champSP->color = push ? kPushColor : kPullColor;
    if (champ) champ->forceMagnitude = push ? kFieldForce : -kFieldForce;
    // Entry 0 goes with a pushing field and entry 1 with a pulling one; a shorter list just shows
    // less.
    if (champType.size() > 0) show(champType[0].get(), push);
    if (champType.size() > 1) show(champType[1].get(), !push);
    // Set at each start, as the fighter may have changed sides since the last attack.
    if (colisionObj) colisionObj->setLayer(attackLayer());
}

void magnet::hitboxOn() {
    showField(true);
    sound(1, 0, 0.3f, 1000);
}

void magnet::windUp() {
    PlayerDirection& pm = *playMove;
    // A small lift repeated on each wind-up step, which makes the fighter float.
    if (pm.rb) pm.rb->addForce({0, 5});
    turn(pm.rb.get(), 20 * dir);
    turn(pm.jambe_1R.get(), 50 * dir);
    turn(pm.jambe_2R.get(), -50 * dir);
    turn(pm.Pied1.get(), 40 * dir);
    turn(pm.Pied2.get(), -40 * dir);
    // The limbs above use fixed angles mirrored by dir, while the arms follow the aim: one arm
    // points at a + 90 and the other at a - 90, half a turn apart.
    const float a = aimDegrees(dirHit);
    turn(pm.main_1.get(), a + 90);
    turn(pm.bras_1.get(), a + 90);
    turn(pm.main_2.get(), a - 90);
    turn(pm.bras_2.get(), a - 90);
}

void magnet::strikeEnd() {
    PlayerDirection& pm = *playMove;
    showField(false);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // A contact whose fighter is gone by now counts as a miss: no blow, no cost to the user and no
    // sound.
    if (UnitLife* victim = hitthings ? objectInfo.get() : nullptr) {
        strikeVictim(*victim);
        // The field bites both ways: the user takes half the blow and the same stun, which ends
        // the attack in this same step.
        if (UnitLife* self = ownerLife()) {
            // A Damage of 20 costs the user 10.
            self->ApplyDamage(data().Damage * kSelfShare);
            self->StunActivate(data().StunTime);
        }
        sound(2, 0, 1, 1000);
    }
    hitthings = false;
    hittobj = false;
    realtime = 0;
}

// A stun and a normal end are treated alike, so this undoes the whole of begin by itself,
// including the field that strikeEnd may not have reached. Only the rotation bit is removed from
// the constraints; others stay.
void magnet::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    showField(false);
    if (pm.rb) pm.rb->setConstraints(pm.rb->constraints() & ~eng::FreezeRotation);
    pm.Combat = false;
    pm.control = true;
    limits(true);
    pm.controlBras = true;
    pm.controlBras2 = true;
    legs(pm, true);
    hitthings = false;
}

// ---- exempleAbiltiy ----

void exempleAbiltiy::describe(eng::Describe<exempleAbiltiy>& d) {
    d.base<OneBlowAttack>().field("hitbox", &exempleAbiltiy::hitbox);
}

// recovered_ is reset here so that a recovery from an earlier strike does not cost the fighter its
// footing after this one.
void exempleAbiltiy::begin() {
    keepBody();
    recovered_ = false;
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = false;
    pm.Combat = true;
    pm.controlBras = false;
    pm.controlBras2 = false;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
}

void exempleAbiltiy::hitboxOn() { show(hitbox.get(), true); }

void exempleAbiltiy::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    show(hitbox.get(), false);
    if (UnitLife* victim = hitthings ? objectInfo.get() : nullptr) strikeVictim(*victim);
    else hitthings = false;
}

void exempleAbiltiy::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    show(hitbox.get(), false);
    if (byStun) {
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitthings = hittobj = hitArme = false;
    } else if (recovered_) {
        pm.control = false;
    }
}

}  // namespace knockabout
