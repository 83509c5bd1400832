/*
 * Drives two attacks of a fighter with two blades, sharing the handling of contacts in
 * TwoBladeAttack. resolveContact decides between a clash of blades and a blow, and calls the
 * attack's own blowPush for the knockback. slice_1_boss swings one blade at a time and changes
 * blade at each start, with `select` naming the one in use for all its hooks; fallBoss leaps and
 * slams with both. Each begin lights the blades and loosens hands, and giveBack undoes this on a
 * normal end and on a stun.
 */
#include "game/enemies/boss_blades.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_attack.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

using enemy::kShakePower;
using enemy::kShakeTime;

namespace {
constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr float kClashRecoil = -50;

void halve(eng::Rigidbody2D* b) {
    if (b) b->setVelocity(b->velocity() * 0.5f);
}
}  // namespace

// The skeleton's single hit box stays unused: these attacks own one per blade, named "hitBox" in data.
template <class T>
void TwoBladeAttack::describeBlades(eng::Describe<T>& d) {
    // The members are named through T, so each concrete attack registers them as its own fields;
    // neither describe() below registers a base.
    d.field("DataPunch", &T::DataPunch)
        .field("playMove", &T::playMove)
        .field("time", &T::time)
        .field("timeRecovery", &T::timeRecovery)
        .field("dirHit", &T::dirHit)
        .field("hitthings", &T::hitthings)
        .field("hittobj", &T::hittobj)
        .field("hitArme", &T::hitArme)
        .field("knockBody", &T::knockBody)
        .field("objectInfo", &T::objectInfo)
        .field("SliceBodyv", &T::SliceBodyv)
        .field("Slash", &T::Slash)
        .field("SlashOne", &T::SlashOne)
        .field("source", &T::source)
        .field("partPunch", &T::partPunch)
        .field("TrailColor", &T::TrailColor)
        .field("hitBox", &T::hitBoxes)
        .field("arme", &T::arme)
        .field("spriteArme", &T::spriteArme)
        .field("Trail", &T::Trail)
        .field("prepHit", &T::prepHit)
        .method("combo", &T::combo)
        .method("SliceBody", &T::SliceBody)
        .method("PunchSound", &T::PunchSound);
}

TwoBladeAttack::TwoBladeAttack() {
    rules.ownHitbox = false;
}

void TwoBladeAttack::init() {
    // Only reported, not refused: the helpers below check each index, so an attack with short
    // lists still runs, without the missing blade, colour or box.
    if (arme.size() < 2 || hitBoxes.size() < 2)
        eng::log::error(gameObject().path(), ": a two-blade attack needs two blades (arme) and two hit boxes (hitBox)");
}

// A negative index becomes a huge size_t and fails the same test as one past the end.
eng::Rigidbody2D* TwoBladeAttack::blade(int i) const { return size_t(i) < arme.size() ? arme[size_t(i)].get() : nullptr; }

void TwoBladeAttack::tint(int i, eng::Color c) {
    if (size_t(i) < spriteArme.size() && spriteArme[size_t(i)]) spriteArme[size_t(i)]->color = c;
}

void TwoBladeAttack::show(const std::vector<eng::Ref<eng::GameObject>>& list, int i, bool on) {
    if (size_t(i) < list.size() && list[size_t(i)]) list[size_t(i)]->setActive(on);
}

void TwoBladeAttack::enableBox(int i, bool on) {
    if (size_t(i) < hitBoxes.size() && hitBoxes[size_t(i)]) hitBoxes[size_t(i)]->setEnabled(on);
}

void TwoBladeAttack::prepareBlades() {
    hitthings = hittobj = hitArme = SliceBodyv = false;
    for (auto& h : hitBoxes)
        if (h) h->gameObject().setLayer(attackLayer());
}

void TwoBladeAttack::sound(int i) {
    const auto& s = data().sounds;
    // An index outside the clip list is silent, so the data may hold fewer clips than the attack
    // asks for.
    if (i >= 0 && size_t(i) < s.size()) playSound(&s[size_t(i)], 0, 1, 1000);
}

void TwoBladeAttack::clash() {
    PlayerDirection& pm = *playMove;
    hitArme = false;
    // With Slash cleared, a blow resolved after the clash does damage but neither pushes nor
    // shakes, unless Slash is set again.
    Slash = false;
    eng::log::info(gameObject().path(), ": blade met blade");
    if (knockBody) hitParticle(kBlack, knockBody->position());
    setVelocity(pm.rb.get(), dirHit * kClashRecoil);
    setVelocity(pm.rb2.get(), dirHit * kClashRecoil);
}

void TwoBladeAttack::firstBlowEffects(const UnitLife& victim) {
    if (SlashOne) return;
    shake(kShakeTime, kShakePower);
    if (knockBody) hitParticle(victim.col, knockBody->position());
}

void TwoBladeAttack::resolveContact() {
    // A clash comes before any victim: when both were recorded, this call only throws the attacker
    // back and the victim is not hurt by it.
    if (hitArme) {
        clash();
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    // Every resolved blow damages; only one of the cut pushes, and only the first shakes the camera.
    if (Slash) {
        blowPush(*victim);
        firstBlowEffects(*victim);
    }
    victim->ApplyDamage(data().Damage);
    // Must follow firstBlowEffects, which tests it: set earlier, it would suppress the shake and
    // particles of the first blow too.
    SlashOne = true;
    victim->StunActivate(data().StunTime);
    sound(hitClip());
}

// ---- slice_1_boss ----

void slice_1_boss::describe(eng::Describe<slice_1_boss>& d) {
    describeBlades(d);
    d.field("mains", &slice_1_boss::mains)
        .field("bras", &slice_1_boss::bras)
        .field("select", &slice_1_boss::select)
        .field("curveValue", &slice_1_boss::curveValue)
        .field("rotPower", &slice_1_boss::rotPower)
        .field("curve", &slice_1_boss::curve);
}

slice_1_boss::slice_1_boss() {
    // A stunned boss aborts after its recovery; the blow recorded before the stun still lands.
    rules.stunBeforeResolve = true;
    rules.abortResolves = true;
}

void slice_1_boss::awake() { curve.sort(); }

void slice_1_boss::onEnable() {
    TwoBladeAttack::onEnable();
    // Remembers how hand 1's joint was set before any slash, for begin to put back when blade 1 is
    // the one swinging.
    if (playMove && playMove->mainH_1) hand1Limits_ = playMove->mainH_1->useLimits();
}

void slice_1_boss::contactObject(eng::Rigidbody2D& body) {
    TwoBladeAttack::contactObject(body);
    eng::log::info(gameObject().path(), ": touched a loose object");
}

void slice_1_boss::readCurve() {
    // The curve is read over the whole attack: step 10 of 40 reads it at 0.25. An AttackTime of 0
    // reads its end instead of dividing by zero.
    const int t = data().AttackTime;
    curveValue = curve.evaluate(t > 0 ? float(time) / float(t) : 1.0f);
}

void slice_1_boss::begin() {
    PlayerDirection& pm = *playMove;
    prepareBlades();
    // Alternates 0, 1, 0 and so on. The change comes before the first use, so a `select` of 0 in
    // the data makes blade 1 open the fight.
    select = (select + 1) % 2;
    tint(select, TrailColor);
    // Only the hand of the blade in use goes limp; the skeleton's hand-1 switch is undone for blade 1.
    if (select == 1) {
        useLimits(pm.mainH_1.get(), hand1Limits_);
        useLimits(pm.mainH_2.get(), false);
    }
    curveValue = 0;
    show(prepHit, select, true);
    eng::log::info(gameObject().path(), ": slash with blade ", select);
}

// Switching on concerns the blade in use, switching off both, so no box stays live whichever blade
// `select` names.
void slice_1_boss::setHitbox(bool on) {
    if (on)
        enableBox(select, true);
    else
        for (int i = 0; i < 2; ++i) enableBox(i, false);
}

void slice_1_boss::hitboxOn() { show(Trail, select, true); }

void slice_1_boss::afterMotion() {
    if (time == data().PrepTime) sound(0);
}

void slice_1_boss::windUp() {
    readCurve();
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // A gentle brake applied on each step: about half of the speed is left after 14 steps.
    if (pm.rb) pm.rb->setVelocity(pm.rb->velocity() / 1.05f);
    // The torso and head get this push and the blade and its hand the opposite one, which
    // stretches the two apart before the swing.
    const eng::Vec2 push = dirHit * (p.ReculForce * 0.5f);
    for (eng::Rigidbody2D* b : {pm.rb2.get(), pm.tete.get()})
        if (b) b->addForce(push, true);
    eng::Rigidbody2D* hand = size_t(select) < mains.size() ? mains[size_t(select)].get() : nullptr;
    for (eng::Rigidbody2D* b : {blade(select), hand})
        if (b) b->addForce(-push, true);
    if (eng::Rigidbody2D* b = blade(select)) b->addForce(velocityOf(pm.rb.get()) - dirHit * p.ReculForce);
}

void slice_1_boss::strike() {
    readCurve();
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    const float dt = world().time.fixedDeltaTime;
    if (pm.rb) pm.rb->setVelocity(pm.rb->velocity() / 1.05f);
    // SizeMax is a speed in this attack, not a limit of swelling as in the punch: 5 moves the
    // torso 0.1 in a step of 0.02 s.
    if (pm.rb2) pm.rb2->movePosition(pm.rb2->position() + dirHit * (p.SizeMax * dt));
    eng::Rigidbody2D* b = blade(select);
    if (b) b->addForce(dirHit * (p.DashForce * curveValue) + velocityOf(pm.rb.get()));
    // The sweep runs toward the aim: counter-clockwise when aiming left.
    const float turnBy = curveValue * dt * rotPower * (dirHit.x < 0 ? 1.0f : -1.0f);
    // With a curve value of 1, a step of 0.02 s and a rotPower of 500 the blade turns 10 degrees
    // per step, positive when aiming left and negative otherwise.
    if (b) b->moveRotation(b->rotation() + turnBy);
    eng::Rigidbody2D* hand = size_t(select) < mains.size() ? mains[size_t(select)].get() : nullptr;
    if (hand) {
        // The hand adds the same turn to its own angle, which keeps its offset from the blade; the
        // arm is then turned to the hand's new angle.
        const float to = hand->rotation() + turnBy;
        hand->moveRotation(to);
        if (size_t(select) < bras.size()) turn(bras[size_t(select)].get(), to);
    }
}

void slice_1_boss::strikeEnd() {
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
    hitthings = false;
}

void slice_1_boss::resolveObject() {
    hittobj = false;
    // The object takes over the blade's speed, so a slow blade barely moves it; without a blade it
    // keeps its own.
    if (knockBody)
        if (eng::Rigidbody2D* b = blade(select)) knockBody->setVelocity(b->velocity());
    eng::log::info(gameObject().path(), ": pushed a loose object");
}

void slice_1_boss::knockbackFunction(float factor) {
    UnitLife* victim = objectInfo.get();
    // The push needs the victim's body description. A victim without one is not pushed, but
    // resolveContact still damages and stuns it.
    PlayerDirection* body = victim ? victim->playDir.get() : nullptr;
    if (!body) return;
    eng::Rigidbody2D* b = blade(select);
    // The blade's own motion is added to the fixed push. Aiming along (1, 0) with knockbackTouch
    // 10, a blade moving at (4, -3) and a factor of 2 give (18, -6). The three parts get the same
    // speed and spin, so the body is carried off as one.
    const eng::Vec2 v = dirHit * data().knockbackTouch + velocityOf(b) * factor;
    const float w = (b ? b->angularVelocity() : 0) * factor;
    for (eng::Rigidbody2D* part : {body->rb.get(), body->rb2.get(), body->tete.get()})
        if (part) {
            part->setVelocity(v);
            part->setAngularVelocity(w);
        }
}

void slice_1_boss::blowPush(UnitLife& victim) {
    eng::log::info(gameObject().path(), ": cut ", victim.gameObject().name);
    knockbackFunction(2);
}

void slice_1_boss::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // `select` still names the blade of this slash, as only begin moves it on; the tint, marker
    // and trail must be put back before that.
    tint(select, kBlack);
    show(prepHit, select, false);
    pm.Combat = false;
    pm.controlBras = true;
    if (!byStun) pm.controlBras2 = true;
    pm.controlArme = true;
    // The blade and hand keep half of their speed, so the swing dies down instead of stopping
    // dead.
    halve(blade(select));
    if (size_t(select) < mains.size()) halve(mains[size_t(select)].get());
    show(Trail, select, false);
    Slash = false;
}

// ---- fallBoss ----

void fallBoss::describe(eng::Describe<fallBoss>& d) {
    describeBlades(d);
    d.field("enManaj", &fallBoss::enManaj);
}

float fallBoss::leapX() const {
    const PlayerDirection& pm = *playMove;
    const eng::GameObject* target = enManaj ? enManaj->player.get() : nullptr;
    // The side is worked out again on every wind-up step, so the leap turns round if the target
    // passes underneath: a target at x 3 and a body at x 5 give -kLeapSpeed. Without a target the
    // aim decides.
    if (target && pm.rb) return target->transform.position().x >= pm.rb->position().x ? kLeapSpeed : -kLeapSpeed;
    return dirHit.x >= 0 ? kLeapSpeed : -kLeapSpeed;
}

void fallBoss::begin() {
    PlayerDirection& pm = *playMove;
    prepareBlades();
    recovered_ = false;
    for (int i = 0; i < 2; ++i) {
        tint(i, TrailColor);
        show(prepHit, i, true);
    }
    handLimits(pm, false);
    sound(0);
    eng::log::info(gameObject().path(), ": leap");
}

void fallBoss::setHitbox(bool on) {
    for (int i = 0; i < 2; ++i) enableBox(i, on);
}

void fallBoss::hitboxOn() {
    for (int i = 0; i < 2; ++i) show(Trail, i, true);
}

void fallBoss::afterMotion() {
    if (time == data().PrepTime) sound(1);
}

void fallBoss::spread() {
    PlayerDirection& pm = *playMove;
    // SizeMax is an angle in this attack. At 60, hand 1 and blade 0 turn to 60, hand 2 and blade 1
    // to -60, and the arms lie level at 90 and -90.
    const float a = data().SizeMax;
    turn(pm.main_1.get(), a);
    turn(blade(0), a);
    turn(pm.bras_1.get(), 90);
    turn(pm.main_2.get(), -a);
    turn(blade(1), -a);
    turn(pm.bras_2.get(), -90);
}

void fallBoss::windUp() {
    // The speed is replaced on every step, so gravity does not bend the leap while the wind-up
    // lasts.
    setVelocity(playMove->rb.get(), {leapX(), data().ReculForce});
    spread();
}

void fallBoss::strike() {
    // The sideways speed is dropped, so the slam is vertical; the sign of DashForce in the data
    // decides whether it goes down or up.
    setVelocity(playMove->rb.get(), {0, data().DashForce});
    spread();
}

void fallBoss::strikeEnd() {
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
    hitthings = false;
}

void fallBoss::resolveObject() {
    hittobj = false;
    // The offset itself serves as the speed: an object 2 to the right of the torso leaves to the
    // right at 2, and a farther one faster.
    if (knockBody && playMove->rb) knockBody->setVelocity(knockBody->position() - playMove->rb->position());
}

// The push points away from the attacker and grows with distance: a centre 1.5 to the right with
// knockbackCenter 10 is thrown at 15.
void fallBoss::blowPush(UnitLife& victim) {
    // A victim that has lost a limb takes the blow without the push.
    if (victim.entier && victim.centre && playMove->rb)
        victim.centre->setVelocity((victim.centre->position() - playMove->rb->position()) * data().knockbackCenter);
}

void fallBoss::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // A slam that ends by itself leaves hand 1 limp unless it recovered from a hit; an abort too.
    handLimits(pm, true);
    // Comes after handLimits, which switches both hands on and would otherwise undo it.
    if (byStun || !recovered_) useLimits(pm.mainH_1.get(), false);
    for (int i = 0; i < 2; ++i) {
        tint(i, kBlack);
        show(prepHit, i, false);
        halve(blade(i));
        show(Trail, i, false);
    }
    pm.Combat = false;
    pm.controlBras = true;
    if (!byStun) pm.controlBras2 = true;
    pm.controlArme = true;
    halve(pm.main_1.get());
    Slash = false;
}

}  // namespace knockabout
