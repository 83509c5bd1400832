/*
 * Runs the whip's lash as a chain of step hooks: `begin` pays the stamina and wakes the tip,
 * `windUp` holds the arm back, `strike` turns hand and tip along a curve, and `afterMotion`
 * redraws the rope and moves the tip onto it. The tip's displacement over the last step, kept in
 * `moved_`, is what flings whoever or whatever it touches. `giveBack` returns the rope to its
 * swaying script and hides the tip until the next lash.
 */
#include "game/combat/fouet_pl.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/combat/sword_family.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
constexpr eng::Color kRestColour{0, 0, 0, 1};
}  // namespace

void fouetPl::describe(eng::Describe<fouetPl>& d) {
    d.base<PlayerWeapon>()
        .field("rb", &fouetPl::rb)
        .field("whip", &fouetPl::whip)
        .field("fouet", &fouetPl::fouet)
        .field("TrailColor", &fouetPl::TrailColor)
        .field("curves", &fouetPl::curves)
        .field("rotPower", &fouetPl::rotPower)
        .field("curveValue", &fouetPl::curveValue)
        .field("defLenght", &fouetPl::defLenght)
        .field("ropeScale", &fouetPl::ropeScale)
        .field("pos", &fouetPl::pos)
        .field("sound", &fouetPl::sound)
        .method("combo", &fouetPl::combo)
        .method("SliceBody", &fouetPl::SliceBody)
        .method("PunchSound", &fouetPl::PunchSound);
}

fouetPl::fouetPl() {
    rules.setsCombat = false;
    rules.stunBeforeResolve = true;
    rules.stunHands = HandBack::Arm1Off;
    // The hand keeps its swing when the whip is done.
    rules.slowsHandAtEnd = false;
}

// An aim of (1, 0) becomes about (0.71, -0.71) and (-1, 0) its mirror image; an aim whose x lies
// within 0.3 of zero is left as it is.
eng::Vec2 fouetPl::tiltAim(eng::Vec2 aim) {
    if (aim.x > 0.3f) aim = eng::rotate(aim, -45);
    if (aim.x < -0.3f) aim = eng::rotate(aim, 45);
    return aim;
}

std::array<eng::Vec2, fouetPl::ropePoints> fouetPl::ropeShape(eng::Vec2 hand, eng::Vec2 right, float sense,
                                                              float scale) {
    // Shares of `sense` by which each segment leans away from the first; the loop reads them from
    // index 2 on.
    static constexpr float f[ropePoints] = {0, 0, 0.25f, 1.0f / 3, 0.5f, 1 / 1.5f, 1 / 1.2f};
    std::array<eng::Vec2, ropePoints> p{};
    p[0] = hand;
    p[1] = hand + eng::rotate(right, -90) * scale;
    // Each angle is taken from `right`, not from the segment before. With a unit `right` and scale
    // 1 the lengths are 1 + 5 * 2 = 11; for a sense of -60 the last segment leans 60 / 1.2 = 50
    // degrees from the first.
    for (int k = 2; k < ropePoints; ++k)
        p[size_t(k)] = p[size_t(k - 1)] + eng::rotate(right, sense * f[k] - 90) * (2 * scale);
    return p;
}

void fouetPl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    recordContact(unit, body, WeaponTouch::Ignore);
}

void fouetPl::weaponInit() {
    if (rb) {
        // The tip flies free of the hand that carries the whip.
        eng::GameObject& tip = rb->gameObject();
        tip.transform.setParent(nullptr);
        const float x = tip.transform.localScale().x;
        tip.transform.setLocalScale({x, x});
        // Inactive between lashes; `begin` turns it on and `giveBack` off.
        tip.setActive(false);
    }
    // Only reports the mismatch; the line's point count itself is raised in `begin` and
    // `afterMotion`.
    if (fouet && fouet->lenght < ropePoints)
        eng::log::error(gameObject().path(), ": jiggletesst.lenght: is ", fouet->lenght, "; the lash draws ",
                        ropePoints, " points, so the rope is raised to ", ropePoints, " for it");
    takeWeaponHand();
}

void fouetPl::weaponRemove() {
    releaseWeaponHand();
    // Having been unparented in `weaponInit`, the tip would not go with the whip's own object, so
    // it is destroyed by hand.
    if (rb) world().destroy(&rb->gameObject());
}

void fouetPl::ropeColour(eng::Color c) {
    if (whip) whip->endColor = c;
}

void fouetPl::begin() {
    PlayerDirection& pm = *playMove;
    // A floored cost, as every other weapon's (setting the bar to 0.2 would refill an empty one).
    spendFloored(cc.get(), stamina);
    hitArme = SliceBodyv = false;
    sound = false;
    // Cleared so that a touch before the first `afterMotion` cannot fling with the previous lash's
    // displacement.
    moved_ = {};
    if (fouet) {
        // Off until `giveBack`, since `afterMotion` places the rope's points itself during the
        // lash.
        fouet->setEnabled(false);
        fouet->targetDist = defLenght;
    }
    if (whip && whip->positionCount() < ropePoints) whip->setPositionCount(ropePoints);
    if (rb) {
        rb->gameObject().setActive(true);
        // Without this the first displacement would be measured from where the last lash left the
        // tip.
        pos = rb->position();
    }
    ropeColour(TrailColor);
    if (data().sounds.size() > 3) playSound(&data().sounds[3], 0, 0.4f);
    dirHit = tiltAim(pm.direction);
    const float back = aimDegrees(dirHit) - 180;
    if (pm.bras_1) pm.bras_1->moveRotation(back);
    if (pm.main_1) pm.main_1->moveRotation(back);
}

void fouetPl::windUp() {
    PlayerDirection& pm = *playMove;
    // The max keeps an AttackTime of 0 from dividing by zero; step 5 of 20 reads the curve at
    // 0.25.
    curveValue = curves.evaluate(float(time) / float(std::max(data().AttackTime, 1)));
    if (pm.main_1) pm.main_1->addForce(dirHit * -data().ReculForce, true);
    const float back = aimDegrees(dirHit) - 180;
    if (pm.bras_1) pm.bras_1->moveRotation(back);
    if (pm.main_1) pm.main_1->moveRotation(back);
}

void fouetPl::strike() {
    PlayerDirection& pm = *playMove;
    curveValue = curves.evaluate(float(time) / float(std::max(data().AttackTime, 1)));
    // Degrees for this step: a curve value of 1, a 0.02 s step and a rotPower of 500 turn by 10.
    // The sign must agree with the bend chosen in `afterMotion`, where an x of 0 also counts as an
    // aim to the left.
    const float turn = curveValue * world().time.fixedDeltaTime * rotPower * (dirHit.x > 0 ? 1.0f : -1.0f);
    if (rb) rb->moveRotation(rb->rotation() + turn);
    if (pm.main_1) {
        const float to = pm.main_1->rotation() + turn;
        pm.main_1->moveRotation(to);
        // The arm takes the hand's new angle rather than its own plus the turn, so the two cannot
        // drift apart.
        if (pm.bras_1) pm.bras_1->moveRotation(to);
    }
}

void fouetPl::afterMotion() {
    PlayerDirection& pm = *playMove;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()})
        if (b) b->addForce(dirHit * 15);
    if (rb) {
        // Measured before the tip is moved below; both resolve methods turn this displacement into
        // a velocity.
        moved_ = rb->position() - pos;
        pos = rb->position();
    }
    // The tip goes where the rope was drawn a step ago, then the rope is drawn anew.
    if (rb && whip && whip->positionCount() >= 6) rb->movePosition((whip->position(4) + whip->position(5)) * 0.5f);
    if (whip && pm.main_1) {
        const auto shape = ropeShape(pm.main_1->position(), pm.main_1->transform().right(),
                                      dirHit.x > 0 ? -60.0f : 60.0f, ropeScale);
        if (whip->positionCount() < ropePoints) whip->setPositionCount(ropePoints);
        for (int k = 0; k < ropePoints; ++k) whip->setPosition(k, shape[size_t(k)]);
    }
}

void fouetPl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // After a hit, the last body knocked leaves with half the tip's speed.
    if (hitthings && knockBody && rb) knockBody->setVelocity(rb->velocity() * 0.5f);
    hitthings = false;
    realtime = 0;
}

void fouetPl::resolveObject() {
    hittobj = false;
    // A tip that moved 0.3 in the step sends the object off at 3.
    if (knockBody) knockBody->setVelocity(moved_ * 10);
    eng::log::info(gameObject().path(), ": the whip flung a loose object");
}

void fouetPl::resolveContact() {
    UnitLife* victim = takeRecordedFighter();
    eng::Rigidbody2D* touched = struckBody_.get();
    if (!victim || !touched) return;
    const Punch& p = data();
    // Knockback and particles depend on `Slash`; the damage, stun and sound below do not.
    if (Slash) {
        touched->setVelocity(moved_ * p.knockbackTouch);
        if (victim->entier && victim->centre)
            victim->centre->setVelocity(moved_ * p.knockbackCenter + eng::Vec2{0, std::abs(22 * dirHit.x)});
        if (!SlashOne) hitParticle(victimColor(*victim), touched->position());
    }
    victim->ApplyDamage(p.Damage);
    SlashOne = true;
    victim->StunActivate(p.StunTime);
    // One hit sound per lash, however many fighters it meets; `begin` rearms it.
    if (!sound) {
        playRandomSound(0, 2);
        sound = true;
    }
}

void fouetPl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    if (fouet) {
        fouet->targetDist = defLenght;
        fouet->setEnabled(true);
    }
    ropeColour(kRestColour);
    if (rb) rb->gameObject().setActive(false);
}

}  // namespace knockabout
