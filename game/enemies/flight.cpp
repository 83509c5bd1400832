#include "game/enemies/flight.h"

#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// What a self-destruct costs its own fighter.
constexpr float kSelfDamage = 200;
}  // namespace

TouchEndsMove::TouchEndsMove() {
    rules.recoverAfterHit = false;
    rules.endHands = rules.stunHands = HandBack::Both;
}

void TouchEndsMove::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& b) {
    // A contact on a stopped move would leave its counter past the set-up, so that it never ran again.
    if (!running()) return;
    objectInfo = unit;
    knockBody = &b;
    hitthings = true;
    endWindUp();
}

// ---- booFly ----

void booFly::describe(eng::Describe<booFly>& d) {
    d.base<EnemyMove>().field("particle", &booFly::particle).method("combo", &booFly::combo);
}

void booFly::showEffects(bool on) {
    showAll(particle, on);
}

void booFly::begin() {
    // The flight leaves the arms as it found them.
    keepBody();
    PlayerDirection& pm = *playMove;
    hitArme = hitthings = hittobj = false;
    dirHit = pm.direction;
    legs(pm, false);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    showEffects(true);
    sound(0, 0, 0.5f, 1000);
}

void booFly::windUp() {
    PlayerDirection& pm = *playMove;
    if (!pm.rb) return;
    const float d = data().DashForce;
    pm.rb->addForce({-0.5f * pm.rb->velocity().x * d, d});
}

void booFly::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    showEffects(false);
    legs(pm, true);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitArme = hitthings = hittobj = false;
    realtime = 0;
}

// ---- exploseToxic ----

void exploseToxic::describe(eng::Describe<exploseToxic>& d) {
    d.base<EnemyMove>()
        .field("explos", &exploseToxic::explos)
        .field("indic", &exploseToxic::indic)
        .method("combo", &exploseToxic::combo);
}

void exploseToxic::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    if (indic) indic->setActive(true);
    pm.controlBras = pm.controlBras2 = false;
    handLimits(pm, false);
    dirHit = pm.direction.normalized();
    sound(0, 0, 1, 1000);
}

void exploseToxic::windUp() {
    PlayerDirection& pm = *playMove;
    const float d = data().DashForce;
    if (pm.main_1) pm.main_1->addForce({-d, 0});
    if (pm.main_2) pm.main_2->addForce({d, 0});
    turn(pm.main_1.get(), -90);
    turn(pm.bras_1.get(), -90);
    turn(pm.main_2.get(), 90);
    turn(pm.bras_2.get(), 90);
    for (eng::Rigidbody2D* b : {pm.Pied1.get(), pm.Pied2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()}) turn(b, 0);
}

void exploseToxic::strikeEnd() {
    UnitLife* victim = hitthings ? objectInfo.get() : nullptr;
    eng::Rigidbody2D* struck = hitthings ? knockBody.get() : nullptr;
    // The move is over before the blast: the fighter it ends must not be left mid-attack.
    finish(false);
    blast(victim, struck);
}

void exploseToxic::blast(UnitLife* victim, eng::Rigidbody2D* struck) {
    const Punch& p = data();
    if (victim) {
        if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
        if (struck) struck->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        if (struck) hitParticle(victim->col, struck->position());
    }
    hitthings = hittobj = false;
    realtime = 0;
    UnitLife* self = ownerLife();
    if (self && self->MaxHp > 0 && explos) {
        // On its own, at the torso: as part of the fighter it would die with it (onto the layer of
        // the dead, which touches no one).
        explos->transform.setParent(nullptr, true);
        if (playMove->rb) explos->transform.setPosition(playMove->rb->position());
        explos->setActive(true);
        sound(1, 0, 1, 1000);
    }
    if (self) self->ApplyDamage(kSelfDamage);
    if (indic) indic->setActive(false);
}

void exploseToxic::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // Also after the blast: a fighter that outlives its own 200 damage must be able to walk and attack.
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    handLimits(pm, true);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitArme = false;
    if (byStun) {
        hitthings = hittobj = false;
        // A cancelled self-destruct takes its warning down with it.
        if (indic) indic->setActive(false);
    }
}

}  // namespace knockabout
