/*
 * Implements three shields that react to attack colliders, and the timed vanishing of a fighter.
 * Each shield keeps its state in `disabled`: below 0 it is ready, otherwise it counts down fixed
 * steps. A blow is accepted only when ready; it sets the count and switches the collider off, and
 * fixedUpdate counts down and switches it on again. The shields find the body they protect through
 * their fighter, and do without it when it is missing.
 */
#include "game/abilities/shields.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {

constexpr int kPlayerAttackLayer = 11;

// Rotating shield: the countdown after a blow, and the steps of it where things happen.
constexpr int kRotatingCooldown = 250;
// Counted down from 250, so the fling comes on the 132nd step after the blow and the faint sprite
// on the 231st.
constexpr int kFlingAt = 119;
constexpr int kFaintAt = 20;
constexpr float kFaintAlpha = 0.3f;
constexpr float kSolidAlpha = 0.9f;

constexpr int kTeleportCooldown = 65;
constexpr int kIllusionCooldown = 65;
constexpr int kIllusionAt = 64;  // the step after the blow
constexpr float kVanishDelay = 0.7f;

// Null when either the fighter or its body is missing, so a non-null result also proves that `u`
// is set.
PlayerDirection* bodyOf(const eng::Ref<UnitLife>& u) { return u ? u->playDir.get() : nullptr; }

}  // namespace

// ---- rotatingShield ----

void rotatingShield::describe(eng::Describe<rotatingShield>& d) {
    d.field("charac", &rotatingShield::charac)
        .field("speed", &rotatingShield::speed)
        .field("sp", &rotatingShield::sp)
        .field("cc", &rotatingShield::cc)
        .field("disabled", &rotatingShield::disabled)
        .field("rb", &rotatingShield::rb)
        .field("pos", &rotatingShield::pos)
        .field("rotSpeed", &rotatingShield::rotSpeed);
}

void rotatingShield::shield(bool on) {
    if (cc) cc->setEnabled(on);
}

void rotatingShield::setAlpha(float a) {
    if (!sp) return;
    sp->color.a = a;
}

// `pos` is the arm from torso to shield, scaled by the step length: at 0.02 s per step, a length
// of 100 holds the shield 2 units away. Turning `pos` by rotSpeed each step makes it orbit.
void rotatingShield::fixedUpdate() {
    PlayerDirection* pd = bodyOf(charac);
    if (!pd || !pd->rb || !rb) return;
    const eng::Vec2 torso = pd->rb->position();
    rb->movePosition(torso + pos * world().time.fixedDeltaTime);
    pos = eng::rotate(pos, rotSpeed);
    rb->moveRotation(std::atan2(pos.y, pos.x) * eng::kRad2Deg);

    if (disabled < 0) {
        if (charac->MaxHp < 0) gameObject().setActive(false);
        return;
    }
    if (disabled == kFlingAt) {
        // Points from the shield to the torso: with the shield 2 units to the right and speed 10,
        // the velocity is (-20, 0). Every body part gets the same one, so the fighter is thrown as
        // a whole.
        const eng::Vec2 away = (torso - rb->position()) * speed;
        for (eng::Rigidbody2D* b : pd->bodies())
            if (b) b->setVelocity(away);
    }
    // The sprite returns before the collider does: from here until the count reaches 0 the shield
    // is visible but stops nothing.
    if (disabled == kFaintAt) {
        if (sp) sp->setEnabled(true);
        setAlpha(kFaintAlpha);
    } else if (disabled == 0) {
        shield(true);
        setAlpha(kSolidAlpha);
    }
    --disabled;
}

void rotatingShield::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() != kPlayerAttackLayer) return;
    // Contacts of the same blow can arrive together after the collider is switched off: one bounce.
    if (disabled >= 0) return;
    // A static attack collider has no body to send back.
    if (eng::Rigidbody2D* b = other.attachedRigidbody()) b->setVelocity(b->velocity() * -0.5f);
    disabled = kRotatingCooldown;
    shield(false);
    if (sp) sp->setEnabled(false);
}

// ---- teleportShield ----

void teleportShield::describe(eng::Describe<teleportShield>& d) {
    d.field("charac", &teleportShield::charac)
        .field("speed", &teleportShield::speed)
        .field("sp", &teleportShield::sp)
        .field("cc", &teleportShield::cc)
        .field("disabled", &teleportShield::disabled);
}

void teleportShield::shield(bool on) {
    if (cc) cc->setEnabled(on);
    if (sp) sp->setEnabled(on);
}

// True means the way is blocked. Objects tagged loose do not count as ground, and without a ground
// layer nothing blocks.
bool teleportShield::traceRay(eng::Vec2 start, eng::Vec2 delta) const {
    const int ground = world().physics().layerByName(tags::GroundLayer);
    if (ground < 0) return false;
    const eng::RaycastHit hit = world().physics().linecast(start, start + delta, 1u << unsigned(ground));
    return hit && hit.collider->gameObject().tag != tags::Loose;
}

void teleportShield::fixedUpdate() {
    PlayerDirection* pd = bodyOf(charac);
    if (!pd) return;
    if (disabled < 0) {
        // While ready, the shield is hidden and open whenever its fighter attacks.
        shield(!pd->Combat);
        return;
    }
    // The cool-down waits while its fighter is stunned or attacking.
    if (charac->stun || pd->Combat) return;
    if (disabled == 1) shield(true);
    --disabled;
}

void teleportShield::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() != kPlayerAttackLayer) return;
    // Several blows in one step would each move the fighter again, from a shield that has not moved.
    if (disabled >= 0) return;
    PlayerDirection* pd = bodyOf(charac);
    if (!pd || !pd->rb) return;
    const eng::Rigidbody2D* striker = other.attachedRigidbody();
    const eng::Vec2 at = striker ? striker->position() : other.gameObject().transform.position();
    // The jump goes toward the striker: one 2 units to the right with speed 3 gives (6, 0), which
    // lands the fighter beyond it.
    eng::Vec2 m = (at - pd->rb->position()) * speed;
    eng::log::info(gameObject().path(), ": teleport by ", m.x, ", ", m.y);
    const eng::Vec2 from = transform().position();
    if (traceRay(from, m)) {
        // The second try turns the jump roughly backward. If that is blocked too, the return
        // leaves `disabled` alone and the shield stays ready for the next blow.
        m = eng::rotate(m, float(world().random.range(120, 240)));
        if (traceRay(from, m)) return;
    }
    // One offset for all parts keeps the fighter's posture.
    for (eng::Rigidbody2D* b : pd->bodies())
        if (b) b->setPose(b->position() + m, b->rotation());
    disabled = kTeleportCooldown;
    shield(false);
}

// ---- illusionHit ----

void illusionHit::describe(eng::Describe<illusionHit>& d) {
    d.field("instanceCopy", &illusionHit::instanceCopy)
        .field("charac", &illusionHit::charac)
        .field("cc", &illusionHit::cc)
        .field("disabled", &illusionHit::disabled);
}

void illusionHit::shield(bool on) {
    if (cc) cc->setEnabled(on);
}

void illusionHit::fixedUpdate() {
    PlayerDirection* pd = bodyOf(charac);
    if (disabled < 0) {
        if (pd) shield(!pd->Combat);
        return;
    }
    const int was = disabled--;
    if (was == 1) shield(true);
    // The first step after a blow takes the count from 65 to 64, so the copy appears then, outside
    // the contact callback. The countdown goes on even when there is no body to copy at.
    if (disabled == kIllusionAt && pd && pd->rb && instanceCopy) {
        const eng::Vec2 at = pd->rb->position();
        eng::log::info(gameObject().path(), ": illusion at ", at.x, ", ", at.y);
        world().instantiate(instanceCopy, at);
    }
}

void illusionHit::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() != kPlayerAttackLayer) return;
    // One copy per blow, however many of its contacts arrive.
    if (disabled >= 0) return;
    disabled = kIllusionCooldown;
    // The countdown lives in fixedUpdate, so the component has to be enabled for the shield to
    // return.
    setEnabled(true);
    shield(false);
}

// ---- illusionDisapear ----

void illusionDisapear::describe(eng::Describe<illusionDisapear>& d) {
    d.field("effect", &illusionDisapear::effect)
        .field("perso", &illusionDisapear::perso)
        .field("desactObj", &illusionDisapear::desactObj)
        .field("effectLife", &illusionDisapear::effectLife)
        .method("explos", &illusionDisapear::explos);
}

void illusionDisapear::onEnable() {
    if (detached_) return;
    detached_ = true;
    // Detached so that the effect can outlive the fighter, which explos destroys at once.
    if (effect) effect->transform.setParent(nullptr, true);
}

void illusionDisapear::fixedUpdate() {
    // Switched off on its first step, so that explos is scheduled once per enabling.
    setEnabled(false);
    invoke("explos", kVanishDelay);
}

// The detached effect no longer follows the fighter, so it is moved to the torso before it is
// shown, then destroyed after effectLife. Without a fighter, only the effect and desactObj are
// handled.
void illusionDisapear::explos() {
    UnitLife* u = perso.get();
    if (effect) {
        if (u && u->playDir && u->playDir->rb) effect->transform.setPosition(u->playDir->rb->position());
        effect->setActive(true);
        world().destroy(effect.get(), effectLife);
    }
    if (u) {
        for (auto& s : u->sp)
            if (s) s->color = {1, 0, 0, 0};
        // A copy is counted as an enemy from its start: gone, it must not keep the level open.
        u->leaveRegistries();
    }
    showAll(desactObj, false);
    if (u) world().destroy(&u->gameObject());
}

}  // namespace knockabout
