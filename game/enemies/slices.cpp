/*
 * Two enemy weapon strikes and the base they share: slice1 swings the blade along a strength
 * curve, slice2 lunges straight along the aim. EnemySlash marks the weapon in begin, clears the
 * mark in giveBack and handles blade against blade in clash. Contacts travel through shared flags:
 * hitArme leads to a clash, Slash with objectInfo to a wound, and SlashOne keeps the shake and
 * particles to the first hit. begin has to run first, as it wipes flags left by an earlier strike.
 */
#include "game/enemies/slices.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_attack.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

using enemy::kShakePower;
using enemy::kShakeTime;

namespace {
// Opaque black sets a parry apart from a wound, whose particles take the victim's own colour.
constexpr eng::Color kClashColor{0, 0, 0, 1};
}  // namespace

// ---- shared ----

EnemySlash::EnemySlash() {
    rules.stunHands = HandBack::Arm1Off;
    // A stunned slasher aborts before its pending hit can land.
    rules.stunBeforeResolve = true;
}

// A missing weapon is logged but the component stays enabled, which is why the code below tests
// arme before using it.
void EnemySlash::init() {
    if (playMove && !playMove->arme)
        eng::log::error(gameObject().path(),
                        ": an enemy strike needs PlayerDirection.arme, the weapon in hand 1");
}

void EnemySlash::begin() {
    // A stun abort can leave a recorded contact behind; it must not count for this strike.
    hitthings = hittobj = hitArme = SliceBodyv = false;
    if (sp) sp->color = data().color;
    if (prepHit) prepHit->setActive(true);
}

// An override replaces both the trail and the first sound; sliceProj does so with an empty body
// and plays its own sounds.
void EnemySlash::hitboxOn() {
    enemy::showTrail(*playMove, true);
    strikeSound(0);
}

void EnemySlash::strikeSound(int i) {
    const auto& s = data().sounds;
    if (size_t(i) < s.size()) playSound(&s[size_t(i)], 0, 1, 1000);
}

// The base restores its part first. The sprite goes back to plain white, not to a remembered
// colour, and the weapon keeps half its speed so that it swings out instead of stopping dead.
void EnemySlash::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    if (sp) sp->color = {1, 1, 1, 1};
    if (prepHit) prepHit->setActive(false);
    if (pm.arme) pm.arme->setVelocity(pm.arme->velocity() * 0.5f);
    enemy::showTrail(pm, false);
}

// A negative recoil throws the attacker back: an aim of (1, 0) with -30 sets both bodies to (-30,
// 0). Clearing hitArme makes one contact count once, and clearing Slash takes the cutting edge off
// the rest of the strike.
void EnemySlash::clash(float recoil) {
    PlayerDirection& pm = *playMove;
    hitArme = false;
    Slash = false;
    eng::log::info(gameObject().path(), ": blade met blade");
    if (knockBody) hitParticle(kClashColor, knockBody->position());
    setVelocity(pm.rb.get(), dirHit * recoil);
    setVelocity(pm.rb2.get(), dirHit * recoil);
}

// ---- slice1 ----

void slice1::describe(eng::Describe<slice1>& d) {
    d.base<StepAttack>()
        .field("rb", &slice1::rb)
        .field("sp", &slice1::sp)
        .field("curve", &slice1::curve)
        .field("curveValue", &slice1::curveValue)
        .field("rotPower", &slice1::rotPower)
        .field("prepHit", &slice1::prepHit)
        .method("combo", &slice1::combo)
        .method("SliceBody", &slice1::SliceBody)
        .method("PunchSound", &slice1::PunchSound);
}

void slice1::awake() { curve.sort(); }

// Gives the curve the fraction of the attack that has passed, so step 30 of 40 reads it at 0.75.
// AttackTime must be above zero.
void slice1::readCurve() { curveValue = curve.evaluate(float(time) / float(data().AttackTime)); }

void slice1::begin() {
    EnemySlash::begin();
    PlayerDirection& pm = *playMove;
    curveValue = 0;
    // Arm, hand and weapon start at one common angle; strike then adds the same step to them and
    // they stay in line.
    const float a = aimDegrees(dirHit) - 90;
    turn(pm.bras_1.get(), a);
    turn(pm.main_1.get(), a);
    turn(rb.get(), a);
}

void slice1::windUp() {
    readCurve();
    PlayerDirection& pm = *playMove;
    // Two bodies are pushed along the aim and two against it with equal strength, so with all four
    // present these pushes cancel out and the fighter leans into the strike without being shoved
    // along.
    const eng::Vec2 push = dirHit * (data().ReculForce * 0.5f);
    for (eng::Rigidbody2D* b : {pm.rb2.get(), pm.tete.get()})
        if (b) b->addForce(push, true);
    for (eng::Rigidbody2D* b : {pm.arme.get(), pm.main_1.get()})
        if (b) b->addForce(-push, true);
    if (pm.arme) pm.arme->addForce(velocityOf(pm.rb.get()) - dirHit * data().ReculForce);
}

// The curve drives both the push and the turn, so a curve value of 0 leaves the weapon with just
// the force taken from the body's velocity.
void slice1::strike() {
    readCurve();
    PlayerDirection& pm = *playMove;
    if (rb) rb->addForce(dirHit * (data().DashForce * curveValue) + velocityOf(pm.rb.get()));
    // Swinging toward the aim: counter-clockwise when aiming left.
    const float step = curveValue * world().time.fixedDeltaTime * rotPower * (dirHit.x < 0 ? 1.0f : -1.0f);
    if (rb) rb->moveRotation(rb->rotation() + step);
    if (pm.main_1) {
        const float hand = pm.main_1->rotation() + step;
        pm.main_1->moveRotation(hand);
        turn(pm.bras_1.get(), hand);
    }
}

// hittobj is copied before finish is called, so the throw further down rests on what the swing had
// touched, whatever finish does to the flag.
void slice1::strikeEnd() {
    PlayerDirection& pm = *playMove;
    // A swing that hit no fighter ends here, before the struck prop is thrown: the prop takes the
    // weapon's velocity as the end left it (halved).
    const bool prop = hittobj;
    if (!hitthings) finish(false);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = false;
    if (prop) {
        hittobj = false;
        if (knockBody && rb) knockBody->setVelocity(rb->velocity());
        eng::log::info(gameObject().path(), ": knocked a loose object");
    }
    realtime = 0;
}

// The three bodies get one velocity and one spin, so the victim flies as a whole and its earlier
// motion is lost. With an aim of (1, 0), knockbackTouch 10, a weapon velocity of (4, -1) and
// factor 2, the result is (18, -2).
void slice1::knockbackFunction(float factor) {
    UnitLife* victim = objectInfo.get();
    PlayerDirection* body = victim ? victim->playDir.get() : nullptr;
    if (!body) return;
    const eng::Vec2 v = dirHit * data().knockbackTouch + velocityOf(rb.get()) * factor;
    const float w = (rb ? rb->angularVelocity() : 0) * factor;
    for (eng::Rigidbody2D* b : {body->rb.get(), body->rb2.get(), body->tete.get()})
        if (b) {
            b->setVelocity(v);
            b->setAngularVelocity(w);
        }
}

// A clash comes first and ends the call. Since it clears Slash, a parried swing then wounds nobody
// until Slash is set again, unlike sliceProj, whose blade still hurts after a parry.
void slice1::resolveContact() {
    if (hitArme) {
        clash(-30);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!Slash || !victim) return;
    eng::log::info(gameObject().path(), ": cut ", victim->gameObject().name);
    // A victim without a playDir is not thrown but still takes the damage and the stun below.
    knockbackFunction(2);
    if (!SlashOne) {
        shake(kShakeTime, kShakePower);
        if (knockBody) hitParticle(victim->col, knockBody->position());
    }
    victim->ApplyDamage(data().Damage);
    strikeSound(1);
    SlashOne = true;
    victim->StunActivate(data().StunTime);
}

// ---- slice2 ----

void slice2::describe(eng::Describe<slice2>& d) {
    d.base<StepAttack>()
        .field("sp", &slice2::sp)
        .field("prepHit", &slice2::prepHit)
        .field("invincible", &slice2::invincible)
        .method("combo", &slice2::combo)
        .method("SliceBody", &slice2::SliceBody)
        .method("PunchSound", &slice2::PunchSound);
}

// While invincible is set the stun is dropped here, so the base never starts its abort and the
// lunge runs on.
void slice2::StunInCombat() {
    if (!invincible) EnemySlash::StunInCombat();
}

void slice2::setHitbox(bool on) {
    // An invincible cut keeps its edge live once it has been drawn, between strikes too.
    if (!on && invincible) return;
    // Switching on goes through whether or not the cut is invincible; it is switching off that can
    // be refused above.
    EnemySlash::setHitbox(on);
}

// The weapon and bras_1 are drawn back while the hand and weapon are held on the aim, so the lunge
// that follows starts in line.
void slice2::windUp() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 back = -dirHit * data().ReculForce;
    for (eng::Rigidbody2D* b : {pm.arme.get(), pm.bras_1.get()})
        if (b) b->addForce(back, true);
    const float a = aimDegrees(dirHit) + 90;
    turn(pm.main_1.get(), a);
    turn(pm.arme.get(), a);
    // The lift.
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get()})
        if (b) b->addForce({0, 30});
}

void slice2::strike() {
    PlayerDirection& pm = *playMove;
    if (pm.arme) pm.arme->addForce(dirHit * data().DashForce + velocityOf(pm.rb.get()));
    // The glide along the aim.
    if (pm.rb2)
        pm.rb2->movePosition(pm.rb2->position() +
                             dirHit * (data().DashForce / 3 * world().time.fixedDeltaTime));
}

void slice2::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // The hit sound waits for the end of the lunge and plays once, however many contacts were
    // resolved on the way. It must be read before hitthings is cleared.
    if (hitthings) strikeSound(1);
    hitthings = false;
    realtime = 0;
}

void slice2::resolveContact() {
    if (hitArme) {
        clash(invincible ? -20.0f : -30.0f);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!Slash || !victim) return;
    eng::log::info(gameObject().path(), ": lunged through ", victim->gameObject().name);
    // -1 keeps throwVictim silent because strikeEnd plays the hit sound; an index here would sound
    // it twice.
    throwVictim(*victim, playMove->arme.get(), -1);
}

// by is the body whose velocity the struck part takes over, scaled by knockbackTouch; null skips
// that push alone. The centre is thrown only while the victim is entier, with a lift of up to 22:
// dirHit.x of -0.5 gives 11 upward.
void slice2::throwVictim(UnitLife& victim, const eng::Rigidbody2D* by, int hitSound) {
    PlayerDirection& pm = *playMove;
    if (knockBody && by) knockBody->setVelocity(by->velocity() * data().knockbackTouch);
    if (victim.entier && victim.centre)
        victim.centre->setVelocity(velocityOf(pm.rb.get()) * data().knockbackCenter +
                                   eng::Vec2{0, std::abs(dirHit.x * 22)});
    if (!SlashOne) {
        shake(kShakeTime, kShakePower);
        if (knockBody) hitParticle(victim.col, knockBody->position());
    }
    victim.ApplyDamage(data().Damage);
    if (hitSound >= 0) strikeSound(hitSound);
    // Set after the test above, so the first victim gets the shake and particles while later ones
    // are still thrown, hurt and stunned.
    SlashOne = true;
    victim.StunActivate(data().StunTime);
}

}  // namespace knockabout
