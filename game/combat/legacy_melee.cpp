/*
 * Runs a headbutt and two foot motions as fixed timelines counted in physics steps, plus two hurt
 * boxes that damage and fling whoever touches them. A motion takes `time` 0 as its cue to save
 * what it will change and to claim the body through `Combat`; at its last step it disables itself
 * and sets `time` back to 0. The collision and trigger callbacks only record who was struck, and a
 * later fixed step applies stun and velocities.
 */
#include "game/combat/legacy_melee.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_fx.h"
#include "game/combat/dash_player.h"
#include "game/combat/relays.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"
#include "game/view/cam.h"

namespace knockabout {

namespace {

eng::Vec2 scaleOf(const eng::Rigidbody2D* b) { return b ? b->gameObject().transform.localScale() : eng::Vec2{1, 1}; }

void setEnabledIf(eng::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

// Changes the rotation bit alone, so the body's other constraints survive.
void freezeRotation(eng::Rigidbody2D* b, bool on) {
    if (!b) return;
    const int c = b->constraints();
    b->setConstraints(on ? (c | eng::FreezeRotation) : (c & ~eng::FreezeRotation));
}

void stop(eng::Rigidbody2D* b) {
    if (b) b->setVelocity({});
}

}  // namespace

// ---- the shared part ----

void LegacyMelee::describe(eng::Describe<LegacyMelee>& d) {
    d.field("playMove", &LegacyMelee::playMove)
        .field("time", &LegacyMelee::time)
        .field("angle", &LegacyMelee::angle)
        .field("dirHit", &LegacyMelee::dirHit)
        .field("dashPower", &LegacyMelee::dashPower)
        .field("interM", &LegacyMelee::interM)
        .field("hitthings", &LegacyMelee::hitthings)
        .field("hittobj", &LegacyMelee::hittobj)
        .field("hitArme", &LegacyMelee::hitArme)
        .field("knockBody", &LegacyMelee::knockBody)
        .field("objectInfo", &LegacyMelee::objectInfo)
        .field("source", &LegacyMelee::source)
        .field("punch", &LegacyMelee::punch)
        .field("camData", &LegacyMelee::camData)
        .field("partPunch", &LegacyMelee::partPunch)
        .field("size", &LegacyMelee::size)
        .field("size_Y", &LegacyMelee::size_Y)
        .field("AEnlever", &LegacyMelee::AEnlever)
        .method("Begin", &LegacyMelee::Begin);
}

void LegacyMelee::onEnable() {
    // A pool or source that is already set is kept; the shared ones only fill gaps.
    if (partPunch.empty()) partPunch = hitParticlePool(world());
    if (!source) source = sharedAudioSource(world());
}

void LegacyMelee::keepFootSize() {
    size = scaleOf(playMove->Pied1.get());
    size_Y = size.y;
}

void LegacyMelee::endMotion(bool balanceAndLegs) {
    PlayerDirection& pm = *playMove;
    setEnabled(false);
    pm.Combat = false;
    pm.controlBras = true;
    // The next run recognises its first step by a clock at 0.
    time = 0;
    // A motion that never switched balance and legs off passes false and leaves them as they are.
    if (!balanceAndLegs) return;
    balance(pm, true);
    legs(pm, true);
}

// ---- the headbutt ----

void Head_hit::describe(eng::Describe<Head_hit>& d) {
    d.base<LegacyMelee>().field("grabScript", &Head_hit::grabScript);
}

void Head_hit::fixedUpdate() {
    if (!playMove || !playMove->tete || !playMove->rb) return;
    PlayerDirection& pm = *playMove;
    eng::Rigidbody2D& head = *pm.tete;
    eng::GameObject& headObj = head.gameObject();
    // First step only: scale and layer are saved for `finish`, and `dirHit` is fixed here, so
    // turning the aim later does not bend the butt.
    if (time == 0) {
        pm.Combat = true;
        pm.controlBras = false;
        dirHit = pm.direction;
        size = headObj.transform.localScale();
        size_Y = size.y;
        setEnabledIf(pm.corpsScript1.get(), false);
        freezeRotation(pm.rb.get(), true);
        // The layer the head goes back to, whatever happens to it meanwhile.
        headLayer_ = headObj.layer();
        headObj.setLayer(headLayer_ + 2);
    }
    ++time;
    // The wind-up covers steps 1 to 14, the dash steps 15 to 50. The dash layer comes from the
    // hand; without a hand the head stays on the layer set at the start.
    if (time == 15) {
        if (pm.main_1) headObj.setLayer(pm.main_1->gameObject().layer() + 2);
        freezeRotation(pm.rb.get(), false);
        setEnabledIf(pm.corpsScript2.get(), false);
    }
    if (time < 15) {
        head.addForce(dirHit * -interM, true);
        pm.rb->setVelocity(dirHit * -interM);
        if (pm.Pied1) pm.Pied1->setVelocity(dirHit * interM);
        if (pm.Pied2) pm.Pied2->setVelocity(dirHit * interM);
        // Fourteen steps of 1.02 swell the head to about 1.32 times its size; `finish` writes the
        // saved scale back.
        headObj.transform.setLocalScale(headObj.transform.localScale() * 1.02f);
    } else {
        head.addForce(dirHit * dashPower + eng::Vec2{0, 100});
        if (pm.rb2)
            pm.rb2->movePosition(pm.rb2->position() + dirHit * (dashPower / 3 * world().time.fixedDeltaTime));
        // The torso takes the exact opposite of the head's force, lift included, so the two cancel
        // as a pair; `rb2` is carried forward by position instead, at dashPower / 3 units a
        // second.
        pm.rb->addForce(dirHit * -dashPower - eng::Vec2{0, 100});
        if (pm.main_1) pm.main_1->addForce(dirHit * -dashPower);
        if (pm.main_2) pm.main_2->addForce(dirHit * -dashPower);
    }
    if (time >= 50) finish();
}

// Misses and contacts both end here. The body is restored before the blow is resolved, so it
// recovers even when the victim has been destroyed since the contact.
void Head_hit::finish() {
    PlayerDirection& pm = *playMove;
    eng::GameObject& headObj = pm.tete->gameObject();
    setEnabled(false);
    pm.Combat = false;
    pm.controlBras = true;
    time = 0;
    headObj.transform.setLocalScale(size);
    headObj.setLayer(headLayer_);
    balance(pm, true);
    // A contact before step 15 skips the step that lifts the freeze.
    freezeRotation(pm.rb.get(), false);
    UnitLife* victim = objectInfo.get();
    // `objectInfo` keeps its last fighter after the butt, so `hitthings` must gate the blow. A
    // loose object or a weapon ends the butt early without any stun or fling.
    if (hitthings && victim && knockBody) {
        showHitParticle(partPunch, victim->col, knockBody->position());
        // Recoil depends on how far the aim has turned since the start: with `dirHit` (1, 0), an
        // unchanged aim gives (-50, 0), an aim straight up (-100, 50), a reversed one (-150, 0).
        const eng::Vec2 back = pm.direction * 50 - dirHit * 100;
        pm.rb->setVelocity(back);
        if (pm.rb2) pm.rb2->setVelocity(back);
        if (victim->centre) victim->centre->setVelocity(dirHit * 100);
        // Set after the centre's speed: when the struck body is the centre itself, 50 replaces
        // 100.
        knockBody->setVelocity(dirHit * 50);
        victim->StunActivate(2);
        shakeCamera(world(), 7, 0.5f);
    }
    hitthings = false;
    hittobj = false;
    hitArme = false;
}

void head_to::describe(eng::Describe<head_to>& d) { d.field("head_data", &head_to::head_data); }

// Sorts a contact by the other object's tag and leaves the result in the headbutt's fields; no
// body is moved from inside the callback.
void head_to::onCollisionEnter(const eng::Collision& c) {
    Head_hit* h = head_data.get();
    if (!h || !h->enabled() || !h->contactWindow() || !c.otherObject || !c.otherRigidbody) return;
    eng::GameObject& other = *c.otherObject;
    if (other.tag == tags::BodyPart) {
        UnitLife* unit = fighterOf(other);
        const UnitLife* self = h->playMove ? h->playMove->Char.get() : nullptr;
        // The wielder's own parts never count, and a fighter is struck only while this object is
        // on an attack layer. The loose object and weapon branches have no such test.
        if (!unit || unit == self || !onAttackLayer(gameObject())) return;
        // The next fixed step raises the clock to 50, applies one last dash force and calls
        // `finish`, where the blow lands.
        h->time = 49;
        h->hitthings = true;
        h->objectInfo = unit;
        h->knockBody = c.otherRigidbody;
    } else if (other.tag == tags::Loose) {
        h->time = 49;
        h->hittobj = true;
        h->knockBody = c.otherRigidbody;
        eng::log::info(gameObject().name, " butted ", other.name);
    } else if (other.tag == tags::Weapon) {
        h->time = 49;
        h->hitArme = true;
        h->knockBody = c.otherRigidbody;
        eng::log::info(gameObject().name, " butted the weapon ", other.name);
    }
}

// ---- the kicks ----

void hit_pied::describe(eng::Describe<hit_pied>& d) { d.base<LegacyMelee>(); }

void hit_pied::fixedUpdate() {
    if (!playMove || !playMove->rb) return;
    PlayerDirection& pm = *playMove;
    if (time == 0) {
        pm.Combat = true;
        pm.controlBras = false;
        balance(pm, false);
        legs(pm, false);
        dirHit = pm.direction;
        keepFootSize();
        pm.control = false;
    }
    ++time;
    if (time == 15) freezeRotation(pm.rb.get(), false);
    // Steps 1 to 19 draw head and feet back against the aim while the hands go forward; from step
    // 20 to 44 nothing is driven and the body coasts.
    if (time < 20) {
        for (eng::Rigidbody2D* b : {pm.tete.get(), pm.Pied1.get(), pm.Pied2.get()})
            if (b) b->addForce(dirHit * -80);
        if (pm.main_1) {
            // 50 units a second, so 1 unit a step at a 0.02 s step. Both hands get the same
            // target, which brings them together.
            const eng::Vec2 target = pm.main_1->position() + dirHit * (50 * world().time.fixedDeltaTime);
            pm.main_1->movePosition(target);
            if (pm.main_2) pm.main_2->movePosition(target);
        }
        // Legs together.
        if (pm.Pied1 && pm.Pied2) pm.Pied2->setPose(pm.Pied1->position(), pm.Pied1->rotation());
        if (pm.jambe_1R && pm.jambe_2R) pm.jambe_2R->setPose(pm.jambe_1R->position(), pm.jambe_1R->rotation());
    }
    if (time >= 45) {
        // These parts are brought to rest first, so balance and legs do not resume against
        // leftover speed.
        for (eng::Rigidbody2D* b : {pm.Pied1.get(), pm.Pied2.get(), pm.tete.get(), pm.rb.get(), pm.jambe_1R.get(),
                                    pm.jambe_2R.get()})
            stop(b);
        endMotion(true);
    }
}

void hit_pied1::describe(eng::Describe<hit_pied1>& d) { d.base<LegacyMelee>(); }

void hit_pied1::fixedUpdate() {
    if (!playMove || !playMove->rb) return;
    PlayerDirection& pm = *playMove;
    if (time == 0) {
        pm.Combat = true;
        pm.controlBras = false;
        dirHit = pm.direction;
        keepFootSize();
        pm.control = false;
    }
    ++time;
    if (time == 15) freezeRotation(pm.rb.get(), false);
    if (time >= 15) {
        // Follows the live aim, not `dirHit`: turning during steps 15 to 40 steers the motion.
        // Speeds are set outright, so whatever the head and torso had before is overwritten.
        if (pm.tete) pm.tete->setVelocity(pm.direction * 20);
        pm.rb->setVelocity(pm.direction * 10);
    }
    if (time >= 40) endMotion(false);
}

// ---- the hurt boxes ----

UnitLife* playerSideFighter(eng::GameObject& touched, const UnitLife* self) {
    if (touched.layer() != 9 || touched.tag != tags::BodyPart) return nullptr;
    UnitLife* unit = fighterOf(touched);
    // A null `self` excludes nobody, and a part that belongs to no fighter gives null either way.
    return unit != self ? unit : nullptr;
}

void hurtAndFling(UnitLife& victim, float damage, float stun, eng::Vec2 fling) {
    victim.ApplyDamage(damage);
    victim.StunActivate(stun);
    PlayerDirection* pd = victim.playDir.get();
    // Without a body to fling, the victim still takes the damage and the stun.
    if (!pd) return;
    // The spin comes from the speed before the fling, so it must precede the loop: a torso moving
    // at 30 along x spins at 6.
    if (pd->rb) pd->rb->setAngularVelocity(pd->rb->velocity().x / 5);
    // One speed for all parts throws the body as a whole.
    for (eng::Rigidbody2D* b : pd->bodies())
        if (b) b->setVelocity(fling);
}

void HurtPoint::describe(eng::Describe<HurtPoint>& d) {
    d.field("mainChar", &HurtPoint::mainChar)
        .field("charac", &HurtPoint::charac)
        .field("cc", &HurtPoint::cc)
        .field("tran", &HurtPoint::tran)
        .field("attack", &HurtPoint::attack)
        .field("attackTime", &HurtPoint::attackTime)
        .method("activate", &HurtPoint::activate);
}

void HurtPoint::onTriggerEnter(eng::Collider2D& other) {
    // `attackTime` locks the box from a touch until `activate`, so one touch cannot strike twice.
    if (attackTime || !enabled()) return;
    UnitLife* unit = playerSideFighter(other.gameObject(), mainChar.get());
    if (!unit) return;
    charac = unit;
    tran = &other.gameObject();
    if (cc) cc->setEnabled(false);
    attack = true;
    attackTime = true;
}

void HurtPoint::fixedUpdate() {
    if (attack) {
        attack = false;
        if (charac && tran) {
            // Not normalized, so the fling grows with distance: a part 1.5 units away leaves at
            // 30.
            const eng::Vec2 away = tran->transform.position() - transform().position();
            hurtAndFling(*charac, 5, 8, away * 20);
        }
        // Scheduled even when the victim is gone by now; otherwise `attackTime` would stay set and
        // the box would never strike again.
        invoke("activate", 1);
    }
    if (!cc) return;
    const bool ownerDown = mainChar && (mainChar->stun || mainChar->ANTI_Stun);
    if (ownerDown)
        cc->setEnabled(false);
    else if (!attackTime)
        cc->setEnabled(true);
}

void HurtPoint::activate() {
    attackTime = false;
    // The owner may have been stunned during the wait; then `cc` stays off and `fixedUpdate`
    // switches it on after the recovery.
    if (cc && !(mainChar && (mainChar->stun || mainChar->ANTI_Stun))) cc->setEnabled(true);
}

void HurtBoxRotate::describe(eng::Describe<HurtBoxRotate>& d) { d.field("charac", &HurtBoxRotate::charac); }

void HurtBoxRotate::onCollisionEnter(const eng::Collision& c) {
    if (!c.otherObject) return;
    eng::log::info(gameObject().name, " touched ", c.otherObject->name);
    const UnitLife* self = getComponentInParent<UnitLife>();
    if (UnitLife* unit = playerSideFighter(*c.otherObject, self)) {
        charac = unit;
        // Being enabled is the pending blow: the next fixed step delivers it. A second fighter
        // touched before that step replaces the first.
        setEnabled(true);
    }
}

void HurtBoxRotate::fixedUpdate() {
    // Disabled before the checks, so a victim that has vanished does not leave the box running.
    setEnabled(false);
    UnitLife* victim = charac.get();
    if (!victim || !victim->playDir || !victim->playDir->rb) return;
    // Measured to the victim's torso, not to the part touched: 3 units away gives a speed of 12.
    const eng::Vec2 away = victim->playDir->rb->position() - transform().position();
    hurtAndFling(*victim, 5, 4, away * 4);
}

}  // namespace knockabout
