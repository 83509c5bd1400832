#include "game/combat/slice_pl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// A frontal blow or rebound re-times the slash to this step.
constexpr int kRetimeStep = 15;
// Contacts with a weapon before this step are neither parries nor blows.
constexpr int kParryFrom = 6;

float aimAngle(eng::Vec2 d) { return std::atan2(d.y, d.x) * eng::kRad2Deg; }
}  // namespace

void slicePl::describe(eng::Describe<slicePl>& d) {
    d.base<StepAttack>()
        .field("cc", &slicePl::cc)
        .field("numAbility", &slicePl::numAbility)
        .field("numAttack", &slicePl::numAttack)
        .field("StartHit", &slicePl::StartHit)
        .field("hitKnockback", &slicePl::hitKnockback)
        .field("sound", &slicePl::sound)
        .field("curveValue", &slicePl::curveValue)
        .field("curves", &slicePl::curves)
        .field("rotPower", &slicePl::rotPower)
        .field("forceDirLowAttck", &slicePl::forceDirLowAttck)
        .field("rb", &slicePl::rb)
        .field("hj", &slicePl::hj)
        .field("swordSp", &slicePl::swordSp)
        .field("Trail", &slicePl::Trail)
        .field("trailsEff", &slicePl::trailsEff)
        .method("setHj", &slicePl::setHj)
        .method("combo", &slicePl::combo)
        .method("SliceBody", &slicePl::SliceBody)
        .method("setLayer", &slicePl::setLayer);
}

slicePl::slicePl() {
    // Every slash recovers, hit or miss; contacts resolve after the recovery step.
    rules.recoverAfterMiss = true;
}

void slicePl::awake() {
    for (auto& c : curves) c.sort();
}

void slicePl::init() {
    if (curves.size() < 2)
        eng::log::error(gameObject().path(), ": slicePl.curves: needs one curve per stroke (2), has ",
                        curves.size());
}

void slicePl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (body.gameObject().tag == tags::Weapon) {
        // Weapons of unit mass are not parried at all.
        if (body.mass() > 0.9f && body.mass() < 1.1f) return;
        hitArme = true;
    } else {
        objectInfo = unit;
        fighterTouched_ = true;
        struckBody_ = &body;
    }
    knockBody = &body;
    hitthings = true;
    SliceBodyv = true;
}

void slicePl::weaponInit() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = false;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    pm.controlArme = true;
    // The wielder's weapon in hand is this blade: the wind-up pulls it back.
    pm.arme = rb.get();
    if (rb && pm.main_1) rb->setPose(rb->position(), pm.main_1->rotation());
    paintStroke();
    invoke("setHj", 0.02f);
}

void slicePl::weaponRemove() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = true;
    pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    pm.controlArme = false;
    pm.Combat = false;
    if (pm.arme.get() == rb.get()) pm.arme.reset();
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
}

void slicePl::paintStroke() {
    const eng::Color c = strokeColors[std::clamp(numAbility, 0, 1)];
    if (swordSp) swordSp->color = c;
    if (trailsEff) trailsEff->startColor = c;
}

void slicePl::evaluateCurve() {
    if (curves.empty()) return;
    const auto& c = curves[size_t(std::clamp(numAbility, 0, int(curves.size()) - 1))];
    curveValue = c.evaluate(float(time) / float(std::max(data().AttackTime, 1)));
}

void slicePl::addBodiesVelocity(eng::Vec2 dv) {
    for (eng::Rigidbody2D* b : playMove->bodies())
        if (b) b->setVelocity(b->velocity() + dv);
}

void slicePl::aimArm() {
    PlayerDirection& pm = *playMove;
    if (numAttack == 1 && rb && pm.main_1) {
        // A newly made sword first swings into place before the arm follows the aim.
        float d2 = (rb->position() - pm.main_1->position()).sqrMagnitude();
        if (!(d2 > 3.8f && d2 < 4.9f)) return;
    }
    const float a = aimAngle(dirHit) - 90;
    if (pm.bras_1) pm.bras_1->moveRotation(a);
    if (pm.main_1) pm.main_1->moveRotation(a);
    if (rb) rb->moveRotation(a);
}

void slicePl::begin() {
    PlayerDirection& pm = *playMove;
    ++numAttack;
    fighterTouched_ = false;
    hitKnockback = false;
    sound = false;
    curveValue = 0;
    StartHit = dirHit;
    if (data().sounds.size() > 3) playSound(data().sounds[3].ptr);

    const eng::Vec2 v2 = pm.rb2 ? pm.rb2->velocity() : eng::Vec2{};
    for (eng::Rigidbody2D* b : {rb.get(), pm.main_1.get(), pm.bras_1.get()})
        if (b) b->setVelocity(v2);
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() | eng::FreezeRotation);

    if (numAbility == 1) {
        addBodiesVelocity(dirHit * 10);
    } else if (pm.rb2 && dirHit.sqrMagnitude() > 0) {
        auto& phys = world().physics();
        const int layer = phys.layerByName(lungeLayer);
        const uint32_t mask = layer >= 0 ? 1u << layer : 0u;
        const eng::Vec2 from = pm.rb2->position();
        eng::RaycastHit hit;
        for (float turn : {0.0f, -15.0f, 15.0f}) {
            hit = phys.raycast(from, eng::rotate(dirHit, turn), 11, mask);
            if (hit) break;
        }
        if (hit) {
            forceDirLowAttck = std::clamp(hit.distance, 0.0f, 12.0f);
            if (pm.rb2->velocity().sqrMagnitude() < 300) addBodiesVelocity(dirHit * forceDirLowAttck);
        }
    }
    aimArm();
}

void slicePl::windUp() {
    PlayerDirection& pm = *playMove;
    evaluateCurve();
    const float recul = data().ReculForce;
    const eng::Vec2 back = dirHit * recul * 0.5f;
    if (pm.rb2) pm.rb2->addForce(back, true);
    if (pm.tete) pm.tete->addForce(back, true);
    if (pm.arme) pm.arme->addForce(-back, true);
    if (pm.main_1) pm.main_1->addForce(-back, true);
    if (pm.arme && pm.rb) pm.arme->addForce(pm.rb->velocity() - dirHit * recul);
    aimArm();
}

void slicePl::strike() {
    PlayerDirection& pm = *playMove;
    evaluateCurve();
    const eng::Vec2 torso = pm.rb ? pm.rb->velocity() : eng::Vec2{};
    if (rb) rb->addForce(dirHit * (curveValue * data().DashForce) + torso);
    const float turn = curveValue * world().time.fixedDeltaTime * rotPower * (dirHit.x > 0 ? 1.0f : -1.0f);
    if (rb) rb->moveRotation(rb->rotation() + turn);
    if (pm.main_1) {
        const float handTo = pm.main_1->rotation() + turn;
        pm.main_1->moveRotation(handTo);
        if (pm.bras_1) pm.bras_1->moveRotation(handTo);
    }
    if (numAbility == 1 && pm.rb) {
        pm.rb->addForce({0, 150});
        pm.rb->addForce(dirHit * 100);
    }
}

void slicePl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    const int strokes = std::max(int(curves.size()), 1);
    if (numAbility == 0 && hitthings)
        numAbility = (numAbility + 1) % strokes;
    else if (numAbility == 1)
        numAbility = 0;
    if (cc) cc->swordAbNum = numAbility;
    hitthings = false;
    hittobj = false;
    paintStroke();
}

void slicePl::recovering() {
    if (rb && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
}

void slicePl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    if (pm.rb2) pm.rb2->setConstraints(pm.rb2->constraints() & ~eng::FreezeRotation);
    if (rb && pm.main_1) rb->moveRotation(pm.main_1->rotation());
}

float slicePl::frontAngle() const {
    if (!playMove->tete || !rb) return -1;
    const eng::Vec2 v = playMove->tete->position() - rb->position();
    if (v.magnitude() * dirHit.magnitude() < 1e-15f) return -1;
    return eng::Vec2::angle(v, dirHit);
}

void slicePl::knockback(UnitLife& victim, eng::Rigidbody2D& touched, float k) {
    const eng::Vec2 sword = rb ? rb->velocity() : eng::Vec2{};
    const eng::Vec2 v = StartHit * data().knockbackTouch + sword * k;
    if (!victim.entier) {
        touched.setVelocity(v);
        return;
    }
    const float w = (rb ? rb->angularVelocity() : 0) * k;
    if (PlayerDirection* body = victim.playDir.get()) {
        for (eng::Rigidbody2D* b : {body->rb.get(), body->rb2.get(), body->tete.get()})
            if (b) {
                b->setVelocity(v);
                b->setAngularVelocity(w);
            }
    }
}

void slicePl::resolveContact() {
    PlayerDirection& pm = *playMove;
    const bool fighter = fighterTouched_;
    fighterTouched_ = false;
    if (hitArme && time >= kParryFrom) {
        pm.stunBras = 9999;
        hitArme = false;
        Slash = false;
        if (knockBody) hitParticle({0, 0, 0, 1}, knockBody->position());
        setBodiesVelocity({});
        playRandomSound(4, 6);
        if (pm.bras_1 && rb) {
            const eng::Vec2 d = pm.bras_1->position() - rb->position();
            setBodiesVelocity({d.x * 5, 15 + d.y * 5});
        }
        return;
    }
    UnitLife* victim = objectInfo.get();
    eng::Rigidbody2D* touched = struckBody_.get();
    if (!fighter || !Slash || !victim || !touched) return;
    const Punch& p = data();
    if (SlashOne) {
        knockback(*victim, *touched, 0.7f);
        victim->ApplyDamage(p.Damage / 3);
        victim->StunActivate(p.StunTime * 0.5f);
        return;
    }
    shake(10, 0.3f);
    hitParticle(victimColor(*victim), touched->position());
    float m = 0.5f;
    const float a = frontAngle();
    if (a >= 0) {
        if (!hitKnockback && a > 100) {
            m = 1;
            if (dirHit.y < -0.7f && !pm.control && pm.rb && pm.rb->velocity().y < 50) {
                m = 1.5f;
                // Pogo: a downward blow from well above the victim bounces the wielder up.
                PlayerDirection* vb = victim->playDir.get();
                if (vb && vb->rb && pm.rb->position().y > vb->rb->position().y + 1.1f)
                    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()})
                        if (b) b->setVelocity({0, 70});
            }
            time = kRetimeStep;
            hitKnockback = true;
        }
        if (a > 100 && dirHit.y >= -0.7f) {
            setBodiesVelocity(dirHit * 20);
            m = 1;
        }
    }
    m += 0.5f * float(numAbility);
    victim->ApplyDamage(m * p.Damage);
    victim->StunActivate(std::clamp(m, 0.0f, 1.0f) * p.StunTime);
    if (cc) cc->stam += 0.2f;
    if (!sound) {
        playRandomSound(0, 2);
        sound = true;
    }
    if (p.otherParam != 1) SlashOne = true;
    if (victim->MaxHp <= 0) {
        knockback(*victim, *touched, 0.3f);
        dismember(*victim, *touched, world().random);
    } else {
        knockback(*victim, *touched, 0.8f);
    }
}

void slicePl::resolveObject() {
    hittobj = false;
    if (knockBody && rb) knockBody->setVelocity(rb->velocity() * 0.5f);
    const float a = frontAngle();
    if (a < 0 || hitKnockback || a <= 100) return;
    // The blade bounces off a prop in front: the swing turns back.
    if (!(dirHit.y > 0.5f)) dirHit = dirHit.y < -0.5f ? StartHit * -1.2f : StartHit / -1.5f;
    time = kRetimeStep;
    hitKnockback = true;
}

void swordOrientCont::describe(eng::Describe<swordOrientCont>& d) {
    d.field("att", &swordOrientCont::att)
        .field("angle", &swordOrientCont::angle)
        .method("activate", &swordOrientCont::activate);
}

void swordOrientCont::awake() { invoke("activate", 0.02f); }

void swordOrientCont::fixedUpdate() {
    if (att && att->hj) angle = att->hj->jointAngle();
}

}  // namespace knockabout
