/*
 * Holds independent components that show, hide, place or turn effect objects; none of them calls
 * another and they share no state. Those tied to a fighter read its UnitLife or PlayerDirection
 * for stun, Combat, direction or torso, and references are tested for null before use. Where an
 * effect must come later than its cause, invoke calls a method by name: AppearSprite::init,
 * AfterDeath::explos and activeAtDeath::set.
 */
#include "game/abilities/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_component.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// Ground steeper than this (between its normal and straight up) shows no landing effect.
constexpr float kFlatEnoughDeg = 50;
}  // namespace

// ---- effectOnHitGround ----

void effectOnHitGround::describe(eng::Describe<effectOnHitGround>& d) {
    d.field("charac", &effectOnHitGround::charac).field("elec", &effectOnHitGround::elec);
}

void effectOnHitGround::onCollisionEnter(const eng::Collision& c) {
    if (!elec || !charac || !c.otherObject || c.otherObject->tag != tags::Ground) return;
    // An effect already showing is left where it is: a new landing counts after it has gone out.
    // The contactCount test must precede contacts[0] below.
    if (charac->stun || charac->ANTI_Stun || elec->activeSelf() || c.contactCount < 1) return;
    if (charac->playDir && charac->playDir->Combat) return;
    const eng::Vec2 n = c.contacts[0].normal;
    const float len = n.magnitude();
    if (len <= 1e-5f) return;
    // Dividing by len makes this the cosine of the slope; the clamp keeps rounding from pushing it
    // past 1, where acos gives NaN.
    const float fromUp = std::acos(std::clamp(n.y / len, -1.0f, 1.0f)) * eng::kRad2Deg;
    if (fromUp >= kFlatEnoughDeg) return;
    elec->transform.setPosition(c.contacts[0].point);
    // Level ground has normal {0, 1}: atan2 gives 90, so the effect is turned to 180. A normal
    // pointing at 60 degrees is 30 from upright, passes the test, and gives 150.
    elec->transform.setRotation(std::atan2(n.y, n.x) * eng::kRad2Deg + 90);
    elec->setActive(true);
}

void effectOnHitGround::fixedUpdate() {
    if (elec && charac && (charac->stun || charac->ANTI_Stun)) elec->setActive(false);
}

// ---- AppearSprite ----

void AppearSprite::describe(eng::Describe<AppearSprite>& d) {
    d.field("gm", &AppearSprite::gm)
        .field("cible", &AppearSprite::cible)
        .field("dist", &AppearSprite::dist)
        .field("MAX_DISTANCE", &AppearSprite::MAX_DISTANCE)
        .field("act", &AppearSprite::act)
        .field("desapearNear", &AppearSprite::desapearNear)
        .method("init", &AppearSprite::init);
}

void AppearSprite::onEnable() { invoke("init", 0.05f); }

// Runs 0.05 s after enabling, and again after a later enabling, so the sprite list is rebuilt
// rather than added to.
void AppearSprite::init() {
    gm = GameManage::instance(world());
    if (eng::Camera* cam = eng::Camera::main(world())) cible = &cam->gameObject();
    setEnabled(true);
    act = true;
    sp.clear();
    for (eng::ShapeRenderer* s : gameObject().getComponentsInChildren<eng::ShapeRenderer>()) sp.emplace_back(s);
    // fixedUpdate leaves the alpha alone beyond the limit, so sprites that fade in must start
    // invisible.
    if (!desapearNear)
        for (auto& s : sp)
            if (s) s->color.a = 0;
}

void AppearSprite::fixedUpdate() {
    if (!act || !cible || MAX_DISTANCE <= 0) return;
    // In the plane: the camera stands off the scene along the depth axis, which must not count.
    dist = (cible->transform.position() - transform().position()).sqrMagnitude();
    if (dist >= MAX_DISTANCE) return;
    // With MAX_DISTANCE at 100 the fade begins 10 units away. At 5 units dist is 25: alpha 0.25
    // with desapearNear, 0.75 without.
    const float a = desapearNear ? dist / MAX_DISTANCE : 1 - dist / MAX_DISTANCE;
    for (auto& s : sp)
        if (s) s->color.a = a;
}

// ---- rotAuto, adaptPos, adaptRond, suiveur, unparent ----

void rotAuto::describe(eng::Describe<rotAuto>& d) { d.field("sp", &rotAuto::sp); }

void rotAuto::start() {
    if (sp && transform().rotation() < 180) sp->flipX = !sp->flipX;
}

void adaptPos::describe(eng::Describe<adaptPos>& d) {
    d.field("playDir", &adaptPos::playDir).field("skin", &adaptPos::skin).field("pos", &adaptPos::pos);
}

void adaptPos::start() {
    if (skin) pos = skin->transform.localPosition();
}

void adaptPos::fixedUpdate() {
    if (!skin || !playDir || playDir->Combat) return;
    // Only a push to the right keeps the authored side: a fighter standing still looks left.
    skin->transform.setLocalPosition({playDir->direction.x > 0 ? pos.x : -pos.x, pos.y});
}

void adaptRond::describe(eng::Describe<adaptRond>& d) { d.method("adaptSize", &adaptRond::adaptSize); }

void adaptRond::start() {
    adaptSize();
    // Set a little back along the depth axis, away from the camera.
    transform().setLocalDepth(transform().localDepth() + 0.1f);
}

void adaptRond::adaptSize() {
    eng::GameObject* p = gameObject().parent();
    const eng::Vec2 s = p ? p->transform.localScale() : eng::Vec2{1, 1};
    if (std::abs(s.y) <= 1e-5f) return;
    // Cancels the parent's stretch: under a parent scaled {2, 1} this gives {0.7, 1.4}, which
    // comes out as 1.4 by 1.4.
    transform().setLocalScale({0.7f, 0.7f * s.x / s.y});
}

void suiveur::describe(eng::Describe<suiveur>& d) {
    d.field("ObjectaSuivre", &suiveur::ObjectaSuivre)
        .field("xpos", &suiveur::xpos)
        .field("ypos", &suiveur::ypos)
        .field("delay", &suiveur::delay)
        .field("speed", &suiveur::speed);
}

void suiveur::fixedUpdate() {
    // xpos and ypos are velocities: with speed 2 a gap of 3 closes at 6 units per second, slower
    // as it narrows. If the object is gone, the last velocity is kept and the follower drifts on.
    if (ObjectaSuivre) {
        const eng::Vec2 d = ObjectaSuivre->transform.position() - transform().position();
        xpos = speed * d.x;
        ypos = speed * (delay + d.y);
    }
    const float dt = world().time.fixedDeltaTime;
    transform().setPosition(transform().position() + eng::Vec2{xpos * dt, ypos * dt});
}

void unparent::start() {
    // Copied first, because detaching a child changes the parent's list during the loop.
    const std::vector<eng::GameObject*> kids = gameObject().children();
    for (eng::GameObject* k : kids) k->transform.setParent(nullptr, true);
}

// ---- RedApparition ----

void RedApparition::describe(eng::Describe<RedApparition>& d) {
    d.field("sp", &RedApparition::sp)
        .field("ps", &RedApparition::ps)
        .field("exp", &RedApparition::exp)
        .field("bc", &RedApparition::bc);
}

void RedApparition::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() != 9) return;
    if (ps) ps->stop();
    if (sp) sp->setEnabled(false);
    if (bc) bc->setEnabled(false);
    if (exp) exp->setActive(true);
}

// ---- death effects ----

void AfterDeath::describe(eng::Describe<AfterDeath>& d) {
    d.field("effect", &AfterDeath::effect)
        .field("perso", &AfterDeath::perso)
        .field("beforeExplose", &AfterDeath::beforeExplose)
        .method("explos", &AfterDeath::explos);
}

void AfterDeath::start() {
    // The effect must not fall and tumble with the corpse it came from.
    if (effect) effect->transform.setParent(nullptr, true);
}

void AfterDeath::fixedUpdate() {
    eng::log::info(gameObject().path(), ": the corpse will go off");
    // One step is enough: disabling itself here keeps the countdown from starting again on the
    // next step.
    setEnabled(false);
    if (beforeExplose) beforeExplose->setActive(true);
    invoke("explos", 2);
}

void AfterDeath::explos() {
    if (beforeExplose) beforeExplose->setActive(false);
    if (!effect) return;
    // The corpse may have moved since start detached the effect, so the effect is brought to the
    // torso now. Without a torso it shows where it was left.
    eng::Rigidbody2D* torso = perso && perso->playDir ? perso->playDir->rb.get() : nullptr;
    if (torso) effect->transform.setPosition(torso->position());
    effect->setActive(true);
}

void activeAtDeath::describe(eng::Describe<activeAtDeath>& d) {
    d.field("effect", &activeAtDeath::effect)
        .field("state", &activeAtDeath::state)
        .field("time", &activeAtDeath::time)
        .method("set", &activeAtDeath::set);
}

void activeAtDeath::set() {
    if (effect) effect->setActive(state);
}

}  // namespace knockabout
