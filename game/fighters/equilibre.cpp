/*
 * Steers a torso body back to its lean target with a correction speed that each step computes for
 * the next one.
 */
#include "game/fighters/equilibre.h"

#include "engine/core/world.h"

namespace knockabout {

void Equilibre::describe(eng::Describe<Equilibre>& d) {
    d.field("rb2D", &Equilibre::rb2D)
        .field("revSpeed", &Equilibre::revSpeed)
        .field("revSpeedRatio", &Equilibre::revSpeedRatio)
        .field("stun", &Equilibre::stun)
        .field("Adaptation", &Equilibre::Adaptation)
        .field("rot", &Equilibre::rot);
}

void Equilibre::start() {
    if (!rb2D) rb2D = getComponent<eng::Rigidbody2D>();
}

void Equilibre::fixedUpdate() {
    if (!rb2D) return;
    if (stun < 1) rb2D->moveRotation(rb2D->rotation() + revSpeed * world().time.fixedDeltaTime);
    else stun -= 1;
    // With Adaptation 0, a tilt of 20 degrees gives quatZ 0.174 and, at ratio 3000, about -521
    // degrees per second.
    rot = Adaptation + transform().quatZ();
    revSpeed = -rot * revSpeedRatio;
}

}  // namespace knockabout
