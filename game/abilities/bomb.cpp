/*
 * Runs two pooled projectiles by physics steps. BombTimer counts steps from onEnable; at the limit
 * Destroy halts and hides the bomb and shows its explosion child, while the bomb's own object
 * stays active so that fixedUpdate can wait for the child to go out. thought splits a hit in two:
 * onTriggerEnter records the collider and the flight direction, and the next fixedUpdate applies
 * knock, damage or help and ends in vanish. Both rely on onEnable to undo the previous use.
 */
#include "game/abilities/bomb.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_fx.h"
#include "game/combat/damage_zones.h"
#include "game/core/list_sounds.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"
#include "game/view/cam.h"

namespace knockabout {

namespace {

constexpr float kSoundAgain = 1;  // seconds before the bomb's hit sound can play again
constexpr float kImpactScale = 1000;
constexpr float kThoughtKnock = 4;

bool attackLayer(int l) { return l == 11 || l == 12; }

}  // namespace

// ---- BombTimer ----

void BombTimer::describe(eng::Describe<BombTimer>& d) {
    d.field("time", &BombTimer::time)
        .field("timeToDesactive", &BombTimer::timeToDesactive)
        .field("explosion", &BombTimer::explosion)
        .field("rb", &BombTimer::rb)
        .field("sp", &BombTimer::sp)
        .field("cl", &BombTimer::cl)
        .field("DestroyFunc", &BombTimer::DestroyFunc)
        .field("source", &BombTimer::source)
        .field("soundCollision", &BombTimer::soundCollision)
        .field("soundExplosion", &BombTimer::soundExplosion)
        .field("soundHitWeapon", &BombTimer::soundHitWeapon)
        .field("SoundEn", &BombTimer::SoundEn)
        .method("Destroy", &BombTimer::Destroy)
        .method("SoundEnabled", &BombTimer::SoundEnabled);
}

void BombTimer::awake() {
    SoundEn = true;
    if (!source) source = sharedAudioSource(world());
    if (!camData) camData = world().findObjectOfType<Cam>();
    eng::log::info(gameObject().path(), ": bomb ready");
}

void BombTimer::onEnable() {
    if (sp) sp->setEnabled(true);
    if (cl) cl->setEnabled(true);
    if (explosion) {
        explosion->setActive(false);
        explosion->transform.setLocalPosition({});
    }
    DestroyFunc = false;
    time = 0;
}

// With timeToDesactive at 100, the 100th step after enabling explodes. The counter goes on during
// the blast, but a second Destroy returns at once on DestroyFunc.
void BombTimer::fixedUpdate() {
    ++time;
    if (time >= timeToDesactive) {
        time = 0;
        Destroy();
    }
    // The bomb has to outlast its blast, as deactivating it would hide the child too. With no
    // explosion child it goes back in the same step it explodes.
    if (DestroyFunc && !(explosion && explosion->activeSelf())) gameObject().setActive(false);
}

void BombTimer::Destroy() {
    if (DestroyFunc) return;
    if (rb) {
        // Halted first: the explosion is a child and would otherwise travel on with the bomb.
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
    if (sp) sp->setEnabled(false);
    if (cl) cl->setEnabled(false);
    if (explosion) {
        explosion->transform.setLocalPosition({});
        // The blast strikes for the side whose attack layer the thrower gave the bomb.
        if (const int layer = gameObject().layer(); layer == 11 || layer == 12) explosion->setLayer(layer);
        // A zone swells from nothing at every explosion, not from the size the last one reached.
        if (auto* zone = explosion->getComponent<GrowingZone>()) zone->Size = 0;
        explosion->setActive(true);
    }
    DestroyFunc = true;
    play(soundExplosion, cappedVolume(world(), transform().position(), 2500, 0.6f));
}

void BombTimer::play(const eng::Asset<ListSounds>& bag, float volume) { playBag(world(), source.get(), bag, volume); }

// Mutes itself for kSoundAgain seconds, so a burst of weapon contacts makes one sound.
// SoundEnabled is called by name, so renaming it means changing this string.
void BombTimer::hitSound(float volume) {
    SoundEn = false;
    play(soundHitWeapon, volume);
    invoke("SoundEnabled", kSoundAgain);
}

// The two tests are separate: layer 8 is judged on the other object, the attack layers on the
// collider that was met. The layer 8 sound has no one-second pause.
void BombTimer::onCollisionEnter(const eng::Collision& c) {
    // A knock: the harder it is, the louder, up to full volume.
    auto impact = [&] {
        const float v = cappedVolume(world(), transform().position(), 2200, 1);
        if (v <= 0) return -1.0f;
        // With v at 1, a relative speed of 3 gives 9 / 1000, under the 0.01 floor, so -1; 20 gives
        // 0.4; 40 gives 1.6, capped at 1.
        const float k = c.relativeVelocity.sqrMagnitude() / kImpactScale * v;
        return k <= 0.01f ? -1.0f : std::min(k, 1.0f);
    };
    if (c.otherObject && c.otherObject->layer() == 8) play(soundCollision, impact());
    if (c.otherCollider && attackLayer(c.otherCollider->gameObject().layer()) && SoundEn) hitSound(impact());
}

void BombTimer::onTriggerEnter(eng::Collider2D& other) {
    if (!attackLayer(other.gameObject().layer()) || !SoundEn) return;
    hitSound(cappedVolume(world(), transform().position(), 2200, 0.5f));
}

// ---- thought ----

void thought::describe(eng::Describe<thought>& d) {
    d.field("uni", &thought::uni)
        .field("sender", &thought::sender)
        .field("dir", &thought::dir)
        .field("timeHitBox", &thought::timeHitBox)
        .field("jl", &thought::jl)
        .field("Hitbox", &thought::Hitbox)
        .field("Search", &thought::Search)
        .field("TouchPlayer", &thought::TouchPlayer)
        .field("StunTime", &thought::StunTime)
        .field("Damage", &thought::Damage)
        .field("source", &thought::source)
        .field("soundCollSol", &thought::soundCollSol)
        .field("soundColHit", &thought::soundColHit)
        .method("initHitbox", &thought::initHitbox)
        .method("init", &thought::init)
        .method("particlePro", &thought::particlePro);
}

void thought::awake() {
    if (!source) source = sharedAudioSource(world());
    if (!camData) camData = world().findObjectOfType<Cam>();
}

void thought::init() {
    if (Search) return;
    partPunch = hitParticlePool(world());
    Search = true;
}

void thought::initHitbox() {
    if (Hitbox) Hitbox->setEnabled(true);
}

void thought::onEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        init();
    }
    if (Hitbox) Hitbox->setEnabled(false);
    // A fallback: onTriggerEnter replaces it when the thought is moving at the moment of touch.
    if (auto* b = getComponent<eng::Rigidbody2D>()) dir = b->velocity();
    TouchPlayer = false;
    jl.reset();
    // A thought put away before its hit box armed must not be armed early by the old call.
    cancelInvoke("initHitbox");
    invoke("initHitbox", timeHitBox);
}

void thought::onDisable() {
    if (Hitbox) Hitbox->setEnabled(false);
    cancelInvoke("initHitbox");
}

void thought::particlePro() {
    const auto* s = getComponent<eng::ShapeRenderer>();
    showHitParticle(partPunch, s ? s->color : eng::Color{1, 1, 1, 1}, transform().position());
}

void thought::play(const eng::Asset<ListSounds>& bag) {
    playBag(world(), source.get(), bag, cappedVolume(world(), transform().position(), 500, 0.3f));
}

// Clearing TouchPlayer also drops a body hit still waiting for fixedUpdate: a thought that meets a
// body and then the ground before the next step does no harm. The particles come from partPunch,
// so they can show with the thought already off.
void thought::vanish() {
    gameObject().setActive(false);
    particlePro();
    TouchPlayer = false;
}

void thought::onTriggerEnter(eng::Collider2D& other) {
    // Contacts queued behind the one that put it away.
    if (!gameObject().activeSelf()) return;
    eng::GameObject& o = other.gameObject();
    if (o.tag == tags::BodyPart) {
        // Held at its sender's head before the throw: its own thrower is never touched.
        if (sender && o.getComponentInParent<UnitLife>() == sender.get()) return;
        // Recorded here and dealt with in fixedUpdate. If several bodies are met before that step,
        // the last one takes the hit alone.
        jl = &other;
        TouchPlayer = true;
        // The knock follows the flight as it is now: the thrower may give the speed after enabling it.
        if (auto* b = getComponent<eng::Rigidbody2D>(); b && b->velocity().sqrMagnitude() > 0) dir = b->velocity();
    } else if (o.tag == tags::Weapon || o.tag == tags::Loose) {
        vanish();
        play(soundCollSol);
        return;
    } else if (o.tag == tags::Ground) {
        vanish();
        return;
    }
    if (o.layer() == 8) play(soundCollSol);
}

// Applies a recorded contact once, because vanish clears TouchPlayer. If the collider or its
// UnitLife is gone, the thought still plays its sound and vanishes.
void thought::fixedUpdate() {
    if (!TouchPlayer) return;
    play(soundColHit);
    eng::Collider2D* c = jl.get();
    uni = c ? c->gameObject().getComponentInParent<UnitLife>() : nullptr;
    if (UnitLife* u = uni.get()) {
        // The knock comes before the layer test, so friend and foe are thrown alike.
        if (u->playDir && u->playDir->rb) u->playDir->rb->setVelocity(dir * kThoughtKnock);
        const int l = c->gameObject().layer();
        const bool playerSideSender = sender && sender->Ally;
        // For an Ally sender with Damage 10, a body on layer 10 gets ApplyDamage(10) and one on
        // layer 9 gets ApplyDamage(-20). A missing sender counts as not Ally, which swaps the
        // layers.
        const int harmed = playerSideSender ? 10 : 9;
        const int helped = playerSideSender ? 9 : 10;
        if (l == harmed) {
            u->ApplyDamage(Damage);
        } else if (l == helped) {
            u->BiggerReverseTimer();
            u->ApplyDamage(-2 * Damage);
            u->stunRes *= 2;
        }
    }
    vanish();
}

}  // namespace knockabout
