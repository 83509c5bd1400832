/*
 * Swings one leg back and forth and trades phases with the other leg, so that the two alternate.
 * Each step turns the leg with the speed and direction left by the step before, then derives new
 * ones from the horizontal input in PlayerDirection. Hinge limits bound the stride and decide
 * which way the foot may bend. The legs read each other's angle and state through hn, and a leg
 * may write its partner's state when both are in the same phase.
 */
#include "game/fighters/jambe.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

void Jambe::describe(eng::Describe<Jambe>& d) {
    d.field("jambe1", &Jambe::jambe1)
        .field("jambe2", &Jambe::jambe2)
        .field("rb", &Jambe::rb)
        .field("hn", &Jambe::hn)
        .field("anglejambe", &Jambe::anglejambe)
        .field("direction", &Jambe::direction)
        .field("state", &Jambe::state)
        .field("time", &Jambe::time)
        .field("BrasMove", &Jambe::BrasMove)
        .field("revSpeed", &Jambe::revSpeed)
        .field("droitier", &Jambe::droitier)
        .field("LimitFixedAngle", &Jambe::LimitFixedAngle)
        .field("pied", &Jambe::pied)
        .field("Hingepied", &Jambe::Hingepied)
        .field("limitpied", &Jambe::limitpied)
        .field("hinge", &Jambe::hinge)
        .field("limitJambe", &Jambe::limitJambe)
        .field("jambeEcartLimit", &Jambe::jambeEcartLimit)
        .field("jambeEcart", &Jambe::jambeEcart)
        .field("playerdir", &Jambe::playerdir)
        .field("ecartJambeStop", &Jambe::ecartJambeStop)
        .field("speedJambe", &Jambe::speedJambe)
        .field("multJambeEcart", &Jambe::multJambeEcart)
        .field("multSpeedJambe", &Jambe::multSpeedJambe)
        .field("multRatioJambe", &Jambe::multRatioJambe);
}

void Jambe::start() {
    if (jambe2) hn = jambe2->getComponent<Jambe>();
    jambeEcartLimit = 50;
    if (!rb) rb = getComponent<eng::Rigidbody2D>();
    if (pied) Hingepied = pied->getComponent<eng::HingeJoint2D>();
    if (Hingepied) limitpied = Hingepied->limits();
    hinge = getComponent<eng::HingeJoint2D>();
    if (hinge) {
        limitJambe = hinge->limits();
        jambe1 = hinge->motor();
    }
}

void Jambe::fixedUpdate() {
    if (!BrasMove || !rb || !hinge) return;
    const float dt = world().time.fixedDeltaTime;
    const float dx = BrasMove->direction.x;
    const float ratio = BrasMove->RatioJambe == 0 ? 1.0f : BrasMove->RatioJambe;

    playerdir = std::abs(dx) / ratio;
    anglejambe = hinge->jointAngle();
    rb->moveRotation(rb->rotation() + revSpeed * direction * dt);

    jambeEcartLimit = playerdir * multJambeEcart;
    // A parabola over the input: with the default factors 0.5 gives 525 degrees per second and 1
    // gives the peak of 700. Beyond 1 the speed falls again and reaches 0 at 2.
    revSpeed = playerdir * multRatioJambe - playerdir * playerdir * multSpeedJambe;
    // Without control the legs swing at full speed and stride whatever the input, replacing the
    // values just computed.
    if (!BrasMove->control) {
        revSpeed = 700;
        jambeEcartLimit = 50;
        LimitFixedAngle = 90;
    }

    // The foot may bend to one side, chosen by the heading. A small input that is not exactly 0
    // enters neither this branch nor the standing one, so the hinges keep their last limits.
    if (dx > 0.1f || dx < -0.1f) {
        limitpied = dx > 0.1f ? eng::JointLimits{0, LimitFixedAngle} : eng::JointLimits{-LimitFixedAngle, 0};
        if (Hingepied) Hingepied->setLimits(limitpied);
        limitJambe = {-jambeEcartLimit, jambeEcartLimit};
        hinge->setLimits(limitJambe);
    }
    // Standing: the legs close to a narrow stance, and the foot's range follows the leg's phase,
    // so legs in opposite phases bend their feet opposite ways. revSpeed is 0 here while in
    // control, so this turn is what presses the leg against its limit.
    if (dx == 0) {
        limitJambe = {-ecartJambeStop, ecartJambeStop};
        hinge->setLimits(limitJambe);
        limitpied = state == 1 ? eng::JointLimits{-40, 0} : eng::JointLimits{0, 40};
        if (Hingepied) Hingepied->setLimits(limitpied);
        rb->moveRotation(rb->rotation() + direction * 700 * dt * speedJambe);
    }

    if (state == 2 || state == 1) {
        direction = state == 2 ? 1.0f : -1.0f;
        ++time;
    }

    const float angleNow = hinge->jointAngle();
    // The partner may still be about to change phase itself, so equal phases are tolerated for the
    // first steps after a swap.
    if (time >= 3 && hn && hn->state == state) {
        // Both legs ended up in the same phase: the one ahead keeps it, the other takes the opposite.
        if (state == 2) {
            if (angleNow < anglejambe) {
                state = 1;
                hn->state = 2;
            } else {
                hn->state = 1;
            }
        } else {
            if (angleNow > anglejambe) {
                state = 2;
                hn->state = 1;
            } else {
                hn->state = 2;
            }
        }
    }
    // A swap needs both legs past jambeEcart on opposite sides: at 45, this leg in state 2 at -46
    // with the other at 47 goes to state 1. The leg changes its own state, and the mirrored test
    // switches its partner. PlayerDirection rewrites jambeEcart each step in proportion to the
    // input, as jambeEcartLimit is here, so its multjambeEcart has to stay below multJambeEcart or
    // the hinge stops the leg before the swap.
    if (std::abs(dx) > 0.1f && hn) {
        if (state == 2 && angleNow < -jambeEcart && hn->anglejambe > jambeEcart) {
            state = 1;
            time = 0;
        } else if (state == 1 && angleNow > jambeEcart && hn->anglejambe < -jambeEcart) {
            state = 2;
            time = 0;
        }
    }
}

}  // namespace knockabout
