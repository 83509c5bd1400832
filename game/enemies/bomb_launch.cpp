/*
 * Throws a pooled body in stages linked by elecBallChoose: hitboxOn launches a free entry and
 * stores it there, afterMotion places it at the first hand, and strike gives it its speed. The
 * direction is drawn once in begin, so the arm and the body follow the same line. The pool is
 * built in init and destroyed with the attack.
 */
#include "game/enemies/bomb_launch.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
constexpr float kMaxLift = 1.5f;  // the random upward part added to the aim
const eng::Vec2 kHandWindUp{-10, 20};
const eng::Vec2 kTorsoWindUp{0, -5};
}  // namespace

void bombLaunch::describe(eng::Describe<bombLaunch>& d) {
    d.base<StepAttack>().field("elecBall", &bombLaunch::elecBall).field("elecBallChoose", &bombLaunch::elecBallChoose);
}

bombLaunch::bombLaunch() { rules.endHands = rules.stunHands = HandBack::Both; }

void bombLaunch::init() {
    // The player never throws with it.
    const UnitLife* life = ownerLife();
    if (life && life->Joueur) return;
    buildPool(world(), elecBall);
}

void bombLaunch::onDestroy() { destroyPool(world(), elecBall); }

bool bombLaunch::canStart() const { return !elecBall.empty(); }

void bombLaunch::begin() {
    eng::log::info(gameObject().path(), ": bomb throw");
    PlayerDirection& pm = *playMove;
    pm.controlBras = pm.controlBras2 = false;
    // Normalised after the lift is added, so the lift changes the angle but not the strength of
    // the throw. Aiming along (1, 0) with the full lift of 1.5 gives about (0.55, 0.83), or 56
    // degrees upward.
    dirHit = (pm.direction + eng::Vec2{0, world().random.range(0.0f, kMaxLift)}).normalized();
}

void bombLaunch::hitboxOn() {
    PlayerDirection& pm = *playMove;
    const int i = freeEntry(elecBall);
    // With every body in flight the last one thrown is taken again.
    if (i < 0 || !pm.bras_1 || !pm.main_1) return;
    const int hand = pm.main_1->gameObject().layer();
    // The body's layer follows from the thrower's hand: a hand on layer 8 puts it on layer 10.
    launchEntry(*elecBall[size_t(i)], hand + 2, pm.bras_1->position(), pm.main_1->rotation());
    elecBallChoose = elecBall[size_t(i)];
}

void bombLaunch::windUp() {
    PlayerDirection& pm = *playMove;
    if (pm.main_1) pm.main_1->setVelocity(kHandWindUp);
    if (pm.rb) pm.rb->setVelocity(kTorsoWindUp);
}

void bombLaunch::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (time == p.PrepTime) playRandomSound(0, 0);
    if (pm.main_1) pm.main_1->addForce(dirHit * p.DashForce);
    if (elecBallChoose) elecBallChoose->setVelocity(dirHit * p.knockbackCenter);
}

void bombLaunch::afterMotion() {
    PlayerDirection& pm = *playMove;
    // The comparison is strict: on step HitboxTime itself the body stays where launchEntry put it.
    // Only its position follows the hand; its rotation is left alone.
    if (time > data().HitboxTime && elecBallChoose && pm.main_1)
        elecBallChoose->setPose(pm.main_1->position(), elecBallChoose->rotation());
}

void bombLaunch::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    eng::log::info(gameObject().path(), ": bomb throw over", byStun ? " (stunned)" : "");
}

}  // namespace knockabout
