/*
 * Drives a hop by writing speeds during the wind-up and adding forces during the strike, so the
 * dive bends the speed the jump left behind. The sideways aim is reduced once in begin, and the
 * jump, the dive and the knockback all use that reduced value.
 */
#include "game/enemies/toxic_jump.h"

#include "engine/core/log.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

void ToxicJump::describe(eng::Describe<ToxicJump>& d) { describeToxic(d); }

ToxicJump::ToxicJump() { rules.ownHitbox = true; }

void ToxicJump::begin() {
    recovered_ = false;
    dirHit.x /= 3;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
    eng::log::info(gameObject().path(), ": toxic hop");
}

void ToxicJump::windUp() {
    PlayerDirection& pm = *playMove;
    const float d = data().DashForce;
    // Steps up to 9 press the body down; from step 10 the same force throws it up. The second body
    // gets 0.9 of the vertical speed of the head.
    if (time <= kCrouchSteps) {
        setVelocity(pm.tete.get(), {0, -d});
        setVelocity(pm.rb2.get(), {0, -0.9f * d});
    } else {
        setVelocity(pm.tete.get(), {d * dirHit.x, d});
        setVelocity(pm.rb2.get(), {d * dirHit.x, 0.9f * d});
    }
}

void ToxicJump::strike() {
    PlayerDirection& pm = *playMove;
    const float r = data().ReculForce;
    if (pm.tete) pm.tete->addForce({r * dirHit.x, -r});
    if (pm.rb) pm.rb->addForce({r * dirHit.x, -1.1f * r});
}

void ToxicJump::afterMotion() {
    if (time == data().HitboxTime) sound(0, 0, 0.8f, 1000);
}

void ToxicJump::strikeEnd() {
    const Punch& p = data();
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
    // The aim still has its x cut to a third, so 0.9 counts as 0.3 and the knockback is mostly
    // vertical.
    if (hitthings && objectInfo) land(*objectInfo, dirHit * p.knockbackCenter, dirHit * p.knockbackTouch);
    hittobj = false;
    realtime = 0;
}

void ToxicJump::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    useLimits(pm.mainH_1.get(), true);
    if (byStun && pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // Control is cleared only if the recovery was reached; recovered_ stays false when the move is
    // cut before it.
    if (recovered_) pm.control = false;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
}

}  // namespace knockabout
