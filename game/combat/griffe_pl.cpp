#include "game/combat/griffe_pl.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/combat/sword_family.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void GriffePl::describe(eng::Describe<GriffePl>& d) {
    d.base<PlayerWeapon>()
        .field("dir", &GriffePl::dir)
        .field("rb", &GriffePl::rb)
        .field("Trail", &GriffePl::Trail)
        .field("swordSp", &GriffePl::swordSp)
        .method("combo", &GriffePl::combo)
        .method("SliceBody", &GriffePl::SliceBody)
        .method("PunchSound", &GriffePl::PunchSound);
}

GriffePl::GriffePl() {
    // The stun check comes before the rake resolves its contacts.
    rules.stunBeforeResolve = true;
}

void GriffePl::init() { dir = world().random.range(0, 2) == 0 ? -1 : 1; }

void GriffePl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    recordContact(unit, body, WeaponTouch::IgnoreUnitMass);
}

void GriffePl::weaponInit() {
    takeWeaponHand();
    clawToHand();
}

void GriffePl::weaponRemove() {
    releaseWeaponHand();
}

void GriffePl::clawToHand() {
    if (rb && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
}

void GriffePl::begin() {
    spendFloored(cc.get(), stamina);
    dir = -dir;
    spinSound_ = false;
    hitArme = SliceBodyv = false;
    dirHit = playMove->direction;
    if (swordSp) swordSp->color = data().color;
    if (data().sounds.size() > 3) playSound(&data().sounds[3], 0, 0.2f);
}

void GriffePl::windUp() {
    PlayerDirection& pm = *playMove;
    dirHit = pm.direction;
    const Punch& p = data();
    setVelocity({pm.rb.get(), pm.rb2.get()}, dirHit * p.knockbackCenter);
    const eng::Vec2 v2 = pm.rb2 ? pm.rb2->velocity() : eng::Vec2{};
    setVelocity({rb.get(), pm.main_1.get()}, v2 - dirHit * p.ReculForce);
}

void GriffePl::strike() {
    PlayerDirection& pm = *playMove;
    dirHit = pm.direction;
    const Punch& p = data();
    if (!spinSound_) {
        spinSound_ = true;
        if (p.sounds.size() > 4) playSound(&p.sounds[4]);
    }
    if (pm.bras_1 && pm.main_1) pm.bras_1->moveRotation(pm.main_1->rotation());
    for (eng::Rigidbody2D* b : {rb.get(), pm.main_1.get()})
        if (b) b->addTorque(p.DashForce * float(dir));
    if (pm.rb2) pm.rb2->movePosition(pm.rb2->position() + dirHit * (p.SizeMax * world().time.fixedDeltaTime));
    clawToHand();
}

void GriffePl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    clawToHand();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = false;
    // A prop raked in this last step still flies, hit or miss.
    if (hittobj) resolveObject();
    realtime = 0;
}

void GriffePl::resolveContact() {
    PlayerDirection& pm = *playMove;
    UnitLife* victim = takeRecordedFighter();
    if (hitArme) {
        // A parry locks the walk and bounces the body back; the rake goes on.
        pm.stunBras = 50;
        hitArme = false;
        eng::log::info(gameObject().path(), ": the claws were parried");
        if (knockBody) hitParticle({0, 0, 0, 1}, knockBody->position());
        setVelocity({pm.rb.get(), pm.rb2.get()}, dirHit * -50);
        playRandomSound(5, 7);
        clawToHand();
        return;
    }
    eng::Rigidbody2D* touched = struckBody_.get();
    if (!Slash || !victim || !touched) return;
    const Punch& p = data();
    shake(7, 0.5f);
    hitParticle(victimColor(*victim), touched->position());
    if (victim->MaxHp - p.Damage < 0) {
        // A rake that kills tears through: nothing is flung.
        victim->entier = false;
    } else {
        const eng::Vec2 hand = pm.main_1 ? pm.main_1->velocity() : eng::Vec2{};
        if (victim->centre) victim->centre->setVelocity(hand * p.knockbackTouch);
        touched->setVelocity(hand * (p.knockbackTouch / 10));
        const float spin = rb ? rb->angularVelocity() : 0;
        if (PlayerDirection* vb = victim->playDir.get())
            for (eng::Rigidbody2D* b : {vb->rb.get(), vb->rb2.get(), vb->tete.get()})
                if (b) b->setAngularVelocity(spin);
    }
    victim->ApplyDamage(p.Damage);
    victim->StunActivate(p.StunTime);
    playRandomSound(0, 2, 0, 0.5f);
    if (victim->MaxHp <= 0) dismember(*victim, *touched, world().random, Cut::AboveLimb);
    clawToHand();
}

void GriffePl::resolveObject() {
    hittobj = false;
    if (knockBody && rb) knockBody->setVelocity(rb->velocity() * 0.5f);
}

void GriffePl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    clawToHand();
}

}  // namespace knockabout
