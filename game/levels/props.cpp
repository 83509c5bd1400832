/*
 * Gives level props their reactions to contacts: collision and trigger handlers pick out fighters
 * and weapons by layer and tag and change the prop's state, and the fixed steps carry that state
 * on. Several components use their enabled flag as the state, so a handler that switches the
 * component on also starts its per-step movement. The struck prop has the longest path: strike, a
 * short arming delay, hit, break, and a reset on disable that readies the same object for another
 * use. Damage and stun reach a fighter through the UnitLife found above the collider that was
 * touched.
 */
#include "game/levels/props.h"

#include <algorithm>
#include <limits>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/core/list_sounds.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"
#include "game/view/cam.h"
#include "game/view/music.h"

namespace knockabout {

namespace {
// The attack layers lie exactly two above the sides they belong to (11 and 9, 12 and 10).
// destObject::strike subtracts 2 on that basis, so these numbers can only be changed together.
constexpr int kLoose = 8, kPlayerSide = 9, kEnemySide = 10, kPlayerAttack = 11, kEnemyAttack = 12;

bool isAttackLayer(int l) { return l == kPlayerAttack || l == kEnemyAttack; }

}  // namespace

// ---- movingPlatform ----

void movingPlatform::describe(eng::Describe<movingPlatform>& d) {
    d.field("start", &movingPlatform::start)
        .field("rb", &movingPlatform::rb)
        .field("speed", &movingPlatform::speed);
}

void movingPlatform::awake() {
    if (!rb) rb = getComponent<eng::Rigidbody2D>();
}

void movingPlatform::onCollisionEnter(const eng::Collision& c) {
    // The start flag is never cleared here, so a touch by the player starts the platform once;
    // after it has landed, another touch does not set it off again.
    if (c.otherObject->layer() == kPlayerSide && !start) {
        setEnabled(true);
        start = true;
        // Leaves the position free and only the rotation locked; under the full freeze the body
        // could not travel.
        if (rb) rb->setConstraints(eng::FreezeRotation);
    } else if (c.otherObject->tag == tags::Ground) {
        setEnabled(false);
        if (rb) rb->setConstraints(eng::FreezeAll);
    }
}

void movingPlatform::fixedUpdate() {
    if (!rb) return;
    const eng::Vec2 r = transform().right();
    // The right axis turned by −90°: an unrotated platform has right (1, 0) and so moves along (0,
    // −1).
    const eng::Vec2 down{r.y, -r.x};
    rb->movePosition(rb->position() + down * (speed * world().time.fixedDeltaTime));
}

// ---- DisapearPlatform, lava, rotateSpyke, FollowXPos ----

void DisapearPlatform::onCollisionEnter(const eng::Collision& c) {
    if (c.otherObject->layer() == kPlayerSide) world().destroy(&gameObject());
}

void lava::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    // Both conditions are needed: the layer picks the two fighter sides, and the tag leaves out
    // whatever else lives on those layers.
    if ((o.layer() != kPlayerSide && o.layer() != kEnemySide) || o.tag != tags::BodyPart) return;
    // A body part of no fighter (a loose limb, a shield) is no hit.
    UnitLife* life = o.getComponentInParent<UnitLife>();
    if (!life) return;
    life->ApplyDamage(damage);
    if (life->centre) life->centre->setVelocity(eng::insideUnitCircle(world().random) * knock);
}

void rotateSpyke::describe(eng::Describe<rotateSpyke>& d) { d.field("speedRot", &rotateSpyke::speedRot); }

void rotateSpyke::awake() {
    eng::Rigidbody2D* b = getComponent<eng::Rigidbody2D>();
    // Only a kinematic body is kept. With any other body type, or none, rb_ stays null and
    // fixedUpdate turns the transform instead.
    if (b && b->bodyType() == eng::BodyType::Kinematic) rb_ = b;
}

void rotateSpyke::fixedUpdate() {
    if (rb_)
        rb_->setAngularVelocity(speedRot);
    else
        transform().setRotation(transform().rotation() + speedRot * world().time.fixedDeltaTime);
}

void FollowXPos::describe(eng::Describe<FollowXPos>& d) {
    d.field("target", &FollowXPos::target).field("bx", &FollowXPos::bx);
}

void FollowXPos::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() != kPlayerSide) return;
    eng::log::info(gameObject().name, " follows ", other.gameObject().name);
    target = &other.gameObject();
    setEnabled(true);
    // The trigger is used up by the first player-side collider, so later body parts do not replace
    // the target.
    if (bx) bx->setEnabled(false);
}

void FollowXPos::fixedUpdate() {
    if (!target) {
        setEnabled(false);
        return;
    }
    transform().setPosition({target->transform.position().x, transform().position().y});
}

// ---- EnergyCaisse ----

void EnergyCaisse::describe(eng::Describe<EnergyCaisse>& d) {
    d.field("barrier", &EnergyCaisse::barrier)
        .field("part", &EnergyCaisse::part)
        .field("Effect", &EnergyCaisse::Effect)
        .field("sp", &EnergyCaisse::sp)
        .field("sign", &EnergyCaisse::sign)
        .field("intensity", &EnergyCaisse::intensity)
        .field("speed", &EnergyCaisse::speed)
        .field("curve", &EnergyCaisse::curve)
        .method("TouchWeakPoint", &EnergyCaisse::TouchWeakPoint);
}

// Finds the barrier by comparing squared distances, which order the same as distances and need no
// root. Any barrier set beforehand is dropped; at equal distance the first one found stays, and
// with no platformShot in the scene barrier remains null.
void EnergyCaisse::start() {
    const eng::Vec2 here = transform().position();
    float best = std::numeric_limits<float>::infinity();
    barrier = nullptr;
    for (platformShot* s : world().findObjectsOfType<platformShot>()) {
        float d = (s->transform().position() - here).sqrMagnitude();
        if (d < best) {
            best = d;
            barrier = &s->gameObject();
        }
    }
}

void EnergyCaisse::fixedUpdate() {
    // The wrap comes before the evaluation, so the curve is not read beyond 1. With a speed of
    // 0.25 it is read at 0, 0.25, 0.5, 0.75 and 1, and then at 0 again.
    if (sign > 1) sign = 0;
    intensity = curve.evaluate(sign);
    sign += speed;
    if (sp) sp->color.a = intensity;
}

void EnergyCaisse::onTriggerEnter(eng::Collider2D& other) {
    const eng::GameObject& o = other.gameObject();
    if (o.tag == tags::Weapon && o.layer() == kPlayerAttack) TouchWeakPoint();
}

void EnergyCaisse::onCollisionEnter(const eng::Collision& c) {
    const int own = gameObject().layer();
    // Unlike the trigger path, a solid contact counts only while the box itself is on an attack
    // layer.
    if (c.otherObject->tag == tags::Weapon && c.otherObject->layer() == kPlayerAttack && isAttackLayer(own))
        TouchWeakPoint();
}

void EnergyCaisse::TouchWeakPoint() {
    // Several contacts can arrive for one blow; once the box is inactive the later ones do
    // nothing.
    if (!gameObject().activeSelf()) return;
    if (barrier) barrier->setActive(false);
    if (Effect) {
        // The effect is detached before the box is switched off, since a child of an inactive
        // object would not be shown.
        Effect->transform.setParent(nullptr);
        Effect->setActive(true);
    }
    gameObject().setActive(false);
}

// ---- destObject ----

void destObject::describe(eng::Describe<destObject>& d) {
    d.field("Attacked", &destObject::Attacked)
        .field("timeDestroy", &destObject::timeDestroy)
        .field("timeImmobile", &destObject::timeImmobile)
        .field("rb", &destObject::rb)
        .field("sp", &destObject::sp)
        .field("spTeam", &destObject::spTeam)
        .field("cl", &destObject::cl)
        .field("effectDestroy", &destObject::effectDestroy)
        .field("knockBody", &destObject::knockBody)
        .field("objectInfo", &destObject::objectInfo)
        .field("layeur", &destObject::layeur)
        .field("DestroyFunc", &destObject::DestroyFunc)
        .field("dam", &destObject::dam)
        .field("Stun", &destObject::Stun)
        .field("source", &destObject::source)
        .field("camData", &destObject::camData)
        .field("soundCollision", &destObject::soundCollision)
        .field("soundExplosion", &destObject::soundExplosion)
        .field("soundHitWeapon", &destObject::soundHitWeapon)
        .field("SoundEn", &destObject::SoundEn)
        .method("Destroy", &destObject::Destroy)
        .method("SoundEnabled", &destObject::SoundEnabled);
}

void destObject::awake() {
    source = InGameSoundManag::shared(world(), source.get());
    if (!camData) camData = world().findObjectOfType<Cam>();
    SoundEn = true;
}

// Falls from 1 at the camera to 0 at a distance of the square root of range, and below 0 beyond
// it. For 2200 that is about 47 units; at 20 units it gives 1 − 400 / 2200, about 0.82. Callers
// need not check the sign, because play drops any volume up to 0.01.
float destObject::nearness(float range) const {
    if (!camData) return 1;
    return 1 - (transform().position() - camData->position()).sqrMagnitude() / range;
}

void destObject::play(const eng::Asset<ListSounds>& bag, float volume) {
    if (!source || !source->effectsOn() || !bag || volume <= 0.01f) return;
    if (const eng::AudioClip* clip = bag->pick(world().random))
        source->playOneShot(*clip, std::min(volume, 1.0f));
}

// Makes the prop a projectile of the striker's side. A new blow restarts the arming delay and may
// change the side, and a static prop becomes dynamic so that it can fly.
void destObject::strike(int layer) {
    setEnabled(true);
    Attacked = true;
    timeDestroy = liveSteps;
    // Attack layer 11 gives side 9 and 12 gives side 10, the values hit compares with the layer of
    // what it touches.
    layeur = layer - 2;
    if (spTeam) spTeam->color = layer == kEnemyAttack ? eng::Color{1, 0, 0, 0.3f} : eng::Color{0, 1, 1, 0.3f};
    if (rb && rb->bodyType() == eng::BodyType::Static) rb->setBodyType(eng::BodyType::Dynamic);
}

void destObject::onTriggerEnter(eng::Collider2D& other) {
    const int layer = other.gameObject().layer();
    if (!isAttackLayer(layer)) return;
    strike(layer);
    if (SoundEn && source && source->effectsOn()) {
        // Mutes further weapon hits until SoundEnabled runs one second later; the strike itself
        // still counts during that time.
        SoundEn = false;
        play(soundHitWeapon, std::min(nearness(2200), 0.5f));
        invoke("SoundEnabled", 1);
    }
}

void destObject::onCollisionEnter(const eng::Collision& c) {
    // The incoming collider is the one that strikes.
    const int layer = c.otherObject->layer();
    // Loudness grows with the squared closing speed: at 20 units per second beside the camera it
    // is 400 / 1000 = 0.4. play caps the result at 1.
    const float impact = c.relativeVelocity.sqrMagnitude() / 1000 * nearness(2200);
    if (isAttackLayer(layer)) {
        strike(layer);
        if (SoundEn && source && source->effectsOn()) {
            SoundEn = false;
            play(soundHitWeapon, impact);
            invoke("SoundEnabled", 1);
        }
    }
    hit(c);
    if (c.otherObject->layer() == kLoose) play(soundCollision, impact);
}

void destObject::hit(const eng::Collision& c) {
    // A strike sets timeDestroy to 700 and each fixed step takes one off, so 698, the first value
    // let through, comes two steps later. This keeps the contact of the blow itself from counting
    // as a hit. DestroyFunc rejects further contacts after the break.
    if (!Attacked || timeDestroy > armedBelow || DestroyFunc || !rb) return;
    const int other = c.otherObject->layer();
    const bool atPlayer = other == kPlayerSide && layeur != kPlayerSide;
    const bool atEnemy = !atPlayer && other == kEnemySide && layeur != kEnemySide;
    if (!atPlayer && !atEnemy) return;
    // Only a fighter takes the hit: a shield or a loose body part on that layer is not one.
    UnitLife* life = c.otherObject->getComponentInParent<UnitLife>();
    if (!life) return;
    // Taken before Destroy makes the body static; damage, stun and knock-back all work from this
    // one reading.
    const eng::Vec2 v = rb->velocity();
    const float v2 = v.sqrMagnitude();
    takeHit(*life, c.otherRigidbody, v);
    if (atPlayer) {
        // With dam at 10, a squared speed of 1.2 gives 4 damage and no stun, while 5.76 reaches
        // the cap of 5 damage and stuns for 5.76.
        life->ApplyDamage(std::clamp(dam / 3 * v2, 1.0f, 5.0f));
        if (Stun && v2 > 5) life->StunActivate(std::clamp(v2, 2.0f, 6.0f));
    } else {
        life->ApplyDamage(dam * 0.5f);
        if (Stun) life->StunActivate(3);
    }
    Destroy();
}

void destObject::takeHit(UnitLife& life, eng::Rigidbody2D* body, eng::Vec2 v) {
    objectInfo = &life;
    knockBody = body;
    if (life.entier && life.centre) life.centre->setVelocity(v * 5);
    // Written after the centre body, so if the struck body is the centre itself it ends at v and
    // not at five times v.
    if (knockBody) knockBody->setVelocity(v);
}

// Breaks the prop once: it stops, disappears and no longer collides, but the object stays active
// so that the effect and sound can play. fixedUpdate switches it off afterwards.
void destObject::Destroy() {
    if (DestroyFunc) return;
    if (rb) rb->setBodyType(eng::BodyType::Static);
    if (sp) sp->setEnabled(false);
    if (spTeam) spTeam->setEnabled(false);
    if (cl) cl->setEnabled(false);
    if (effectDestroy) effectDestroy->setActive(true);
    DestroyFunc = true;
    play(soundExplosion, std::min(nearness(2500), 0.6f));
}

void destObject::fixedUpdate() {
    --timeDestroy;
    // timeImmobile is not reset when the prop speeds up again, so slow steps add up over its
    // active life and the 51st one breaks it.
    if (rb && rb->velocity().sqrMagnitude() < 1 && ++timeImmobile > immobileSteps) Destroy();
    // Without an effect object there is nothing to wait for, and a broken prop goes inactive in
    // this same step.
    if (DestroyFunc && !(effectDestroy && effectDestroy->activeSelf())) gameObject().setActive(false);
}

// Undoes what Destroy changed (body type, renderers, collider, effect, flag) and resets both
// counters, so an object that is activated again starts whole. Whatever Destroy is made to switch
// off in future has to be restored here too.
void destObject::onDisable() {
    knockBody = nullptr;
    objectInfo = nullptr;
    if (rb) rb->setBodyType(eng::BodyType::Dynamic);
    Attacked = true;
    timeDestroy = liveSteps;
    timeImmobile = 0;
    if (effectDestroy) effectDestroy->setActive(false);
    if (sp) sp->setEnabled(true);
    if (spTeam) spTeam->setEnabled(true);
    if (cl) cl->setEnabled(true);
    DestroyFunc = false;
}

}  // namespace knockabout
