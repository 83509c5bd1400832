/*
 * Launches the head along the aim and lets the limp body follow, then either stands the body up or
 * leaves it as a ragdoll. The button sets a shared `Press` flag, and `afterMotion` copies that
 * flag into `ragdoll`, which `holds` reports to the base class. The `StepAttack` hooks do the
 * rest: `begin` measures the run-up and limps the body, `windUp` drives the head, `strike` aligns
 * the body, and `strikeEnd`, `recovering` and `giveBack` undo it by stages. Feet scripts switched
 * off at the start come back only in `giveBack`, and only when no stun ended the dash.
 */
#include "game/combat/dash_player.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace limp_dash {

float runUpAngle(const PlayerDirection& pm) {
    const eng::Vec2 v = pm.rb2 ? pm.rb2->velocity() : eng::Vec2{};
    const eng::Vec2 d = pm.direction;
    const float m = v.magnitude() * d.magnitude();
    // A standing torso or a centred stick has no angle; 0 makes callers treat it as a dash along
    // the run.
    if (m < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float c = std::clamp(eng::Vec2::dot(v, d) / m, -1.0f, 1.0f);
    return std::acos(c) * eng::kRad2Deg;
}

void goLimp(PlayerDirection& pm) {
    balance(pm, false);
    setFeet(pm, false);
    if (pm.state == 1) {
        pm.ChangeState = true;
        pm.state = 0;
        pm.debout();
    }
}

void feetTogether(PlayerDirection& pm, float angle) {
    if (!pm.Pied1 || !pm.Pied2) return;
    eng::Rigidbody2D* a = pm.Pied1.get();
    eng::Rigidbody2D* b = pm.Pied2.get();
    const bool apart = std::fabs(a->position().x - b->position().x) > 0.8f;
    eng::Rigidbody2D* left = a->position().x < b->position().x ? a : b;
    eng::Rigidbody2D* right = left == a ? b : a;
    if (a->position().x == b->position().x) right = a;
    // Left and right go by x, not by field. With feet at 0 and 1 and an angle of 30 the left foot
    // is put on the right one; at 0 and 0.5 they are not apart, so the right foot moves.
    eng::Rigidbody2D* moved = angle < 90 && apart ? left : right;
    eng::Rigidbody2D* onto = moved == a ? b : a;
    moved->setPose(onto->position(), onto->rotation());
}

void setFeet(PlayerDirection& pm, bool on) {
    for (Pied* p : {pm.piedScript1.get(), pm.piedScript2.get()})
        if (p) p->setEnabled(on);
}

void standUp(PlayerDirection& pm) {
    balance(pm, true);
    setFeet(pm, true);
    legs(pm, true);
}

}  // namespace limp_dash

void dashPlayer::describe(eng::Describe<dashPlayer>& d) {
    d.base<StepAttack>()
        .field("combatcont", &dashPlayer::combatcont)
        .field("angle", &dashPlayer::angle)
        .field("dashPowerAdd", &dashPlayer::dashPowerAdd)
        .field("test1", &dashPlayer::test1)
        .field("Hitbox", &dashPlayer::Hitbox)
        .field("ragdoll", &dashPlayer::ragdoll)
        .field("end", &dashPlayer::end)
        .method("onPress", &dashPlayer::onPress)
        .method("onRelease", &dashPlayer::onRelease);
}

dashPlayer::dashPlayer() {
    rules.recoverAfterMiss = true;
    // A stun found in the step where the dash or its recovery ends leaves the body limp.
    rules.stunBeforeEnd = true;
    rules.endHands = HandBack::Both;
    rules.stunHands = HandBack::Both;
}

void dashPlayer::onPress() {
    if (!playMove || !combatcont) return;
    if (playMove->direction.sqrMagnitude() == 0) return;
    // Set even while a dash is running, so that a button pressed again in mid-dash keeps the body
    // limp afterwards.
    combatcont->Press = true;
    if (!enabled() && !playMove->Combat && !ownerStunned()) setEnabled(true);
}

void dashPlayer::onRelease() {
    if (combatcont) combatcont->Press = false;
}

void dashPlayer::setHitboxes(bool on) {
    showAll(Hitbox, on);
}

void dashPlayer::begin() {
    PlayerDirection& pm = *playMove;
    pm.TO_REMOVE = 0;
    ragdoll = true;
    end = false;
    realtime = 0;
    setHitboxes(true);
    angle = limp_dash::runUpAngle(pm);
    // A run within 60 degrees of the aim adds its squared speed over 50: at speed 10 the dash
    // gains 2.
    dashPowerAdd = angle < 60 && pm.rb2 ? pm.rb2->velocity().sqrMagnitude() / 50 : 0;
    pm.Dash = true;
    setVelocity({pm.tete.get(), pm.rb.get()}, {0, 0});
    limp_dash::goLimp(pm);
    limp_dash::feetTogether(pm, angle);
}

void dashPlayer::windUp() {
    PlayerDirection& pm = *playMove;
    if (!pm.tete) return;
    const float s = (data().DashForce + dashPowerAdd) * test1;
    // Without control only a downward aim drives the head, at half speed; a level or upward one
    // leaves its velocity alone. With DashForce 20, a bonus of 2 and test1 at 1, that is 22 or 11.
    if (pm.control || (combatcont && combatcont->Control))
        pm.tete->setVelocity(dirHit * s);
    else if (dirHit.y < 0)
        pm.tete->setVelocity(dirHit * (0.5f * s));
}

void dashPlayer::strike() {
    PlayerDirection& pm = *playMove;
    // The 90 degrees taken off lay each body's up axis along the dash: an aim to the right gives
    // -90.
    const float a = std::atan2(dirHit.y, dirHit.x) * eng::kRad2Deg - 90;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get(), pm.main_1.get(), pm.main_2.get(),
                                pm.bras_1.get(), pm.bras_2.get()})
        if (b) b->moveRotation(a);
}

void dashPlayer::afterMotion() { ragdoll = combatcont && combatcont->Press; }

void dashPlayer::strikeEnd() {
    PlayerDirection& pm = *playMove;
    pm.Combat = pm.Dash = pm.control = false;
    // Only balance and legs return here for a body that is not held; its feet stay off until
    // `giveBack`.
    if (ragdoll) {
        legs(pm, false);
        pm.stunBras = 5000;
    } else {
        balance(pm, true);
        legs(pm, true);
    }
}

void dashPlayer::recovering() {
    if (timeRecovery > 1) return;
    // Over: the body stays limp, walking locked, until the button is let go.
    PlayerDirection& pm = *playMove;
    end = true;
    // Replaces the 5000 that `strikeEnd` sets for a held body.
    pm.stunBras = 50;
    legs(pm, false);
    setHitboxes(false);
}

void dashPlayer::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.TO_REMOVE = -8;
    pm.Combat = pm.Dash = pm.control = false;
    pm.controlBras = pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    setHitboxes(false);
    if (!byStun) {
        limp_dash::standUp(pm);
        return;
    }
    // Left limp for the stun.
    end = true;
    pm.stunBras = 50;
    // Sheds about a tenth of the speed, 11 becoming 10, so the limp body keeps most of its motion.
    for (eng::Rigidbody2D* b : {pm.tete.get(), pm.jambe_1R.get(), pm.jambe_2R.get(), pm.rb.get(), pm.rb2.get()})
        if (b) b->setVelocity(b->velocity() / 1.1f);
    legs(pm, false);
    limp_dash::setFeet(pm, false);
    balance(pm, false);
}

}  // namespace knockabout
