#include "game/combat/katana_pl.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void KatanaPl::describe(eng::Describe<KatanaPl>& d) {
    d.base<SwordFamily>()
        .field("ord", &KatanaPl::ord)
        .field("AttackTime", &KatanaPl::AttackTime)
        .field("gm", &KatanaPl::gm)
        .field("ennemy", &KatanaPl::ennemy)
        .field("timePerHit", &KatanaPl::timePerHit)
        .field("timeMax", &KatanaPl::timeMax)
        .field("spHit", &KatanaPl::spHit)
        .field("hj", &KatanaPl::hj)
        .method("desactive", &KatanaPl::desactive)
        .method("rejoin", &KatanaPl::rejoin);
}

void katanaOrientCont::describe(eng::Describe<katanaOrientCont>& d) {
    d.field("att", &katanaOrientCont::att).field("angle", &katanaOrientCont::angle).method("activate", &katanaOrientCont::activate);
}

KatanaPl::KatanaPl() {
    // A slash ends at its own step, hit or miss, with no recovery.
    rules.recoverAfterHit = false;
    // A parry kills the blow, not the swing: the blade goes on to the slash's end.
    rules.strikeNeedsSlash = false;
}

void KatanaPl::weaponInit() {
    PlayerDirection& pm = *playMove;
    ord = 1;
    takeWeaponHand();
    if (rb && pm.main_1) rb->setPose(rb->position(), pm.main_1->rotation());
    storeGrip();
    if (trailsEff && swordSp) trailsEff->startColor = swordSp->color;
    if (!gm) gm = GameManage::instance(world());
    dataOk_ = dataFitsCharge();
}

void KatanaPl::rejoin() {
    if (hj && !hj->enabled()) hj->setEnabled(true);
}

void KatanaPl::weaponRemove() {
    PlayerDirection& pm = *playMove;
    releaseWeaponHand();
    // Taken away mid-slash, the torso must turn again.
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
    if (hj) hj->setEnabled(true);
}

void KatanaPl::begin() {
    PlayerDirection& pm = *playMove;
    beginSlash();
    // A slash never inherits the last one's targets.
    ennemy.clear();
    timeMax = 0;
    realtime = 0;
    AttackTime = 300;
    if (spHit) spHit->setActive(false);
    if (data().sounds.size() > 3) playSound(&data().sounds[3]);
    setVelocity({rb.get(), pm.main_1.get(), pm.bras_1.get()}, {});
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() | eng::FreezeRotation);
    ord = -ord;
    spendFloored(cc.get(), stamina);
}

std::vector<PlayerDirection*> KatanaPl::registry() const {
    std::vector<PlayerDirection*> out;
    if (GameManage* g = gm ? gm.get() : GameManage::instance(world())) {
        for (const auto& e : g->ennemy)
            if (e) out.push_back(e.get());
        return out;
    }
    // A scene without a level manager: every living fighter of the other side.
    for (UnitLife* u : world().findObjectsOfType<UnitLife>())
        if (!u->Ally && u->MaxHp > 0 && u->playDir) out.push_back(u->playDir.get());
    return out;
}

std::vector<eng::Ref<PlayerDirection>> KatanaPl::gather(const std::vector<PlayerDirection*>& reg, eng::Vec2 from) {
    std::vector<eng::Ref<PlayerDirection>> out;
    float far = -1;
    size_t farthest = 0;
    for (PlayerDirection* e : reg) {
        if (!e || !e->rb) continue;
        const float d2 = (e->rb->position() - from).sqrMagnitude();
        if (d2 >= reach2) continue;
        if (d2 > far) {
            far = d2;
            farthest = out.size();
        }
        out.emplace_back(e);
    }
    if (!out.empty()) std::swap(out[0], out[farthest]);
    return out;
}

void KatanaPl::hitboxOn() {
    PlayerDirection& pm = *playMove;
    ennemy = pm.rb ? gather(registry(), pm.rb->position()) : std::vector<eng::Ref<PlayerDirection>>{};
    timeMax = int(ennemy.size()) * timePerHit;
    if (SuperHit) {
        AttackTime = time + timePerHit + timeMax;
        if (hj && !ennemy.empty()) hj->setEnabled(false);  // the blade leaves the hand
    } else {
        AttackTime = time + 20;
    }
}

void KatanaPl::strike() {
    PlayerDirection& pm = *playMove;
    if (!ennemy.empty() && SuperHit) {
        --timeMax;
        const int n = int(ennemy.size());
        const int i = std::clamp(timeMax / timePerHit, 0, n - 1);
        // A target destroyed in the meantime is passed over. The blade is placed, not driven: a driven
        // body covers at most a couple of units a step.
        if (PlayerDirection* t = ennemy[size_t(i)].get(); t && t->rb && rb) rb->setPose(t->rb->position(), rb->rotation());
        return;
    }
    swing(curveAt(0, AttackTime), ord);
    if (pm.rb) {
        pm.rb->addForce({0, 150});
        pm.rb->addForce(dirHit * 130);
    }
}

void KatanaPl::superHit() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    ++chargedUses;
    for (const auto& ref : ennemy) {
        PlayerDirection* t = ref.get();
        UnitLife* life = t ? t->Char.get() : nullptr;
        if (!life) continue;
        life->ApplyDamage(p.Damage);
        life->StunActivate(p.StunTime);
        if (!life->ANTI_Stun && t->rb) hitParticle(victimColor(*life), t->rb->position());
        if (life->MaxHp <= 0 && t->rb) {
            dismember(*life, *t->rb, world().random, Cut::FirstJoint, false);
            knockback(*life, *t->rb, 0.3f);
            life->entier = false;
        }
    }
    if (cc) cc->stam = 0.002f;
    blowSound();
    // The wielder arrives where the blade ended, just short of the last target: landing inside its
    // body would throw both about.
    if (rb && pm.rb) {
        eng::Vec2 by = rb->position() - pm.rb->position();
        by = by - by.normalized() * std::min(by.magnitude(), arriveShort);
        for (eng::Rigidbody2D* b : pm.bodies())
            if (b) b->setPose(b->position() + by, b->rotation());
    }
}

void KatanaPl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (SuperHit && !ennemy.empty()) superHit();
    SuperHit = false;
    bladeToHand();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = false;
    hittobj = false;
    if (trailsEff && swordSp) trailsEff->startColor = swordSp->color;
    realtime = 0;
}

void KatanaPl::bladeToHand() { bladeToGrip(); }

void KatanaPl::resolveContact() {
    if (!SuperHit && rb && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
    SwordFamily::resolveContact();
}

void KatanaPl::firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) {
    const Punch& p = data();
    shake(10, 0.3f);
    if (!victim.ANTI_Stun) hitParticle(victimColor(victim), touched.position());
    float m = 0.5f;
    const float a = frontAngle();
    if (!hitKnockback && a > 100) {
        m = downwardBlow(victim) ? 1.5f : 1.0f;
        hitKnockback = true;
    }
    victim.ApplyDamage(m * p.Damage);
    victim.StunActivate(p.StunTime * std::clamp(m * p.StunTime, 0.0f, 2.0f));
    blowSound();
    if (p.otherParam != 1) SlashOne = true;
    if (victim.MaxHp <= 0)
        dismember(victim, touched, world().random, Cut::OwnOnly, false);
    else
        knockback(victim, touched, 0.8f);
}

void KatanaPl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    if (hj && !hj->enabled()) {
        // Back to the grip; the hinge closes once the physics has the blade and the hand where they
        // were put (a joint made now would hold them as they stood before).
        bladeToHand();
        invoke("rejoin", 0);
    }
    realtime = 0;
    timeMax = 0;
    SuperHit = false;
    if (rb && pm.main_1) rb->moveRotation(pm.main_1->rotation());
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
}

}  // namespace knockabout
