/*
 * Holds four independent components that correct or react to a fighter's motion. UnStuckPlayer
 * samples positions on a timer and moves the whole body back to the oldest sample when a part is
 * stuck. stunMove and HeadAntiStun each act on a single body. selfDam works in two stages: the
 * trigger callback settles weapon and ground contacts at once, but only notes a fighter, whose
 * blow fixedUpdate delivers before switching the hit box off.
 */
#include "game/fighters/addons.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"
#include "game/fighters/weapon_list.h"

namespace knockabout {

void UnStuckPlayer::describe(eng::Describe<UnStuckPlayer>& d) {
    d.field("rbs", &UnStuckPlayer::rbs)
        .field("oldPos", &UnStuckPlayer::oldPos)
        .field("CharStat", &UnStuckPlayer::CharStat)
        .field("active", &UnStuckPlayer::active)
        .field("LastPos", &UnStuckPlayer::LastPos)
        .method("CheckPos", &UnStuckPlayer::CheckPos)
        .method("PlayerStuck", &UnStuckPlayer::PlayerStuck);
}

namespace {
PlayerDirection* bodyOf(const eng::Ref<UnitLife>& life) { return life ? life->playDir.get() : nullptr; }
}  // namespace

void UnStuckPlayer::start() {
    active = true;
    // The history starts where the fighter stands: an early un-sticking must not fling it to (0, 0).
    PlayerDirection* pd = bodyOf(CharStat);
    eng::Vec2 here = pd && pd->rb ? pd->rb->position() : transform().position();
    oldPos.assign(3, here);
    invokeRepeating("CheckPos", 1, 0.5f);
}

void UnStuckPlayer::CheckPos() {
    PlayerDirection* pd = bodyOf(CharStat);
    if (!pd || !pd->rb || CharStat->stun || pd->state != 0 || pd->Combat || !active || pd->stunBras >= 1) return;
    bool clean = true;
    for (auto& b : rbs) {
        if (!b || b->velocity().sqrMagnitude() >= 0.001f) continue;
        // A nearly still body with the ground right at its origin counts as stuck. Returning here
        // leaves the history unshifted, so the bad place does not enter it.
        if (traceRay(b->position(), {0, -1}) < 0.001f) {
            PlayerStuck();
            return;
        }
        // A still body that is not stuck blocks the recording too: a place is stored only when
        // each body present is moving.
        clean = false;
    }
    if (!clean) return;
    oldPos.resize(3);
    // The shift starts at the oldest entry so that none is overwritten before it is copied: A, B,
    // C becomes new, A, B.
    oldPos[2] = oldPos[1];
    oldPos[1] = oldPos[0];
    oldPos[0] = pd->rb->position();
    for (size_t i = 0; i < LastPos.size() && i < 3; ++i)
        if (LastPos[i]) LastPos[i]->transform.setPosition(oldPos[i]);
}

float UnStuckPlayer::traceRay(eng::Vec2 origin, eng::Vec2 dir) const {
    auto& ph = world().physics();
    int layer = ph.layerByName(tags::GroundLayer);
    // Without the layer the answer is infinity, which CheckPos reads as not stuck. The test also
    // keeps a negative count out of the shift below.
    if (layer < 0) return std::numeric_limits<float>::infinity();
    eng::RaycastHit hit = ph.raycast(origin, dir, 100, 1u << layer);
    return hit ? hit.distance : std::numeric_limits<float>::infinity();
}

void UnStuckPlayer::PlayerStuck() {
    PlayerDirection* pd = bodyOf(CharStat);
    if (!pd || !pd->rb || oldPos.size() < 3) return;
    // Every body goes to the oldest clean place; the joints pull the pose back apart within a few steps.
    for (auto* b : pd->bodies())
        if (b) b->setPose(oldPos[2], b->rotation());
}

// While rising, only the sideways speed is braked. In a fall slower than 20 both parts are: (10.5,
// -13) becomes (10, -10). From -20 downwards the velocity is left alone.
void stunMove::fixedUpdate() {
    if (!rb) return;
    eng::Vec2 v = rb->velocity();
    if (v.y >= 0) rb->setVelocity({v.x / 1.05f, v.y});
    else if (v.y > -20) rb->setVelocity({v.x / 1.05f, v.y / 1.3f});
}

// The push opposes the head's velocity at the contact and grows with it: (0, -4) gives a push of
// (0, 4.4).
void HeadAntiStun::onCollisionEnter(const eng::Collision& c) {
    if (!tete || !c.otherObject || c.otherObject->tag != tags::Ground) return;
    tete->addForce(tete->velocity() * -1.1f, true);
}

void selfDam::describe(eng::Describe<selfDam>& d) {
    d.field("uni", &selfDam::uni)
        .field("self", &selfDam::self)
        .field("rbCentre", &selfDam::rbCentre)
        .field("hm", &selfDam::hm)
        .field("partPunch", &selfDam::partPunch)
        .field("Search", &selfDam::Search)
        .field("TouchPlayer", &selfDam::TouchPlayer);
}

// The pool is looked up once; Search goes up even when no pool was found, so the lookup is not
// repeated.
void selfDam::onEnable() {
    if (!Search) {
        if (auto* pool = world().findObjectOfType<weaponList>(true)) partPunch = pool->particleEffect;
        Search = true;
    }
    TouchPlayer = false;
}

void selfDam::hitParticle(eng::Color c) {
    for (auto& p : partPunch) {
        // Takes the first inactive effect and places it before activating it. When all are busy,
        // no effect is shown.
        if (!p || p->gameObject().activeSelf()) continue;
        p->startColor = c;
        p->transform().setPosition(transform().position());
        p->gameObject().setActive(true);
        return;
    }
}

void selfDam::end() {
    gameObject().setActive(false);
    setEnabled(false);
    TouchPlayer = false;
}

void selfDam::onTriggerEnter(eng::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    const int layer = gameObject().layer();
    if (tag == tags::BodyPart) {
        if (layer == 11 || layer == 12) {
            hm = &other;
            // Set after setEnabled, because onEnable clears this flag and could otherwise wipe the
            // contact just noted.
            setEnabled(true);
            TouchPlayer = true;
        }
    } else if (tag == tags::Weapon) {
        end();
        if (self) hitParticle(self->col);
    } else if (tag == tags::Ground || tag == tags::Loose) {
        gameObject().setActive(false);
        if (self && rbCentre) {
            const float v2 = rbCentre->velocity().sqrMagnitude();
            // landingDamage adds the life really lost, not the amount asked for. A landing at
            // speed 40 asks for 1600 / 800 = 2.
            const float before = self->MaxHp;
            self->ApplyDamage(v2 / 800);
            landingDamage += before - self->MaxHp;
            self->playFrom(self->collSound, (1 - self->cameraDistance2() / 3000) * v2 / 6000);
        }
    }
}

void selfDam::fixedUpdate() {
    if (!TouchPlayer) return;
    // The speed is read before the thrower's own bodies are cut to a tenth below, since the damage
    // and the sound both depend on it.
    eng::Vec2 v = rbCentre ? rbCentre->velocity() : eng::Vec2{};
    uni = hm ? hm->gameObject().getComponentInParent<UnitLife>() : nullptr;
    if (PlayerDirection* target = bodyOf(uni)) {
        setVelocity({target->rb.get(), target->rb2.get(), target->tete.get()}, v * 0.5f);
        // At speed 20 the squared speed is 400, giving damage 0.8 and a stun of 1. A slower touch,
        // up to a squared speed of 5, only passes on half the velocity.
        if (v.sqrMagnitude() > 5) {
            ++fightersHit;
            uni->ApplyDamage(v.sqrMagnitude() / 500);
            uni->StunActivate(v.sqrMagnitude() / 400);
        }
    }
    if (PlayerDirection* me = bodyOf(self))
        for (auto* b : {me->rb.get(), me->rb2.get(), me->tete.get()})
            if (b) b->setVelocity(b->velocity() * 0.1f);
    end();
    if (self) hitParticle(self->col);
    if (self) self->playFrom(self->hitSound, (1 - self->cameraDistance2() / 3000) * v.sqrMagnitude() / 700);
}

}  // namespace knockabout
