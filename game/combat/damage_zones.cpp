/*
 * Zones and objects that hurt, stun or otherwise affect fighters they touch. In the growing zones
 * a trigger contact only records a fighter, and the next grow call widens the circle, weakens the
 * damage through fade and then delivers the hit through act, which each kind of zone overrides.
 * damageArea splits contact and effect in the same way, using its own enabled flag as the signal.
 * The last two classes scale objects: one by a fighter's health, one without end.
 */
#include "game/combat/damage_zones.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/shapes.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"
#include "game/view/cam.h"
#include "game/view/music.h"

namespace knockabout {

void GrowingZone::onTriggerEnter(eng::Collider2D& other) {
    if (Touch) return;  // one hit waits; this contact is not recorded
    eng::GameObject& part = other.gameObject();
    if (!accepts(part.layer())) return;
    // Every limb of a fighter sits under its root: limbs entering one after another give one hit.
    eng::GameObject* owner = part.parent() ? part.parent() : &part;
    touchBody = owner;
    // Only the last fighter hit is remembered: touching A, then B, then A again hits A twice,
    // while more limbs of the same fighter add nothing.
    if (owner == pastTouchBody.get()) return;
    UnitLife* who = part.getComponentInParent<UnitLife>();
    if (!who) return;
    // Set only once a UnitLife is found, so scenery on an accepted layer does not replace the
    // remembered fighter.
    pastTouchBody = owner;
    chara = who;
    Touch = true;
    recorded(part.layer());
}

void GrowingZone::grow() {
    // Each call covers a tenth of what is left: from 0 towards 10 the size goes 1, 1.9, 2.71,
    // slowing as it nears MaxSize.
    Size += (MaxSize - Size) / 10;
    if (cc) {
        cc->radius = Size;
        cc->rebuild();
    }
    // Its drawing, when it has one, shows the reach.
    if (auto* shape = getComponent<eng::ShapeRenderer>()) shape->radius = Size;
    // Fading comes before the hit, so even a contact made before the first call gets damage
    // already reduced by one step.
    fade();
    if (!Touch) return;
    Touch = false;
    if (UnitLife* who = chara.get()) act(*who);
}

void GrowingZone::onDisable() {
    // Forgetting the fighters lets the zone hit the same one again when it is next enabled.
    touchBody.reset();
    pastTouchBody.reset();
    // A hit still waiting belongs to this use only.
    Touch = false;
}

void explosion::describe(eng::Describe<explosion>& d) {
    describeZone(d);
    d.field("MaxDam", &explosion::MaxDam).field("noPlayer", &explosion::noPlayer);
}

void explosion::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // Taken on the first enable only. fade lowers Damage during a use and onDisable restores it
    // from here, so a reused explosion starts at full strength.
    MaxDam = Damage;
}

void explosion::onDisable() {
    GrowingZone::onDisable();
    Damage = MaxDam;
}

// Never below 0: a late hit must not heal.
void explosion::fade() {
    if (Damage > 0) Damage = std::max(0.0f, Damage - 1);
}

void explosion::act(UnitLife& who) {
    who.ApplyDamage(Damage);
    who.StunActivate(stun);
}

void explosionAttrac::act(UnitLife& who) {
    // The player's side is left alone; only other fighters change faction.
    if (!who.Joueur) who.changeFaction(9);
}

void explosionToxic::act(UnitLife& who) {
    who.StunActivate(stun);
    who.BiggerReverseTimer();
}

void explosionBlast::describe(eng::Describe<explosionBlast>& d) {
    describeZone(d);
    d.field("touchPlayer", &explosionBlast::touchPlayer);
}

void explosionBlast::onDisable() {
    GrowingZone::onDisable();
    // The next use grows from nothing again.
    Size = 0;
}

void explosionBlast::fade() {
    // Subtracts only while above 0.1, so the damage stays positive: 0.25 goes to 0.15, then 0.05,
    // and stops there.
    if (Damage > 0.1f) Damage -= 0.1f;
}

void explosionBlast::act(UnitLife& who) {
    if (touchPlayer) {
        // The flag uses up one hit: the first fighter delivered is spared, whoever it is, and
        // later ones take damage.
        touchPlayer = false;
        return;
    }
    who.ApplyDamage(Damage);
}

void damageArea::describe(eng::Describe<damageArea>& d) {
    d.field("chara", &damageArea::chara)
        .field("SlicedBody1", &damageArea::SlicedBody1)
        .field("SlicedBody2", &damageArea::SlicedBody2)
        .field("stunDuration", &damageArea::stunDuration)
        .field("damage", &damageArea::damage);
}

void damageArea::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& part = other.gameObject();
    const int layer = gameObject().layer();
    if (part.tag != tags::BodyPart || (layer != 11 && layer != 12)) return;
    SlicedBody1 = part.parent() ? part.parent() : &part;
    // The fighter is looked up only when the touched root changes. A repeated touch by the same
    // one keeps chara and still hits again through the enabling below.
    if (SlicedBody1.get() != SlicedBody2.get()) {
        chara = part.getComponentInParent<UnitLife>();
        SlicedBody2 = SlicedBody1;
        eng::log::info(gameObject().path(), ": touched ", SlicedBody1->name);
    }
    setEnabled(true);
}

void damageArea::fixedUpdate() {
    if (UnitLife* who = chara.get()) {
        who->ApplyDamage(damage);
        who->StunActivate(stunDuration);
    }
    // Switches itself off after one step, so several limbs entering before that step cause a
    // single hit.
    setEnabled(false);
}

void bellyExplosion::describe(eng::Describe<bellyExplosion>& d) {
    d.field("charac", &bellyExplosion::charac).field("exp", &bellyExplosion::exp);
}

void bellyExplosion::onEnable() {
    if (released_) return;
    released_ = true;
    // Detached with its world placement kept, so the explosion can outlast this object and is not
    // scaled with it.
    if (exp) exp->transform.setParent(nullptr, true);
}

void bellyExplosion::fixedUpdate() {
    // A maximum of 0 or less would make the health ratio meaningless, so the scale is then left as
    // it is.
    if (UnitLife* c = charac.get(); c && c->MAXHPt > 0) {
        const float s = scaleAt(c->MaxHp, c->MAXHPt);
        transform().setLocalScale({s, s});
    }
    if (exp && exp->activeSelf()) gameObject().setActive(false);
}

void bellyExplosion::onDestroy() {
    // Once let go, the explosion no longer goes with the fighter: one that never went off goes now.
    if (released_ && exp && !exp->activeSelf()) world().destroy(exp.get());
}

void ininiteGrow::describe(eng::Describe<ininiteGrow>& d) {
    d.field("orb", &ininiteGrow::orb)
        .field("source", &ininiteGrow::source)
        .field("camData", &ininiteGrow::camData)
        .field("RemoveParent", &ininiteGrow::RemoveParent)
        .field("growFactor", &ininiteGrow::growFactor);
}

void ininiteGrow::awake() {
    if (RemoveParent) transform().setParent(nullptr, true);
}

void ininiteGrow::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    source = InGameSoundManag::shared(world(), source.get());
    if (!camData) camData = world().findObjectOfType<Cam>();
    if (orb && soundEffectsOn(source.get())) playClip(world(), source.get(), *orb, 1);
}

// Adds the same amount each step with no upper limit; it grows until something else disables or
// removes the object.
void ininiteGrow::fixedUpdate() { transform().setLocalScale(transform().localScale() + growFactor); }

}  // namespace knockabout
