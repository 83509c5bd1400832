/*
 * Runs a two-stroke sword attack, with numAbility choosing the stroke and with it the colour,
 * curve and movement. A slash starts by matching the arm's speed to the body and lunging, pulls
 * the blade back in the wind-up, then swings it by the curve. A first stroke that hits leads to
 * the second; a miss repeats the first. The body's rotation is frozen from the start of a slash
 * until control is given back or the weapon is removed.
 */
#include "game/combat/slice_pl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void slicePl::describe(eng::Describe<slicePl>& d) {
    d.base<SwordFamily>()
        .field("numAbility", &slicePl::numAbility)
        .field("numAttack", &slicePl::numAttack)
        .field("forceDirLowAttck", &slicePl::forceDirLowAttck)
        .field("hj", &slicePl::hj)
        .method("setHj", &slicePl::setHj);
}

slicePl::slicePl() {
    // Every slash recovers, hit or miss; contacts resolve after the recovery step.
    rules.recoverAfterMiss = true;
}

void slicePl::init() {
    if (curves.size() < 2)
        eng::log::error(gameObject().path(), ": slicePl.curves: needs one curve per stroke (2), has ",
                        curves.size());
}

void slicePl::weaponInit() {
    PlayerDirection& pm = *playMove;
    takeWeaponHand();
    // The wielder's weapon in hand is this blade: the wind-up pulls it back.
    pm.arme = rb.get();
    if (rb && pm.main_1) rb->setPose(rb->position(), pm.main_1->rotation());
    paintStroke();
    // The string names the method registered in describe; renaming one means renaming both.
    invoke("setHj", 0.02f);
}

void slicePl::weaponRemove() {
    PlayerDirection& pm = *playMove;
    releaseWeaponHand();
    // Cleared only if it is still this blade, so a weapon taken up in the meantime keeps its
    // place.
    if (pm.arme.get() == rb.get()) pm.arme.reset();
    // Removal may come in the middle of a slash, with the freeze from begin still on.
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
}

void slicePl::paintStroke() {
    // The clamp keeps the colour index valid, as numAbility is a registered field and can be
    // loaded with other values.
    const eng::Color c = strokeColors[std::clamp(numAbility, 0, 1)];
    if (swordSp) swordSp->color = c;
    if (trailsEff) trailsEff->startColor = c;
}

void slicePl::evaluateCurve() { curveValue = curveAt(size_t(std::max(numAbility, 0)), data().AttackTime); }

void slicePl::aimArm() {
    PlayerDirection& pm = *playMove;
    // The limits are squared distances, about 1.95 to 2.21 units: a blade 2 units from the hand
    // (4.0) passes, one at 1.5 (2.25) waits. Later slashes skip the test.
    if (numAttack == 1 && rb && pm.main_1) {
        // A newly made sword first swings into place before the arm follows the aim.
        float d2 = (rb->position() - pm.main_1->position()).sqrMagnitude();
        if (!(d2 > 3.8f && d2 < 4.9f)) return;
    }
    aimBlade();
}

void slicePl::begin() {
    PlayerDirection& pm = *playMove;
    // Counted before aimArm is called, which recognises the first slash by the value 1.
    ++numAttack;
    beginSlash();
    if (data().sounds.size() > 3) playSound(data().sounds[3].ptr);

    const eng::Vec2 v2 = pm.rb2 ? pm.rb2->velocity() : eng::Vec2{};
    // Blade, hand and arm take the body's velocity so that they start the slash together with it.
    setVelocity({rb.get(), pm.main_1.get(), pm.bras_1.get()}, v2);
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() | eng::FreezeRotation);

    if (numAbility == 1) {
        addBodiesVelocity(dirHit * 10);
    } else if (pm.rb2 && dirHit.sqrMagnitude() > 0) {
        auto& phys = world().physics();
        const int layer = phys.layerByName(lungeLayer);
        // An unknown layer name gives an empty mask, so the rays find nothing and there is no
        // lunge.
        const uint32_t mask = layer >= 0 ? 1u << layer : 0u;
        const eng::Vec2 from = pm.rb2->position();
        eng::RaycastHit hit;
        // Straight ahead is tried first, then 15 degrees to either side; the first hit ends the
        // search.
        for (float turn : {0.0f, -15.0f, 15.0f}) {
            hit = phys.raycast(from, eng::rotate(dirHit, turn), 11, mask);
            if (hit) break;
        }
        if (hit) {
            // The push equals the distance: a target 4 units away adds 4 along dirHit, even if a
            // slanted ray found it. A body already faster than about 17.3 (300 squared) gets none.
            forceDirLowAttck = std::clamp(hit.distance, 0.0f, 12.0f);
            if (pm.rb2->velocity().sqrMagnitude() < 300) addBodiesVelocity(dirHit * forceDirLowAttck);
        }
    }
    aimArm();
}

void slicePl::windUp() {
    PlayerDirection& pm = *playMove;
    evaluateCurve();
    const float recul = data().ReculForce;
    // Body and head are pushed one way, blade and hand the other. With ReculForce 10 and dirHit
    // (1, 0) that is +5 against -5.
    const eng::Vec2 back = dirHit * recul * 0.5f;
    if (pm.rb2) pm.rb2->addForce(back, true);
    if (pm.tete) pm.tete->addForce(back, true);
    if (pm.arme) pm.arme->addForce(-back, true);
    if (pm.main_1) pm.main_1->addForce(-back, true);
    if (pm.arme && pm.rb) pm.arme->addForce(pm.rb->velocity() - dirHit * recul);
    aimArm();
}

void slicePl::strike() {
    PlayerDirection& pm = *playMove;
    evaluateCurve();
    swing(curveValue, 1);
    if (numAbility == 1 && pm.rb) {
        pm.rb->addForce({0, 150});
        pm.rb->addForce(dirHit * 100);
    }
}

void slicePl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // With a single curve the modulo brings the stroke back to 0. The hit flag is read here before
    // it is cleared below, and the colour is painted once the new stroke is known.
    const int strokes = std::max(int(curves.size()), 1);
    if (numAbility == 0 && hitthings)
        numAbility = (numAbility + 1) % strokes;
    else if (numAbility == 1)
        numAbility = 0;
    if (cc) cc->swordAbNum = numAbility;
    hitthings = false;
    hittobj = false;
    paintStroke();
}

void slicePl::recovering() {
    if (rb && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
}

void slicePl::giveBack(bool byStun) {
    // The base gives back first; the rotation freeze is then lifted after a stun as well as after
    // a normal end.
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
    if (rb && pm.main_1) rb->moveRotation(pm.main_1->rotation());
}

void slicePl::parried() {
    PlayerDirection& pm = *playMove;
    // If the arm or the blade is missing, the bodies simply stop. Otherwise they are thrown up and
    // away from the blade: an arm 2 units to its left gives (-10, 15).
    setBodiesVelocity({});
    if (pm.bras_1 && rb) {
        const eng::Vec2 d = pm.bras_1->position() - rb->position();
        setBodiesVelocity({d.x * 5, 15 + d.y * 5});
    }
}

void slicePl::firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) {
    const Punch& p = data();
    shake(10, 0.3f);
    hitParticle(victimColor(victim), touched.position());
    // The damage factor starts at 0.5 and rises for angles above 100. A downward blow's 1.5 stands
    // only when dirHit.y is below -0.7, since the next test otherwise sets 1.
    float m = 0.5f;
    const float a = frontAngle();
    if (a >= 0) {
        if (!hitKnockback && a > 100) {
            m = downwardBlow(victim) ? 1.5f : 1.0f;
            time = retimeStep;
            hitKnockback = true;
        }
        if (a > 100 && dirHit.y >= -0.7f) {
            setBodiesVelocity(dirHit * 20);
            m = 1;
        }
    }
    // The second stroke adds 0.5: a factor of 1.5 becomes 2, so Damage 20 takes 40 life, while the
    // stun is capped at one full StunTime.
    m += 0.5f * float(numAbility);
    victim.ApplyDamage(m * p.Damage);
    victim.StunActivate(std::clamp(m, 0.0f, 1.0f) * p.StunTime);
    if (cc) cc->stam += 0.2f;
    blowSound();
    if (p.otherParam != 1) SlashOne = true;
    // Tested after the damage, so the killing blow itself dismembers, with a knockback factor of
    // 0.3 instead of 0.8.
    if (victim.MaxHp <= 0) {
        knockback(victim, touched, 0.3f);
        dismember(victim, touched, world().random, Cut::OwnJoint);
    } else {
        knockback(victim, touched, 0.8f);
    }
}

void swordOrientCont::describe(eng::Describe<swordOrientCont>& d) {
    d.field("att", &swordOrientCont::att)
        .field("angle", &swordOrientCont::angle)
        .method("activate", &swordOrientCont::activate);
}

void swordOrientCont::awake() { invoke("activate", 0.02f); }

void swordOrientCont::fixedUpdate() {
    // The angle keeps its last value while the sword or its joint is missing.
    if (att && att->hj) angle = att->hj->jointAngle();
}

}  // namespace knockabout
