/*
 * Runs the brain boss's shield and its thrown thought as hooks called by their base attacks. The
 * shield goes up at the burst, is moved back onto the torso while the burst lasts, and goes down
 * on an abort. The ray fixes its aim and picks a thought at the start, shows it at the head, then
 * launches it once, tracked by `launched_`. `select` stays unchanged until the next start, so
 * `held()` still finds the thought after it has been thrown.
 */
#include "game/enemies/boss_brain.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/abilities/bomb.h"
#include "game/combat/combat_fx.h"
#include "game/enemies/enemy_attack.h"
#include "game/fighters/blows.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

// ---- shield ----

void BrainShield::describe(eng::Describe<BrainShield>& d) {
    d.base<RiseBurst>().field("punch", &BrainShield::punch).method("PowerSound", &BrainShield::PowerSound);
}

void BrainShield::PowerSound() {
    if (punch.empty() || !soundEffectsOn(source.get())) return;
    const auto& clip = punch[size_t(world().random.range(0, int(punch.size())))];
    if (clip) playClip(world(), source.get(), *clip, 1);
}

void BrainShield::follow() {
    if (playMove->rb) placeAt(Explosion.get(), playMove->rb->position());
}

void BrainShield::onBurst() {
    // A shield left up by the last use is raised anew, with its lifetime from the start.
    restart(Explosion.get());
    follow();
}

void BrainShield::bursting() { follow(); }

void BrainShield::aborted() {
    if (Explosion) Explosion->setActive(false);
}

// ---- ray ----

void BrainRay::describe(eng::Describe<BrainRay>& d) {
    d.base<StepAttack>()
        .field("elecBall", &BrainRay::elecBall)
        .field("bras1rot", &BrainRay::bras1rot)
        .field("bras2rot", &BrainRay::bras2rot)
        .field("main1rot", &BrainRay::main1rot)
        .field("main2rot", &BrainRay::main2rot)
        .field("select", &BrainRay::select)
        .method("PunchSound", &BrainRay::PunchSound);
}

BrainRay::BrainRay() {
    rules.endHands = rules.stunHands = HandBack::Both;
}

void BrainRay::init() {
    // The pool has to be filled first, because the loop below sets the sender on its entries.
    buildPool(world(), elecBall);
    // Every thought is this boss's: it spares its sender and helps its side.
    for (const auto& b : elecBall)
        if (b)
            if (auto* t = b->getComponent<thought>()) t->sender = ownerLife();
}

void BrainRay::onDestroy() { destroyPool(world(), elecBall); }

eng::Rigidbody2D* BrainRay::held() const {
    if (elecBall.empty()) return nullptr;
    // `select` can also be set from data, so the modulo keeps an out-of-range value inside the
    // pool.
    return elecBall[size_t(select) % elecBall.size()].get();
}

// `canStart()` refuses an empty pool, which keeps the modulo below from dividing by zero. With two
// thoughts `select` runs 0, 1, 0.
void BrainRay::begin() {
    PlayerDirection& pm = *playMove;
    // Not normalised: a short aim throws slowly.
    dirHit = pm.direction;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(false);
    // Taken in turn; the first use takes the second thought.
    select = (select + 1) % int(elecBall.size());
    launched_ = false;
    playRandomSound(0, 0, 0, 0.3f, 1000);
}

void BrainRay::hitboxOn() {
    eng::Rigidbody2D* t = held();
    if (t && playMove->tete) {
        restart(&t->gameObject());
        recordLauncher(t->gameObject());
        t->setPose(playMove->tete->position(), t->rotation());
        t->setVelocity({0, 0});
    }
    playRandomSound(1, 1, 0, 1, 1000);
}

void BrainRay::launch() {
    // Set before the checks, so a missing or inactive thought counts as launched and `strike()`
    // doesn't try again at each step.
    launched_ = true;
    eng::Rigidbody2D* t = held();
    if (!t || !t->gameObject().activeSelf()) return;
    if (playMove->tete) t->setPose(playMove->tete->position(), t->rotation());
    // The aim's length scales the speed: an aim of (0.5, 0) with a `knockbackCenter` of 20 gives
    // (10, 0).
    t->setVelocity(dirHit * data().knockbackCenter);
}

void BrainRay::windUp() {
    PlayerDirection& pm = *playMove;
    if (!pm.Combat) return;
    if (pm.rb) pm.rb->setVelocity({0, -5});
    turn(pm.bras_1.get(), bras1rot);
    turn(pm.bras_2.get(), bras2rot);
    turn(pm.main_1.get(), main1rot);
    turn(pm.main_2.get(), main2rot);
    // The last wind-up step throws; before it, the thought stays at the head.
    if (time + 1 >= data().PrepTime) {
        // With a `PrepTime` of 30 this is reached when `time` is 29.
        launch();
    } else if (eng::Rigidbody2D* t = held(); t && t->gameObject().activeSelf() && pm.tete) {
        t->movePosition(pm.tete->position());
    }
}

void BrainRay::strike() {
    // Catches the case where `windUp()` returned early because `Combat` was off and so never
    // launched.
    if (!launched_) launch();
    // The recoil is rewritten at each strike step until recovery starts counting; after that the
    // torso moves freely.
    if (timeRecovery == 0 && playMove->rb) playMove->rb->setVelocity(dirHit * -data().ReculForce);
}

void BrainRay::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    armsBack(pm);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (!byStun) return;
    // Only a stun takes the thought away, even one already in flight; after a normal end it flies
    // on.
    if (eng::Rigidbody2D* t = held()) t->gameObject().setActive(false);
    eng::log::info(gameObject().path(), ": thought dropped (stunned)");
}

}  // namespace knockabout
