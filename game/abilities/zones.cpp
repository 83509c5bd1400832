/*
 * Contact and effect are split: onTriggerEnter only queues a fighter, and the next grow(), run
 * from the subclass's own update, enlarges the zone, fades its damage and then calls act() on the
 * queue. The touched list outlives that queue, which keeps it to one hit per activation. onDisable
 * clears both.
 */
#include "game/abilities/zones.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/shapes.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void GrowingZone::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& part = other.gameObject();
    if (!accepts(part.layer())) return;
    // Every limb of a fighter sits under its root: one hit per fighter, however many limbs enter.
    eng::GameObject* owner = part.parent() ? part.parent() : &part;
    // Set before the repeat check, so it also follows repeated contacts, while pastTouchBody
    // changes only for a newly recorded fighter.
    touchBody = owner;
    for (const auto& t : touched_)
        if (t.get() == owner) return;
    UnitLife* who = part.getComponentInParent<UnitLife>();
    if (!who) return;
    touched_.emplace_back(owner);
    pastTouchBody = owner;
    chara = who;
    Touch = true;
    pending_.push_back({who, part.layer() == 9});
}

void GrowingZone::grow() {
    // With MaxSize 10, a zone starting at 0 goes 1, 1.9, 2.71 and so on, ever more slowly.
    Size += (MaxSize - Size) / 10;
    if (cc) {
        cc->radius = Size;
        cc->rebuild();
    }
    // Its drawing, when it has one, shows the reach.
    if (auto* shape = getComponent<eng::ShapeRenderer>()) shape->radius = Size;
    // Fading comes before the hits, so an explosion with Damage 20 deals at most 19.
    fade();
    if (!Touch) return;
    // Fighters recorded in the same step each get their hit.
    std::vector<Pending> now;
    // Emptying the queue and Touch first lets a contact raised during act() wait for the next
    // update without disturbing this loop.
    now.swap(pending_);
    Touch = false;
    for (const Pending& p : now)
        if (UnitLife* who = p.who.get()) act(*who, p.playerSide);
}

void GrowingZone::onDisable() {
    touched_.clear();
    pending_.clear();
    touchBody.reset();
    pastTouchBody.reset();
    Touch = false;
}

void explosion::describe(eng::Describe<explosion>& d) {
    describeZone(d);
    d.field("MaxDam", &explosion::MaxDam).field("noPlayer", &explosion::noPlayer);
}

void explosion::onEnable() {
    // Only the first activation records the starting damage, which onDisable restores after
    // fading.
    if (enabledOnce_) return;
    enabledOnce_ = true;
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

void explosion::act(UnitLife& who, bool) {
    who.ApplyDamage(Damage);
    who.StunActivate(stun);
}

void explosionAttrac::act(UnitLife& who, bool) {
    if (!who.Joueur) who.changeFaction(9);
}

void explosionToxic::act(UnitLife& who, bool) {
    who.StunActivate(stun);
    who.BiggerReverseTimer();
}

void explosionBlast::describe(eng::Describe<explosionBlast>& d) {
    describeZone(d);
    d.field("touchPlayer", &explosionBlast::touchPlayer);
}

void explosionBlast::onDisable() {
    GrowingZone::onDisable();
    Size = 0;
}

void explosionBlast::fade() {
    if (Damage > 0.1f) Damage -= 0.1f;
}

void explosionBlast::act(UnitLife& who, bool playerSide) {
    touchPlayer = playerSide;
    // A player-side fighter still uses up its one contact but takes no damage.
    if (touchPlayer) {
        touchPlayer = false;
        return;
    }
    who.ApplyDamage(Damage);
}

}  // namespace knockabout
