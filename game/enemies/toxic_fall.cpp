/*
 * Rises, slams down and throws two projectiles sideways on landing. The pool is built from copies
 * of the first projectile of the volley attack, so this move depends on otherAb being linked and
 * filled. Contacts only record what was met and move the step counter; strikeEnd then reads those
 * records to throw the burst, pick the sounds and knock back a fighter. The flags must be cleared
 * between two falls, which begin and giveBack both do.
 */
#include "game/enemies/toxic_fall.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

void ToxicFallBoss::describe(eng::Describe<ToxicFallBoss>& d) {
    describeToxic(d);
    d.field("hitSol", &ToxicFallBoss::hitSol).field("Shots", &ToxicFallBoss::Shots).field("otherAb", &ToxicFallBoss::otherAb);
}

ToxicFallBoss::ToxicFallBoss() {
    rules.takesArm2 = false;
}

// Without a model the pool is emptied, so burst loops over nothing and the slam still works.
// Otherwise each entry is replaced by an inactive copy of the model, and a short list is first
// grown to 2.
void ToxicFallBoss::init() {
    eng::Rigidbody2D* model = otherAb && !otherAb->Shots.empty() ? otherAb->Shots[0].get() : nullptr;
    if (!model) {
        eng::log::error(gameObject().path(), ": ToxicFallBoss.otherAb has no projectile to copy: no landing burst");
        Shots.clear();
        return;
    }
    if (Shots.size() < 2) {
        eng::log::error(gameObject().path(), ": ToxicFallBoss.Shots needs 2 entries, has ", Shots.size());
        Shots.resize(2);
    }
    for (auto& s : Shots) {
        eng::GameObject* copy = world().instantiate(model->gameObject(), model->position(), 0, nullptr);
        if (copy) copy->setActive(false);
        s = copy ? copy->getComponent<eng::Rigidbody2D>() : nullptr;
    }
}

void ToxicFallBoss::onDestroy() { destroyPool(world(), Shots); }

// The counter goes to one step before AttackTime, cutting the fall short: with AttackTime 40 it
// becomes 39. An object never replaces the body of a fighter already hit.
void ToxicFallBoss::contactObject(eng::Rigidbody2D& body) {
    if (!hitthings) knockBody = &body;
    hittobj = true;
    time = data().AttackTime - 1;
}

void ToxicFallBoss::contactSol(eng::Vec2, eng::Rigidbody2D* body) {
    // The fighter's body stays the one a landing on a fighter knocks back.
    if (!hitthings) knockBody = body;
    hitSol = true;
    time = data().AttackTime - 1;
}

void ToxicFallBoss::begin() {
    keepBody();  // the leap takes neither the hands nor the balance
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
    hitthings = hittobj = hitSol = false;
    fighterBody_ = nullptr;
    sound(0, 0, 1, 1000);
    eng::log::info(gameObject().path(), ": toxic leap");
}

void ToxicFallBoss::setHitbox(bool on) {
    if (hitBox) hitBox->gameObject().setActive(on);
}

// The speed is set and not added, so repeated calls do not build it up. Only half the sideways aim
// is used: 0.8 gives 0.4, whatever ReculForce is.
void ToxicFallBoss::windUp() {
    setVelocity(playMove->tete.get(), {0.5f * dirHit.x, data().ReculForce});
}

// DashForce is used with its own sign, so the body goes down only when the data holds a negative
// value.
void ToxicFallBoss::strike() {
    setVelocity(playMove->rb.get(), {0.5f * dirHit.x, data().DashForce});
}

void ToxicFallBoss::afterMotion() {
    if (time == data().PrepTime) sound(1, 0, 1, 1000);
}

// With PowerCheck 10, entry 0 is pushed by (20, 5) and entry 1 by (-20, 5). Further entries would
// be launched without a push.
void ToxicFallBoss::burst() {
    PlayerDirection& pm = *playMove;
    if (!pm.tete) return;
    const float p = data().PowerCheck;
    const int layer = enemy::launchLayer(pm, attackLayer());
    for (size_t i = 0; i < Shots.size(); ++i) {
        eng::Rigidbody2D* s = Shots[i].get();
        if (!s) continue;
        // A projectile still in flight is taken back, its old speed gone.
        s->gameObject().setActive(false);
        launchEntry(*s, layer, pm.tete->position(), 0);
        s->setVelocity({0, 0});
        if (i == 0) s->addForce({2 * p, 0.5f * p}, true);
        if (i == 1) s->addForce({-2 * p, 0.5f * p}, true);
    }
}

// The burst leaves whether or not a fighter was hit. A hit fighter gets one knockback straight up
// and one along the aim.
void ToxicFallBoss::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    burst();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (hitSol) sound(2, 0, 0.5f, 1000);
    if (hitthings && objectInfo) {
        land(*objectInfo, {0, p.knockbackCenter}, dirHit * p.knockbackTouch);
        sound(3, 0, 1, 1000);
    }
    hittobj = false;
    realtime = 0;
}

void ToxicFallBoss::giveBack(bool) {
    playMove->Combat = false;
    hitSol = false;
    hitthings = hittobj = false;
    fighterBody_ = nullptr;
}

}  // namespace knockabout
