/*
 * Leaps along a fixed diagonal, with the legs and then the balance switched off for the flight.
 * begin fixes the direction and draws the launch speed, strike holds that speed for the first
 * steps and then lets forces act, and a ground contact brings the end nearer by moving the
 * counter. Whatever begin and strike switch off, giveBack switches on again.
 */
#include "game/enemies/toxic_pounce.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

void sautToxic::describe(eng::Describe<sautToxic>& d) {
    describeToxic(d);
    d.field("hitbox", &sautToxic::hitbox).field("hl", &sautToxic::hl);
}

sautToxic::sautToxic() = default;

void sautToxic::contactSol(eng::Vec2, eng::Rigidbody2D* body) {
    if (!hitthings) knockBody = body;
    time = data().AttackTime - 1;
    sound(2, 0, 0.1f, 1000);
}

void sautToxic::begin() {
    PlayerDirection& pm = *playMove;
    pm.control = false;
    flight_ = 0;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
    // The launch speed varies by a fifth either way: a DashForce of 10 gives between 8 and 12.
    hl = data().DashForce * world().random.range(0.8f, 1.2f);
    // A fixed diagonal; only the side follows the aim, and a vertical aim leaps left.
    dirHit = {pm.direction.x > 0 ? 0.5f : -0.5f, 0.7f};
    legs(pm, false);
    if (hitbox) hitbox->setLayer(attackLayer());
    sound(0, 0, 0.4f, 1000);
    eng::log::info(gameObject().path(), ": toxic pounce");
}

void sautToxic::setHitbox(bool on) {
    if (hitbox) hitbox->setActive(on);
}

void sautToxic::afterMotion() {
    if (time == data().PrepTime) sound(1, 0, 0.4f, 1000);
}

// The head is pushed back against the leap while the body is driven up and the feet down, which
// stretches the figure before takeoff.
void sautToxic::windUp() {
    PlayerDirection& pm = *playMove;
    if (pm.tete) pm.tete->addForce(dirHit * -data().ReculForce);
    setVelocity(pm.rb.get(), {0, 5});
    setVelocity(pm.rb2.get(), {0, 5});
    setVelocity(pm.Pied1.get(), {0, -5});
    setVelocity(pm.Pied2.get(), {0, -5});
}

void sautToxic::strike() {
    PlayerDirection& pm = *playMove;
    // flight_ counts up to 10 and stops there. Until then the speeds are rewritten at each call,
    // so gravity and the added forces cannot slow the launch.
    if (flight_ < kLaunchSteps) {
        ++flight_;
        balance(pm, false);
        setVelocity(pm.tete.get(), dirHit * hl);
        setVelocity(pm.rb.get(), dirHit * (0.5f * data().DashForce));
    }
    if (pm.tete) pm.tete->addForce({0, -kFall});
    const eng::Vec2 v = velocityOf(pm.rb.get());
    // The hands are pushed against the motion of the body, so they trail behind it.
    if (pm.main_1) pm.main_1->addForce(v * -1.0f);
    if (pm.main_2) pm.main_2->addForce(v * -1.0f);
    // The art points up at angle 0: a speed straight up gives 90 - 90 = 0, and one to the right
    // gives -90.
    const float along = std::atan2(v.y, v.x) * eng::kRad2Deg - 90;
    turn(pm.rb.get(), along);
    turn(pm.rb2.get(), along);
}

void sautToxic::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    balance(pm, true);
    if (hitthings && objectInfo) {
        // The knockback follows the real speed at landing, not the aim, so a faster fall hits
        // harder.
        const eng::Vec2 v = velocityOf(pm.rb2.get());
        land(*objectInfo, v * p.knockbackCenter, v * p.knockbackTouch);
        sound(3, 0, 1, 1000);
    }
    hittobj = false;
}

void sautToxic::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    useLimits(pm.mainH_1.get(), true);
    pm.control = false;
    // A flight cut short never reaches strikeEnd, so the balance is restored here as well.
    balance(pm, true);
    legs(pm, true);
    realtime = 0;
    flight_ = 0;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
}

}  // namespace knockabout
