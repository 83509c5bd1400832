/*
 * Holds helpers that point effectors, layers and objects at the right side, and the shared course
 * of a rising attack. The attack freezes the head and floats up with its limbs drawn in, then
 * flings them apart while derived classes supply the burst through hooks. What begin takes from
 * the body, giveBack returns at either ending.
 */
#include "game/enemies/boss_rise.h"

#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
bool has(int mask, int layer) { return (uint32_t(mask) >> layer) & 1u; }
// Moves one layer bit, leaving the mask alone if `from` is absent or `to` is already set; a mask
// naming both sides therefore keeps both.
int swapped(int mask, int from, int to) {
    if (!has(mask, from) || has(mask, to)) return mask;
    return int((uint32_t(mask) & ~(1u << from)) | (1u << to));
}
void stop(const eng::Ref<eng::Rigidbody2D>& b) {
    if (b) b->setVelocity({0, 0});
}
void unconstrain(const eng::Ref<eng::Rigidbody2D>& b) {
    if (b) b->setConstraints(eng::FreezeNone);
}
}  // namespace

// Bits 9 and 11 (2560) become 10 and 12 (5120) for an ally, and the reverse otherwise. Repeating
// it for the same side changes nothing, so it can run at every start of an attack.
int aimedMask(int mask, bool ally) {
    if (ally) return swapped(swapped(mask, 9, 10), 11, 12);
    return swapped(swapped(mask, 10, 9), 12, 11);
}

void aimAtOtherSide(eng::Effector2D* e, bool ally) {
    if (e) e->colliderMask = aimedMask(e->colliderMask, ally);
}

// A null life gets the non-ally layer, 12.
int sideAttackLayer(const UnitLife* life) { return life && life->Ally ? 11 : 12; }

void placeAt(eng::GameObject* o, eng::Vec2 p) {
    if (!o) return;
    if (auto* body = o->getComponent<eng::Rigidbody2D>())
        body->setPose(p, body->rotation());
    else
        o->transform.setPosition(p);
}

void armsBack(PlayerDirection& pm) {
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    handLimits(pm, true);
}

// Switching off first makes an object that is already active go through its enabling again.
void restart(eng::GameObject* o) {
    if (!o) return;
    o->setActive(false);
    o->setActive(true);
}

void RiseBurst::describe(eng::Describe<RiseBurst>& d) {
    d.base<StepAttack>()
        .field("sens", &RiseBurst::sens)
        .field("Explosion", &RiseBurst::Explosion)
        .field("ae", &RiseBurst::ae);
}

RiseBurst::RiseBurst() {
    rules.ownHitbox = true;
    rules.endHands = rules.stunHands = HandBack::Both;
}

void RiseBurst::begin() {
    PlayerDirection& pm = *playMove;
    burst_ = false;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(false);
    // Read once here, so the legs keep one spread direction for the whole attack; without jambe_1
    // it is false.
    sens = pm.jambe_1 && pm.jambe_1->direction < 0;
    if (pm.tete) pm.tete->setConstraints(eng::FreezePositionX | eng::FreezePositionY);
    const UnitLife* life = ownerLife();
    aimAtOtherSide(ae.get(), life && life->Ally);
    sound(0);
}

void RiseBurst::windUp() {
    PlayerDirection& pm = *playMove;
    if (!pm.rb || !pm.rb2) return;
    const eng::Vec2 chest = pm.rb->position(), pelvis = pm.rb2->position();
    // Floats up at one unit a second, the drawn-in limbs with it.
    const eng::Vec2 rise{0, 1};
    for (auto* hand : {pm.main_1.get(), pm.main_2.get()})
        if (hand) {
            // The limbs are drawn in crosswise, hands to the pelvis and feet to the chest, and
            // placed anew each step.
            hand->setPose(pelvis, hand->rotation());
            hand->setVelocity(rise);
        }
    for (auto* foot : {pm.Pied1.get(), pm.Pied2.get()})
        if (foot) {
            foot->setPose(chest, foot->rotation());
            foot->setVelocity(rise);
        }
    pm.rb->movePosition(chest + rise * world().time.fixedDeltaTime);
}

void RiseBurst::strike() {
    PlayerDirection& pm = *playMove;
    // The latch makes onBurst run on the first strike step only; bursting runs on every one, after
    // it.
    if (!burst_) {
        burst_ = true;
        onBurst();
    }
    const float k = data().knockbackCenter;
    // Each hand moves at half of k per second, in opposite directions: with k = 10 and a 0.02 s
    // step, 0.1 units a step.
    const float dx = 0.5f * k * world().time.fixedDeltaTime;
    if (pm.main_1) pm.main_1->movePosition(pm.main_1->position() + eng::Vec2{dx, 0});
    if (pm.main_2) pm.main_2->movePosition(pm.main_2->position() - eng::Vec2{dx, 0});
    // With k = 10 and sens false, the first leg gets (5, -5) and the second (-5, -5); sens swaps
    // the sides.
    const float a = sens ? -0.5f : 0.5f;
    setVelocity({pm.Pied1.get(), pm.jambe_1R.get()}, eng::Vec2{a, -0.5f} * k);
    setVelocity({pm.Pied2.get(), pm.jambe_2R.get()}, eng::Vec2{-a, -0.5f} * k);
    bursting();
}

void RiseBurst::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    armsBack(pm);
    // The legs are freed along with the head, although begin freezes only the head, so no freeze
    // set on them during the attack outlasts it.
    unconstrain(pm.tete);
    unconstrain(pm.jambe_1R);
    unconstrain(pm.jambe_2R);
    stop(pm.main_1);
    stop(pm.main_2);
    stop(pm.Pied1);
    stop(pm.Pied2);
    burst_ = false;
    // Runs last, so a derived class's cleanup after a stun finds the body already given back.
    if (byStun) aborted();
}

}  // namespace knockabout
