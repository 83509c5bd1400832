/*
 * Carries out a flying kick in which the feet themselves are the weapon: they move to the attack
 * layer at the start, are driven along the aim, and land their blow when the flight ends. `begin`
 * takes the run-up's angle and bonus, `strike` spends them step by step with a fading drive, and
 * `strikeEnd` calls `coupEnnemy` if a fighter was touched. The feet return to the body's layer on
 * a hit, on an abort, or through the delayed `stop`, whichever comes first.
 */
#include "game/enemies/kicks.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/shapes.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

using enemy::kShakePower;
using enemy::kShakeTime;

namespace {
// A kicker without ability slots is left stunned this long after every kick.
constexpr float kSelfStun = 3;
}  // namespace

void Hit_one::describe(eng::Describe<Hit_one>& d) {
    d.base<EnemyMove>()
        .field("realTime", &Hit_one::realTime)
        .field("angle", &Hit_one::angle)
        .field("body", &Hit_one::body)
        .field("body2", &Hit_one::body2)
        .field("dashPowerAdd", &Hit_one::dashPowerAdd)
        .field("punch", &Hit_one::punch)
        .field("partTrail", &Hit_one::partTrail)
        .field("hitbox", &Hit_one::hitbox)
        .field("autoKnockback", &Hit_one::autoKnockback)
        .field("ration", &Hit_one::ration)
        .field("test1", &Hit_one::test1)
        .field("test2", &Hit_one::test2)
        .field("test3", &Hit_one::test3)
        .field("test4", &Hit_one::test4)
        .method("stop", &Hit_one::stop)
        .method("PunchSound", &Hit_one::PunchSound)
        .method("coupEnnemy", &Hit_one::coupEnnemy)
        .method("combo", &Hit_one::combo);
}

Hit_one::Hit_one() {
    rules.ownHitbox = true;        // the feet are the hit box, from the first step
    rules.recoverAfterHit = false;  // the flight's end is the kick's end
    rules.endHands = rules.stunHands = HandBack::Both;
}

// Only trails whose object is still inactive are tinted with the owner's colour and switched on;
// one already active keeps its own colour.
void Hit_one::init() {
    UnitLife* life = ownerLife();
    for (auto& t : partTrail)
        if (t && !t->gameObject().activeSelf()) {
            if (life) t->startColor = {life->col.r, life->col.g, life->col.b, 0.3f};
            t->gameObject().setActive(true);
        }
}

// Rounded up to a whole step: `test4` 0.5 with an `AttackTime` of 45 gives 22.5, so 23.
int Hit_one::endStep() const { return int(std::ceil(test4 * float(data().AttackTime))); }

void Hit_one::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& b) {
    // Any fighter's body counts; a body that belongs to nobody does not.
    touchEndsWindUp(unit, b);
}

void Hit_one::tintFeet(eng::Color c) { enemy::tintFeet(*playMove, c); }

void Hit_one::feetOnLayer(bool attacking) {
    PlayerDirection& pm = *playMove;
    // Back to the layer the torso is on now: a converted fighter's body, or a corpse's.
    const int rest = pm.rb ? pm.rb->gameObject().layer() : 10;
    for (eng::Rigidbody2D* f : {body.get(), body2.get()})
        if (f) f->gameObject().setLayer(attacking ? attackLayer() : rest);
    for (auto& h : hitbox)
        if (h) {
            // The extra boxes keep the attack layer even at rest; switching them off is what
            // disarms them.
            h->setLayer(attackLayer());
            h->setActive(attacking);
        }
}

void Hit_one::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // A kick begun before the last one's stop came must keep its feet on the attack layer.
    cancelInvoke("stop");
    // The same product as in `endStep`, but turned into seconds: 0.5 times 45 over 15 is 1.5 s.
    // The feet's return thus runs on a timer, apart from the step count that ends the flight.
    const float delay = test4 * float(p.AttackTime) / 15;
    eng::log::info(gameObject().path(), ": feet back in ", delay, " s");
    invoke("stop", delay);
    realTime = 0;
    tintFeet({0, 0, 0, 1});

    const enemy::RunUp r = enemy::kickOff(pm, partTrail);
    angle = r.angle;
    dashPowerAdd = r.bonus;
    ration = 1;
    // The feet must be known before `feetOnLayer`, which works on these two references.
    body = pm.Pied1;
    body2 = pm.Pied2;
    feetOnLayer(true);
    hitthings = hittobj = hitArme = false;

    enemy::joinFeet(pm, angle);
}

void Hit_one::windUp() {
    PlayerDirection& pm = *playMove;
    enemy::crouchBack(pm, dirHit * (data().ReculForce * world().time.fixedDeltaTime));
}

void Hit_one::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    const float f = p.DashForce + dashPowerAdd;
    const float dt = world().time.fixedDeltaTime;
    setVelocity(pm.tete.get(), dirHit * f);
    // A third of the current aim is mixed in, so the kicker can still bend the flight. With `f`
    // 30, a step of 0.02 s, `ration` 0.9 and both directions at (1, 0), the feet move 0.72 before
    // `test1` and `test2` scale it.
    const eng::Vec2 drive = (dirHit + pm.direction / 3) * (f * dt * ration);
    if (body) body->movePosition(body->position() + drive * test1);
    if (body2) body2->movePosition(body2->position() + drive * test2);
    // The arms are pushed backwards with half the dash force; the run-up bonus is left out.
    const eng::Vec2 back = dirHit * (p.DashForce * -0.5f * test3);
    for (eng::Rigidbody2D* b : {pm.main_1.get(), pm.main_2.get(), pm.bras_1.get(), pm.bras_2.get()})
        if (b) b->addForce(back);
}

void Hit_one::afterMotion() {
    ++realTime;
    // Weakens the feet's drive a little each time: from 1 at the start, thirty calls leave 0.7.
    ration -= 0.01f;
}

void Hit_one::PunchSound() {
    if (punch.empty() || !source) return;
    // The upper bound is the clip count, so the draw has to exclude it to stay a valid index.
    const auto& c = punch[size_t(world().random.range(0, int(punch.size())))];
    if (c) source->playOneShot(*c, 1);
}

void Hit_one::coupEnnemy() {
    UnitLife* victim = objectInfo.get();
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    PunchSound();
    if (victim && knockBody) hitParticle(victim->col, knockBody->position());
    // The kicker's rebound depends on the angle of the kick. A level kick (1, 0) gives a height of
    // 1 and bounces up and onward as (0.5, 1); one straight down (0, -1) gives 1.5 and bounces
    // straight up.
    const float h = std::abs(dirHit.x) - dirHit.y * (1.5f - std::abs(dirHit.x));
    const eng::Vec2 bounce = eng::Vec2{0.5f * dirHit.x, h} * autoKnockback;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get(),
                                pm.Pied1.get(), pm.Pied2.get()})
        setVelocity(b, bounce);
    // `strikeEnd` calls this only with a victim, but the method is also registered by name, so the
    // check stays.
    if (victim) {
        if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
    }
    shake(kShakeTime, kShakePower);
}

void Hit_one::strikeEnd() {
    // A kicker stunned in the step its flight ends aborts before the blow lands.
    if (ownerStunned()) {
        StunInCombat();
        return;
    }
    PlayerDirection& pm = *playMove;
    pm.Dash = false;
    pm.control = false;
    balance(pm, true);
    if (hitthings && objectInfo) {
        // The feet leave the attack layer before the blow, so a kick that hit cannot touch again.
        // After a miss they stay armed until `stop` fires.
        feetOnLayer(false);
        coupEnnemy();
    }
    hitthings = false;
    if (pm.numAbilities <= 0) {
        if (UnitLife* self = ownerLife()) self->StunActivate(kSelfStun);
        for (eng::Rigidbody2D* b : {pm.tete.get(), pm.bras_1.get(), pm.bras_2.get(), pm.main_1.get(),
                                    pm.main_2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
            setVelocity(b, {});
    }
}

// A normal end leaves the feet's layer to the pending `stop`; an abort takes it back at once. That
// timer is not cancelled here, so `stop` still runs later and restores the tint.
void Hit_one::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.Dash = false;
    pm.control = false;
    balance(pm, true);
    realTime = 0;
    hitthings = false;
    if (byStun) {
        for (auto& t : partTrail)
            if (t) t->stop();
        feetOnLayer(false);
    }
}

// Runs from the timer set in `begin`, by which time the body may be gone, hence the check.
void Hit_one::stop() {
    if (!playMove) return;
    tintFeet({1, 0, 0, 1});
    feetOnLayer(false);
}

}  // namespace knockabout
