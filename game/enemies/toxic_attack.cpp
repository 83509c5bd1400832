/*
 * Holds the steps the toxic attacks have in common, from a touch on a fighter to the handing back
 * of the limbs. The touch stores the struck body in fighterBody_, `land` deals its blow to that
 * body, and `release` forgets it again.
 */
#include "game/enemies/toxic_attack.h"

#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ToxicAttack::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    objectInfo = unit;
    knockBody = &body;
    fighterBody_ = &body;
    hitthings = true;
    // One step short of AttackTime, so the next step reaches it and the attack's own timing code
    // does the rest.
    time = data().AttackTime - 1;
}

void ToxicAttack::balanceToggle() {
    PlayerDirection& pm = *playMove;
    balance(pm, false);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
}

void ToxicAttack::mouth(bool open) {
    if (!managface) return;
    if (open)
        managface->openMouth();
    else
        managface->closeMouth();
}

void ToxicAttack::land(UnitLife& victim, eng::Vec2 centre, eng::Vec2 touch) {
    const Punch& p = data();
    victim.ApplyDamage(p.Damage);
    victim.StunActivate(p.StunTime);
    eng::Rigidbody2D* struck = fighterBody_.get();
    // Without a stored body the damage and stun still count; only the particle and push are left
    // out.
    if (struck) hitParticle(victim.col, struck->position());
    if (victim.entier && victim.centre) victim.centre->setVelocity(centre);
    if (struck) struck->setVelocity(touch);
}

void ToxicAttack::release(bool mouthToo) {
    PlayerDirection& pm = *playMove;
    if (mouthToo) mouth(false);
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    useLimits(pm.mainH_1.get(), true);
    balance(pm, true);
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
}

}  // namespace knockabout
