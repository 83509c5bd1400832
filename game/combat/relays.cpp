/*
 * Sorts physical contacts by the other object's tag and hands them to attack behaviours. A
 * weapon's collision and trigger events meet in one routine, which picks the contact operation and
 * remembers the last fighter struck; an attack's own hit box sorts for a single behaviour and
 * keeps no memory. Hits on body parts count while the relay's object sits on an attack layer at
 * the moment of contact. Two helpers stand apart: a one-time equip call and a follower that moves
 * a held body in physics steps.
 */
#include "game/combat/relays.h"

#include "engine/core/log.h"
#include "game/combat/attack_class.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

UnitLife* fighterOf(eng::GameObject& touched) { return touched.getComponentInParent<UnitLife>(); }

namespace {
// References and enabled flags are tested as the walk reaches them, so a behaviour switched off by
// an earlier callback is skipped. The callback must not resize the list, which would invalidate
// the loop's iterators.
template <class F>
void forEnabled(const std::vector<eng::Ref<ATTACK_CLASS>>& list, F&& f) {
    for (const auto& r : list)
        if (ATTACK_CLASS* a = r.get(); a && a->enabled()) f(*a);
}
}  // namespace

void arme::describe(eng::Describe<arme>& d) {
    d.field("rb", &arme::rb)
        .field("Ability", &arme::Ability)
        .field("trail", &arme::trail)
        .field("SlicedBody1", &arme::SlicedBody1)
        .field("SlicedBody2", &arme::SlicedBody2)
        .field("solContact", &arme::solContact)
        .method("RecupSound", &arme::RecupSound)
        .method("equipAuto", &arme::equipAuto);
}

void arme::RecupSound() {
    SlicedBody1.reset();
    SlicedBody2.reset();
}

void arme::onCollisionEnter(const eng::Collision& c) {
    if (c.otherObject) touched(*c.otherObject, c.otherRigidbody);
}

void arme::onTriggerEnter(eng::Collider2D& other) { touched(other.gameObject(), other.attachedRigidbody()); }

void arme::touched(eng::GameObject& other, eng::Rigidbody2D* body) {
    const std::string& tag = other.tag;
    const bool live = onAttackLayer(gameObject());
    if (tag == tags::BodyPart && live) {
        UnitLife* unit = fighterOf(other);
        if (!unit || !body) return;
        // The body's parent stands for the whole fighter, so a second limb under the same parent
        // counts as a repeat. A body without a parent stands for itself.
        eng::GameObject* fighter = body->gameObject().parent();
        SlicedBody1 = fighter ? fighter : &body->gameObject();
        if (SlicedBody1 == SlicedBody2.get()) return;
        // The memory holds one fighter: after A and then B, a new contact with A is relayed again
        // even within the 0.4 s.
        SlicedBody2 = SlicedBody1.get();
        forEnabled(Ability, [&](ATTACK_CLASS& a) { a.contactEnnemy(unit, *body); });
        invoke("RecupSound", 0.4f);
    } else if (tag == tags::Weapon && live && body) {
        eng::log::info(gameObject().name, " clashed with ", other.name);
        // The unit is null when the other weapon has no UnitLife above it, so contactEnnemy must
        // accept null on this path.
        forEnabled(Ability, [&](ATTACK_CLASS& a) { a.contactEnnemy(fighterOf(other), *body); });
        invoke("RecupSound", 0.4f);
    } else if (tag == tags::Ground && solContact) {
        // No contact point reaches this routine, so the weapon's own position is reported instead.
        eng::Rigidbody2D* own = rb ? rb.get() : getComponent<eng::Rigidbody2D>();
        if (!own) return;
        forEnabled(Ability, [&](ATTACK_CLASS& a) { a.contactSol(own->position(), own); });
        invoke("RecupSound", 0.4f);
    } else if (tag == tags::Loose && body) {
        forEnabled(Ability, [&](ATTACK_CLASS& a) { a.contactObject(*body); });
    }
}

void HitBoxDefault::describe(eng::Describe<HitBoxDefault>& d) {
    d.field("Ability", &HitBoxDefault::Ability)
        .field("hitSol", &HitBoxDefault::hitSol)
        .field("AttackType", &HitBoxDefault::AttackType)
        .field("param", &HitBoxDefault::param)
        .field("ColType", &HitBoxDefault::ColType);
}

void HitBoxDefault::onCollisionEnter(const eng::Collision& c) {
    if (!onAttackLayer(gameObject()) || !c.otherObject) return;
    ATTACK_CLASS* a = Ability.get();
    if (!a || !a->enabled()) return;
    const std::string& tag = c.otherObject->tag;
    if (tag == tags::BodyPart && c.otherRigidbody) {
        if (UnitLife* unit = fighterOf(*c.otherObject)) a->contactEnnemy(unit, *c.otherRigidbody);
    } else if (tag == tags::Loose && c.otherRigidbody) {
        a->contactObject(*c.otherRigidbody);
    } else if (tag == tags::Ground && hitSol) {
        // Without a contact point the ground object's position is used. The body passed is the
        // ground's and may be null, whereas a weapon passes its own.
        a->contactSol(c.contactCount > 0 ? c.contacts[0].point : c.otherObject->transform.position(),
                      c.otherRigidbody);
        eng::log::info(gameObject().name, " touched the ground");
    }
}

void ActiveWeapon::onEnable() {
    if (done_) return;
    // Set before Weapon is tested, so the first enabling uses up the call even if Weapon is null.
    done_ = true;
    if (Weapon) Weapon->equipAuto();
}

void grab_ab::describe(eng::Describe<grab_ab>& d) {
    d.field("grabObject", &grab_ab::grabObject)
        .field("main", &grab_ab::main)
        .field("diff", &grab_ab::diff)
        .field("actualDiff", &grab_ab::actualDiff);
}

void grab_ab::fixedUpdate() {
    if (!grabObject || !main) return;
    actualDiff = main->rotation() - grabObject->rotation();
    grabObject->movePosition(main->position());
    grabObject->moveRotation((actualDiff - diff) * 0.5f);
}

}  // namespace knockabout
