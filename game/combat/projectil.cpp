/*
 * Turns trigger contacts into hits, stops and sounds. Touching a body part just records the
 * collider and raises TouchPlayer; the next fixedUpdate applies knockback and damage, reports to
 * the gun and deactivates the bullet. Weapons, loose objects and ground end the flight inside the
 * trigger callback itself and cancel a pending hit.
 */
#include "game/combat/projectil.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "game/combat/combat_fx.h"
#include "game/combat/shot_pl.h"
#include "game/core/list_sounds.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void projectil::describe(eng::Describe<projectil>& d) {
    d.field("uni", &projectil::uni)
        .field("dir", &projectil::dir)
        .field("jm", &projectil::jm)
        .field("partPunch", &projectil::partPunch)
        .field("Search", &projectil::Search)
        .field("TouchPlayer", &projectil::TouchPlayer)
        .field("StunTime", &projectil::StunTime)
        .field("Damage", &projectil::Damage)
        .field("knockBack", &projectil::knockBack)
        .field("soundCollSol", &projectil::soundCollSol)
        .field("soundColHit", &projectil::soundColHit)
        .field("source", &projectil::source);
}

void projectil::awake() {
    if (!source) source = sharedAudioSource(world());
}

void projectil::onEnable() {
    if (auto* rb = getComponent<eng::Rigidbody2D>()) dir = rb->velocity();
    // A pooled bullet comes back with the state of its last flight, so a pending hit must not
    // survive into the new one.
    TouchPlayer = false;
    jm.reset();
}

void projectil::init() {
    // Search serves as the done mark: start and particlePro both call this, and whichever comes
    // first moves the effect out of the bullet.
    if (Search) return;
    Search = true;
    if (partPunch) partPunch->gameObject().transform.setParent(gameObject().parent(), true);
}

void projectil::particlePro() {
    init();
    if (!partPunch) return;
    if (auto* sp = getComponent<eng::ShapeRenderer>()) partPunch->startColor = sp->color;
    eng::GameObject& fx = partPunch->gameObject();
    // The effect may still be active from an earlier impact, where setActive(true) alone would
    // change nothing; switching it off first gives each impact a fresh start.
    fx.setActive(false);
    fx.setActive(true);
    fx.transform.setPosition(transform().position());
}

bool projectil::armed() const {
    const int l = gameObject().layer();
    return l == 11 || l == 12;
}

void projectil::stop() {
    gameObject().setActive(false);
    particlePro();
}

void projectil::playFrom(const eng::Asset<ListSounds>& bag) {
    playBag(world(), source.get(), bag, cappedVolume(world(), transform().position(), 500, 0.3f));
}

void projectil::onTriggerEnter(eng::Collider2D& other) {
    // One step can report several contacts; those that arrive after the bullet has stopped are
    // dropped.
    if (!gameObject().activeSelf()) return;
    eng::GameObject& o = other.gameObject();
    if (o.tag == tags::BodyPart && armed()) {
        jm = &other;
        setEnabled(true);
        TouchPlayer = true;
    }
    // PunchPl tags the fist as Loose during a punch, so a punching fist stops the bullet here
    // instead of taking a hit.
    if (o.tag == tags::Weapon || o.tag == tags::Loose) {
        stop();
        setEnabled(false);
        TouchPlayer = false;
        if (o.tag == tags::Loose)
            if (eng::Rigidbody2D* b = other.attachedRigidbody()) b->setVelocity(dir);
        playFrom(soundCollSol);
    }
    if (o.tag == tags::Ground) {
        stop();
        TouchPlayer = false;
    }
    // Tested apart from the tags: a layer 8 object that matches none of them makes the sound
    // without stopping the bullet.
    if (o.layer() == 8) playFrom(soundCollSol);
}

void projectil::fixedUpdate() {
    if (!TouchPlayer) return;
    TouchPlayer = false;
    uni = jm ? jm->gameObject().getComponentInParent<UnitLife>() : nullptr;
    if (UnitLife* u = uni.get()) {
        // Replaces the body's velocity: with dir (20, 0) and knockBack 0.5 it becomes (10, 0). A
        // collider without a UnitLife above it skips this block, yet the bullet still ends with
        // its effect and sound.
        if (u->playDir && u->playDir->rb) u->playDir->rb->setVelocity(dir * knockBack);
        u->ApplyDamage(Damage);
        if (ShotPl* s = shooter.get()) s->bulletHit();
    }
    gameObject().setActive(false);
    setEnabled(false);
    particlePro();
    playFrom(soundColHit);
}

// An effect still parented to the bullet needs no call here, since it is destroyed with its
// parent.
void projectil::onDestroy() {
    // The impact effect left the bullet at its first launch: it goes with it.
    if (Search && partPunch && partPunch->gameObject().parent() != &gameObject())
        world().destroy(&partPunch->gameObject());
}

void projJoueur::describe(eng::Describe<projJoueur>& d) {
    d.field("shot", &projJoueur::shot).field("bullet", &projJoueur::bullet).field("regress", &projJoueur::regress);
}

}  // namespace knockabout
