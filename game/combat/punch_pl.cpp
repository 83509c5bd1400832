/*
 * Fills in the punch's share of a StepAttack: arm poses, the drive of the fist and what a blow
 * does. Contacts just store what was touched and raise a flag; resolveContact and resolveObject
 * use them up later, moving bodies along dirHit. The fist changes its tag when the hit box comes
 * out, and giveBack restores it after a normal end and after a stun alike.
 */
#include "game/combat/punch_pl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void PunchPl::describe(eng::Describe<PunchPl>& d) {
    d.base<StepAttack>()
        .field("Hitbox", &PunchPl::Hitbox)
        .field("autoKnockback", &PunchPl::autoKnockback)
        .field("resetHit", &PunchPl::resetHit)
        .field("size", &PunchPl::size)
        .method("resetHitFu", &PunchPl::resetHitFu)
        .method("combo", &PunchPl::combo)
        .method("PunchSound", &PunchPl::PunchSound);
}

PunchPl::PunchPl() {
    // The punch leaves arm 2 and weapon steering alone, always recovers, and resolves a blow before
    // the step that ends the strike.
    rules.takesArm2 = false;
    rules.recoverAfterMiss = true;
    rules.resolveBeforeEnd = true;
}

void PunchPl::init() {
    eng::log::info(gameObject().name, ": punch ready");
    // The fist's hit box rides the hand: scene data may hold it elsewhere until the body exists.
    if (Hitbox && playMove && playMove->main_1 && Hitbox->parent() != &playMove->main_1->gameObject())
        Hitbox->transform.setParent(&playMove->main_1->gameObject(), false);
}

void PunchPl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    // For a short time after a blow contacts are dropped, so a fist brushing several bodies of one
    // victim does not hurt it once per body.
    if (resetHit || !unit) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
    SliceBodyv = true;
}

void PunchPl::contactObject(eng::Rigidbody2D& body) {
    if (resetHit) return;
    knockBody = &body;
    hittobj = true;
}

void PunchPl::setHitbox(bool on) {
    if (Hitbox) Hitbox->setActive(on);
}

void PunchPl::begin() {
    PlayerDirection& pm = *playMove;
    // A contact left over from an earlier punch must not count as a blow in this one.
    hitthings = hittobj = hitArme = false;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(false);
    // The scale is read at the first punch that finds the joint; later changes of scale do not
    // reach `size`.
    if (!sized_ && pm.mainH_1) {
        sized_ = true;
        size = pm.mainH_1->transform().localScale();
    }
    if (Hitbox) Hitbox->setLayer(attackLayer());
}

void PunchPl::hitboxOn() {
    // Under this tag a projectil meeting the fist stops and hands its launch velocity to the
    // fist's body, without doing damage.
    if (playMove->main_1) playMove->main_1->gameObject().tag = tags::Loose;
}

void PunchPl::windUp() {
    PlayerDirection& pm = *playMove;
    // Angles are in degrees. Aiming along (1, 0) with direction.x = 1 gives a = 0: hand 1 goes to
    // 180, arm 1 to -90, hand 2 and arm 2 to 90. With direction.x = -1, hand 1 would point to a
    // itself.
    const float a = std::atan2(dirHit.y, dirHit.x) * eng::kRad2Deg;
    if (pm.main_1) pm.main_1->moveRotation(a + 90 + 90 * pm.direction.x);
    if (pm.bras_1) pm.bras_1->moveRotation(a - 90);
    if (pm.main_2) pm.main_2->moveRotation(a + 90);
    if (pm.bras_2) pm.bras_2->moveRotation(a + 90);
}

void PunchPl::strike() {
    if (playMove->main_1) playMove->main_1->addForce(dirHit * data().DashForce);
}

void PunchPl::resolveContact() {
    PlayerDirection& pm = *playMove;
    if (!hitthings) return;
    // Cleared before the victim is looked up, so the contact is used up even when that victim no
    // longer exists.
    hitthings = false;
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    const Punch& p = data();
    resetHit = true;
    // The string must match the name registered in describe. If the call never came, resetHit
    // would stay set and the fist would register no further contact.
    invoke("resetHitFu", 0.05f);
    if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
    PunchSound();
    if (knockBody) hitParticle(victim->col, knockBody->position());
    setVelocity({pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()}, dirHit * autoKnockback);
    // Comes after the push on the victim's centre: if the touched body is that centre,
    // knockbackTouch replaces knockbackCenter.
    if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
    victim->ApplyDamage(p.Damage);
    victim->StunActivate(p.StunTime);
    shake(p.CheckTime, p.PowerCheck);
}

void PunchPl::resolveObject() {
    // The speed is fixed at 50 and not taken from the punch data. resetHit is not set here, so the
    // same punch can hit objects again.
    if (knockBody) knockBody->setVelocity(dirHit * 50);
    hittobj = false;
    eng::log::info(gameObject().name, ": punched a loose object");
}

void PunchPl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    // Stops the body first, so that the last shove below starts from rest instead of adding to the
    // dash.
    for (eng::Rigidbody2D* b :
         {pm.rb.get(), pm.rb2.get(), pm.tete.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
        if (b) b->setVelocity({});
    if (pm.main_1) pm.main_1->addForce(dirHit * p.DashForce);
    // Moves rb2 by a distance, not a speed: DashForce 300 with a step of 0.02 s gives 300 / 3 *
    // 0.02 = 2 units along the aim.
    if (pm.rb2)
        pm.rb2->movePosition(pm.rb2->position() + dirHit * (p.DashForce / 3 * world().time.fixedDeltaTime));
    // A blow still pending is dropped here, which is why the rules have contacts resolved before
    // this step.
    hitthings = false;
    realtime = 0;
}

void PunchPl::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (pm.main_1) pm.main_1->gameObject().tag = tags::BodyPart;
    pm.Combat = false;
    pm.controlBras = true;
    handLimits(pm, true);
    // A stun can cut in before strikeEnd has run, so corpsScript1 is switched back on here and the
    // contact flags are cleared.
    if (byStun) {
        if (pm.main_1) pm.main_1->gameObject().setLayer(pm.joueur ? 9 : 10);
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitthings = hittobj = hitArme = false;
    } else {
        pm.control = false;
    }
}

void PunchPl::PunchSound() {
    // The one attack sound that ignores the effects switch.
    if (!playMove || !playMove->rb || data().sounds.empty()) return;
    eng::Camera* cam = eng::Camera::main(world());
    // Without a camera the distance becomes zero and the sound plays at full volume.
    const eng::Vec2 camPos = cam ? cam->transform().position() : playMove->rb->position();
    const float d2 = (playMove->rb->position() - camPos).sqrMagnitude();
    // Fades with the squared distance: 30 units give 1 - 900 / 3000 = 0.7, and from about 55 units
    // on it is silent.
    const float v = std::clamp(1 - d2 / 3000, 0.0f, 1.0f);
    const auto& s = data().sounds;
    if (const SoundClip* clip = s[size_t(world().random.range(0, int(s.size())))].ptr)
        playClip(world(), source.get(), *clip, v);
}

}  // namespace knockabout
