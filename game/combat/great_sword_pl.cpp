#include "game/combat/great_sword_pl.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void GreatSwordPl::describe(eng::Describe<GreatSwordPl>& d) {
    d.base<SwordFamily>()
        .field("AttackTime", &GreatSwordPl::AttackTime)
        .field("timeSuperHit", &GreatSwordPl::timeSuperHit)
        .field("ord", &GreatSwordPl::ord)
        .method("desactive", &GreatSwordPl::desactive)
        .method("stable", &GreatSwordPl::stable);
}

GreatSwordPl::GreatSwordPl() {
    rules.recoverAfterHit = false;
    // A parry kills the blow, not the swing: the blade goes on to the slash's end.
    rules.strikeNeedsSlash = false;
}

void GreatSwordPl::mirrorHandLimits() {
    PlayerDirection& pm = *playMove;
    if (pm.mainH_2 && pm.mainH_1) pm.mainH_2->setUseLimits(pm.mainH_1->useLimits());
}

void GreatSwordPl::weaponInit() {
    PlayerDirection& pm = *playMove;
    ord = 1;
    takeWeaponHand();
    mirrorHandLimits();
    if (rb && pm.main_1) rb->setPose(rb->position(), pm.main_1->rotation());
    storeGrip();
    if (trailsEff && swordSp) trailsEff->startColor = swordSp->color;
    dataOk_ = dataFitsCharge();
}

void GreatSwordPl::weaponRemove() {
    PlayerDirection& pm = *playMove;
    releaseWeaponHand();
    if (pm.corphHg) pm.corphHg->setUseLimits(true);
    mirrorHandLimits();
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
}

void GreatSwordPl::stable() {
    if (rb && playMove && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
}

void GreatSwordPl::begin() {
    PlayerDirection& pm = *playMove;
    spendFloored(cc.get(), stamina);
    beginSlash();
    realtime = 0;
    AttackTime = 300;
    ord = -ord;
    mirrorHandLimits();
    if (pm.corphHg) pm.corphHg->setUseLimits(false);
    if (data().sounds.size() > 3) playSound(&data().sounds[3]);
    setVelocity({rb.get(), pm.main_1.get(), pm.bras_1.get()}, {});
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() | eng::FreezeRotation);
    if (rb && pm.main_1) rb->moveRotation(pm.main_1->rotation());
}

void GreatSwordPl::hitboxOn() {
    PlayerDirection& pm = *playMove;
    if (SuperHit) {
        ++chargedUses;  // the somersault
        AttackTime = time + timeSuperHit;
        if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
        if (cc) cc->stam = 0.002f;
    } else {
        AttackTime = time + data().AttackTime;
    }
    // The trail starts afresh with the blow.
    if (Trail) {
        Trail->setActive(false);
        Trail->setActive(true);
    }
}

void GreatSwordPl::secondHandOnHilt() {
    PlayerDirection& pm = *playMove;
    if (pm.main_2 && pm.main_1) pm.main_2->movePosition(pm.main_1->position());
}

void GreatSwordPl::hold() {
    aimBladeAndHand();
    secondHandOnHilt();
}

void GreatSwordPl::strike() {
    PlayerDirection& pm = *playMove;
    // The reverse spin of the sword's.
    swing(curveAt(SuperHit ? 1 : 0, AttackTime), -1);
    secondHandOnHilt();
    if (!pm.rb) return;
    if (SuperHit) {
        if (Trail) Trail->setActive(true);
        pm.rb->addForce({0, 85});
        pm.rb->addForce(dirHit * 30);
        const float over = (rb ? rb->rotation() : 0) + 180;
        for (eng::Rigidbody2D* b : {pm.tete.get(), pm.rb2.get(), pm.rb.get(), pm.jambe_1R.get(), pm.jambe_2R.get(),
                                    pm.Pied1.get(), pm.Pied2.get()})
            if (b) b->moveRotation(over);
    } else {
        pm.rb->addForce({0, 50});
        pm.rb->addForce(dirHit * 30);
    }
}

void GreatSwordPl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    SuperHit = false;
    bladeToGrip();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = false;
    hittobj = false;
    if (trailsEff && swordSp) trailsEff->startColor = swordSp->color;
    realtime = 0;
}

void GreatSwordPl::resolveContact() {
    if (rb && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
    SwordFamily::resolveContact();
}

void GreatSwordPl::firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    hitParticle(victimColor(victim), touched.position());
    const float v = rb ? rb->velocity().magnitude() : 0;
    float d = 0;
    if (PlayerDirection* vb = victim.playDir.get(); vb && vb->rb && pm.rb)
        d = (vb->rb->position() - pm.rb->position()).magnitude();
    // Its own frontal test: the blade behind the head (a degenerate angle counts as 0).
    const float a = std::max(frontAngle(), 0.0f);
    if (180 - a > 100 && !hitKnockback) {
        downwardBlow(victim);
        hitKnockback = true;
    }
    const float h = multiplier(SuperHit, d, v);
    victim.ApplyDamage(h * p.Damage);
    victim.StunActivate(p.StunTime * std::clamp(h * p.StunTime, 0.0f, 2.0f));
    blowSound();
    if (p.otherParam != 1) SlashOne = true;
    if (victim.MaxHp <= 0) dismember(victim, touched, world().random, Cut::OwnJoint, false);
    knockback(victim, touched, 1);
}

void GreatSwordPl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    if (pm.corphHg) pm.corphHg->setUseLimits(true);
    mirrorHandLimits();
    realtime = 0;
    SuperHit = false;
    bladeToGrip();
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
    invoke("stable", 0.06f);
}

}  // namespace knockabout
