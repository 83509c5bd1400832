/*
 * Implements the enemies' body moves: a roll that strikes, two evasions, a jump and a panicked
 * run. Each one takes parts of the fighter's control in begin, drives the bodies from windUp and
 * strike, and returns that control in giveBack. A contact in the roll or the run calls endWindUp
 * and leaves flags that strikeEnd reads. The moves share the fields of the Punch data but give
 * them different meanings, so a value tuned for one move says nothing about another.
 */
#include "game/enemies/moves.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {

void enable(eng::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

// ---- roulade ----

void roulade::describe(eng::Describe<roulade>& d) {
    d.base<EnemyMove>()
        .field("hitbox", &roulade::hitbox)
        .field("particle", &roulade::particle)
        .method("combo", &roulade::combo);
}

roulade::roulade() { rules.endHands = rules.stunHands = HandBack::Both; }

// A null unit still ends the wind-up; strikeEnd then finds no victim and strikes nobody.
void roulade::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
    endWindUp();
}

// Touching the ground gives the trunk and head a small kick, which keeps the roll from settling.
void roulade::contactSol(eng::Vec2, eng::Rigidbody2D*) {
    PlayerDirection& pm = *playMove;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.tete.get(), pm.rb2.get()})
        enemy::addRelativeForce(b, {0, 5}, true);
}

void roulade::showParticles(bool on) {
    showAll(particle, on);
}

// Balance, gait and foot scripts go off and on together, so begin's false must be matched by
// giveBack's true, or the fighter would stay without them.
void roulade::setBodyScripts(bool on) {
    PlayerDirection& pm = *playMove;
    balance(pm, on);
    legs(pm, on);
    enable(pm.piedScript1.get(), on);
    enable(pm.piedScript2.get(), on);
}

void roulade::setHitbox(bool on) {
    showAll(hitbox, on);
}

void roulade::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = false;
    pm.controlBras = pm.controlBras2 = false;
    setBodyScripts(false);
    showParticles(true);
    // The layer is set at each start because the fighter may have changed sides.
    for (auto& h : hitbox)
        if (h) h->setLayer(attackLayer());
    for (eng::Rigidbody2D* b : {pm.rb2.get(), pm.tete.get(), pm.rb.get()}) setVelocity(b, {0, 50});
    sound(0, 0, 0.7f, 1000);
}

// Overwrites the trunk velocity on each call, so begin's upward 50 does not last in it: an aim of
// (1, 0.4) gives (5, 6).
void roulade::windUp() { setVelocity(playMove->rb.get(), {5 * dirHit.x, 15 * dirHit.y}); }

void roulade::strike() {
    PlayerDirection& pm = *playMove;
    const float f = data().DashForce;
    // The head is driven sideways at full DashForce whatever the slant of the aim; an x of 0 goes
    // left.
    enemy::addRelativeForce(pm.tete.get(), {dirHit.x > 0 ? f : -f, 0});
    if (pm.rb) pm.rb->addForce(dirHit * 30);
    // The body rolls as one piece behind the head.
    const float a = pm.tete ? pm.tete->rotation() : 0;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.Pied1.get(), pm.Pied2.get()}) turn(b, a);
}

// Pays out the stored contact once. The touched body's velocity comes after the centre's, so it
// wins when both are the same body. The flags are cleared last because the blow depends on them.
void roulade::strikeEnd() {
    PlayerDirection& pm = *playMove;
    showParticles(false);
    enable(pm.corpsScript1.get(), true);
    UnitLife* victim = objectInfo.get();
    if (hitthings && victim) {
        const Punch& p = data();
        if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
        sound(1, 0, 1, 1000);
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        if (knockBody) hitParticle(victim->col, knockBody->position());
    }
    hitthings = hittobj = false;
    realtime = 0;
}

void roulade::recovering() {
    // Out of a roll that struck, the fighter lands without footing.
    if (timeRecovery <= 1) playMove->control = false;
}

// A stun can arrive before strikeEnd, so the particles and contact flags are cleared here in that
// case; after a normal end strikeEnd has seen to them.
void roulade::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (byStun) {
        showParticles(false);
        hitArme = hitthings = hittobj = false;
    }
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    setBodyScripts(true);
}

// ---- esquive ----

void esquive::describe(eng::Describe<esquive>& d) {
    d.base<EnemyMove>().field("ctr", &esquive::ctr);
}

esquive::esquive() { rules.endHands = rules.stunHands = HandBack::Both; }

void esquive::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    pm.Dash = true;
    setVelocity(pm.tete.get(), {});
    setVelocity(pm.rb.get(), {});
    dirHit = pm.direction;
    // Stays 0 when there is no target or no trunk, which selects the backward dodge below.
    float d2 = 0;
    if (ctr && ctr->player && pm.rb)
        d2 = (ctr->player->transform.position() - pm.rb->position()).sqrMagnitude();
    // Far: on past the target; near (100 included): back from it.
    if (d2 > 100)
        dirHit.x *= 1.5f;
    else
        dirHit.x = -dirHit.x;
    // The aim's height is replaced by a random one, so the same approach does not always give the
    // same arc.
    dirHit.y = world().random.range(-0.3f, 0.9f);
    pm.control = false;
    sound(0, 0, 1, 1000);
}

// The body first draws back against the coming dodge, hence the minus sign.
void esquive::windUp() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 back = -dirHit * data().ReculForce;
    for (eng::Rigidbody2D* h : {pm.main_1.get(), pm.main_2.get()})
        if (h) h->addForce(back);
    setVelocity(pm.tete.get(), back);
    setVelocity(pm.rb.get(), back);
}

void esquive::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // The head leads, the trunk trails and leans.
    setVelocity(pm.tete.get(), dirHit * (p.DashForce * world().random.range(1.0f, 1.3f)));
    // The negative divisors send the trunk against the dodge while the head goes along it: a
    // ReculForce of 14.3 gives -13 and -11 times dirHit.
    setVelocity(pm.rb2.get(), dirHit * p.ReculForce / -1.1f);
    setVelocity(pm.rb.get(), dirHit * p.ReculForce / -1.3f);
    // SizeMax is used as a lean in degrees: 20 with an aim x of 1.5 leans the trunk by 30.
    turn(pm.rb.get(), dirHit.x * p.SizeMax);
}

void esquive::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.Dash = false;
    pm.controlBras = true;
    dirHit = pm.direction;
    balance(pm, true);
}

// ---- dash ----

void dash::describe(eng::Describe<dash>& d) {
    d.base<EnemyMove>().field("dirsec", &dash::dirsec);
}

dash::dash() { rules.endHands = rules.stunHands = HandBack::Both; }

void dash::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    pm.controlBras = pm.controlBras2 = false;
    // Away from the aim; straight up counts as aiming right.
    dirHit = {pm.direction.x < 0 ? 1.0f : -1.0f, world().random.range(-0.1f, 0.4f) + 0.3f};
    // The aim is kept apart from dirHit so that hold can write it back on each step: the fighter
    // goes on facing its target while it flies away from it.
    dirsec = pm.direction;
    pm.Dash = true;
    setVelocity(pm.tete.get(), {});
    setVelocity(pm.rb.get(), {});
    balance(pm, false);
    pm.control = false;
}

void dash::hold() {
    playMove->direction = dirsec;
    // The timeline's sound step counts before the step's own count.
    if (time == data().otherParam + 1) sound(0, 0, 1, 3000);
}

// Launches on the one step where time equals HitboxTime. Both callers run it last, because windUp
// sets the same trunk velocity and would otherwise overwrite the launch.
void dash::afterStep() {
    const Punch& p = data();
    if (time == p.HitboxTime)
        setVelocity(playMove->rb.get(), dirHit * (p.DashForce * world().random.range(0.9f, 1.1f)));
}

void dash::windUp() {
    hold();
    setVelocity(playMove->rb.get(), -dirHit * data().ReculForce);
    afterStep();
}

void dash::strike() {
    hold();
    if (eng::Rigidbody2D* rb = playMove->rb.get()) {
        // The lean follows the actual velocity and not dirHit, so the trunk turns along the arc as
        // the flight bends.
        const eng::Vec2 v = rb->velocity();
        rb->moveRotation(aimDegrees(v) - 90);
    }
    afterStep();
}

void dash::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.Dash = false;
    pm.controlBras = pm.controlBras2 = true;
    balance(pm, true);
}

// ---- Jump ----

void Jump::describe(eng::Describe<Jump>& d) {
    d.base<EnemyMove>().method("combo", &Jump::combo);
}

// The jump does not raise Combat itself, so in hitboxOn the flag still tells whether another
// attack had set it.
Jump::Jump() { rules.setsCombat = false; }

void Jump::begin() { keepBody(); }

void Jump::hitboxOn() {
    PlayerDirection& pm = *playMove;
    const float f = data().DashForce;
    const eng::Vec2 d = pm.direction;
    // Out of an attack it jumps at half speed.
    const eng::Vec2 v = pm.Combat ? eng::Vec2{f * d.x, f * d.y / 2} : eng::Vec2{2 * f * d.x, f * d.y};
    for (eng::Rigidbody2D* b : {pm.tete.get(), pm.rb.get(), pm.rb2.get()}) setVelocity(b, v);
}

void Jump::windUp() {
    playMove->control = false;
    setVelocity(playMove->rb.get(), -dirHit * data().ReculForce);
}

void Jump::strike() { playMove->control = false; }

void Jump::giveBack(bool) {
    // Whoever set the flag, the end of the jump clears it.
    playMove->Combat = false;
}

// ---- FearRun ----

void FearRun::describe(eng::Describe<FearRun>& d) {
    d.base<EnemyMove>()
        .field("angle", &FearRun::angle)
        .field("Hitbox", &FearRun::Hitbox)
        .field("jambeValue", &FearRun::jambeValue);
}

FearRun::FearRun() { rules.endHands = rules.stunHands = HandBack::Both; }

// Common end for an object and the ground. The hit box goes off so that it brings no further
// contact, and hittobj tells strikeEnd that the run ended in a collision. The ground may report no
// body, so body can be null.
void FearRun::stumble(eng::Rigidbody2D* body) {
    knockBody = body;
    endWindUp();
    hittobj = true;
    if (Hitbox) Hitbox->setActive(false);
}

void FearRun::contactObject(eng::Rigidbody2D& body) { stumble(&body); }

void FearRun::contactSol(eng::Vec2, eng::Rigidbody2D* body) { stumble(body); }

void FearRun::setHitbox(bool on) {
    if (Hitbox) Hitbox->setActive(on);
}

// Both legs get the same tuning, and a missing leg is skipped.
void FearRun::setLegs(float speed, float ratio) {
    for (Jambe* j : {playMove->jambe_1.get(), playMove->jambe_2.get()})
        if (j) {
            j->multSpeedJambe = speed;
            j->multRatioJambe = ratio;
        }
}

void FearRun::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = hurtSelf_ = false;
    // Turned away from the aim; an x of 0 runs left. It is also written to direction, so that the
    // rest of the body runs the same way.
    dirHit = {pm.direction.x < 0 ? 1.0f : -1.0f, -pm.direction.y};
    pm.direction = dirHit;
    const Jambe* j1 = pm.jambe_1.get();
    // Must be saved before setLegs overwrites it: leg speed, leg ratio and top speed, in the order
    // giveBack reads them. In this move SizeMax and ReculForce are the leg speed and ratio.
    jambeValue = {j1 ? j1->multSpeedJambe : 0, j1 ? j1->multRatioJambe : 0, pm.maxSpeed};
    setLegs(data().SizeMax, data().ReculForce);
    if (Hitbox) Hitbox->setLayer(attackLayer());
}

void FearRun::hitboxOn() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = pm.controlBras2 = false;
    pm.maxSpeed = 6;
}

void FearRun::handsUp() {
    PlayerDirection& pm = *playMove;
    for (eng::Rigidbody2D* h : {pm.main_1.get(), pm.main_2.get()})
        if (h) h->addForce({0, 20});
}

void FearRun::windUp() {
    PlayerDirection& pm = *playMove;
    pm.direction = dirHit;
    // Keeps the fighter rising slowly on the spot, with no sideways speed, until the run begins.
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()}) setVelocity(b, {0, 2});
    handsUp();
}

void FearRun::strike() {
    PlayerDirection& pm = *playMove;
    handsUp();
    pm.direction = dirHit;
    const float run = pm.speed * pm.accel;
    // Scales the jump so that it climbs at the given angle: 45 degrees with run at 4 and an aim x
    // of 1 gives about 4. The tangent grows without bound towards 90, so the angle must stay well
    // below that.
    pm.jump = std::tan(angle * 3.14f / 180) * run * std::abs(dirHit.x);
    if (pm.rb)
        pm.rb->movePosition(pm.rb->position() + eng::Vec2{dirHit.x * run, 1} * world().time.fixedDeltaTime);
}

void FearRun::strikeEnd() {
    // Copied to its own flag so that giveBack, which runs later, still knows about the collision.
    hurtSelf_ = hittobj;
    realtime = 0;
}

void FearRun::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    if (Hitbox) Hitbox->setActive(false);
    // A stun gives both legs leg 1's saved tuning; a run that ends leaves them on the standard gait,
    // whatever they had before.
    if (jambeValue.size() >= 3) pm.maxSpeed = jambeValue[2];
    if (!byStun) setLegs(200, 1680);
    else if (jambeValue.size() >= 3) setLegs(jambeValue[0], jambeValue[1]);
    pm.controlBras = true;
    // The second arm stays off while controlArme is set.
    pm.controlBras2 = !pm.controlArme;
    // A stunned runner leaves here, so the self-inflicted blow below is not added to the stun it
    // already has.
    if (byStun) {
        hitArme = hitthings = hittobj = hurtSelf_ = false;
        return;
    }
    enable(pm.corpsScript1.get(), true);
    if (!hurtSelf_) return;
    hurtSelf_ = false;
    // Ran into something: the runner hurts itself.
    const Punch& p = data();
    if (UnitLife* life = ownerLife()) {
        life->StunActivate(p.StunTime);
        life->ApplyDamage(p.Damage);
    }
    // Thrown back against its running direction, away from what it hit.
    if (pm.rb) pm.rb->addForce(-dirHit * p.knockbackCenter, true);
    sound(0, 0, 0.2f, 1000);
    eng::log::info(gameObject().path(), ": ran into something");
}

}  // namespace knockabout
