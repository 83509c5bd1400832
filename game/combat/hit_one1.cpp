#include "game/combat/hit_one1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/combat/dash_player.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {

/// A grabbed or thrown enemy is on the player's side for a while but still has to be beaten: it stays
/// counted by the level's end check, so carrying the last enemy never clears the level.
void switchSideKeepCounted(UnitLife& v) {
    v.changeFaction(9);
    // A load that died on the way is no longer to be beaten.
    if (!v.gm || !v.playDir || v.MaxHp <= 0) return;
    PlayerDirection* pd = v.playDir.get();
    auto& list = v.gm->ennemy;
    if (std::none_of(list.begin(), list.end(), [pd](const auto& r) { return r.get() == pd; }))
        list.push_back(v.playDir);
}

/// The bodies that take a bounce or recoil off what the feet struck.
void bounceOff(PlayerDirection& pm, eng::Vec2 v) {
    setVelocity({pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get(), pm.Pied1.get(), pm.Pied2.get()}, v);
}
}  // namespace

void Hit_one1::describe(eng::Describe<Hit_one1>& d) {
    d.base<PlayerWeapon>()
        .field("angle", &Hit_one1::angle)
        .field("dashPowerAdd", &Hit_one1::dashPowerAdd)
        .field("ration", &Hit_one1::ration)
        .field("test1", &Hit_one1::test1)
        .field("test4", &Hit_one1::test4)
        .field("val", &Hit_one1::val)
        .field("ragdoll", &Hit_one1::ragdoll)
        .field("end", &Hit_one1::end)
        .field("GrabEnnemy", &Hit_one1::GrabEnnemy)
        .field("GrabObject", &Hit_one1::GrabObject)
        .field("autoKnockback", &Hit_one1::autoKnockback)
        .field("Bounce", &Hit_one1::Bounce)
        .field("bounceTap", &Hit_one1::bounceTap)
        .field("bounceTime", &Hit_one1::bounceTime)
        .field("Hitbox", &Hit_one1::Hitbox)
        .field("partTrail", &Hit_one1::partTrail)
        .field("piedSkin", &Hit_one1::piedSkin)
        ;
}

Hit_one1::Hit_one1() {
    rules.recoverAfterMiss = true;
    // A stun found in the step where the kick or its recovery ends aborts: nothing lands or is thrown.
    rules.stunBeforeEnd = true;
    rules.endHands = HandBack::Both;
    rules.stunHands = HandBack::Both;
}

int Hit_one1::endStep() const { return int(test4 * float(data().AttackTime)); }

UnitLife* Hit_one1::victim() const {
    UnitLife* u = objectInfo.get();
    return u && u->playDir ? u : nullptr;
}

void Hit_one1::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    // A contact after the dash would strike a second time out of the recovery.
    if (!unit || !running() || dashOver()) return;
    if (!rules.ownHitbox && time < data().HitboxTime) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
    time = endStep() - 1;
    setHitbox(false);
}

void Hit_one1::contactObject(eng::Rigidbody2D& body) {
    if (GrabObject || !running() || dashOver()) return;
    knockBody = &body;
    time = endStep() - 1;
    hittobj = true;
}

void Hit_one1::setHitbox(bool on) {
    // The end step switches the boxes off only for a kick that landed (that switch is in the
    // landing); a miss keeps them on through its recovery, where a ground contact still bounces it.
    if (!on && running() && !phaseOver_ && time >= endStep()) return;
    showAll(Hitbox, on);
}

void Hit_one1::init() {
    // The trails take the wielder's colour.
    const UnitLife* life = ownerLife();
    for (auto& t : partTrail) {
        if (!t || t->activeSelf()) continue;
        if (auto* ps = t->getComponent<eng::ParticleSystem>(); ps && life) {
            eng::Color c = life->col;
            c.a = 0.3f;
            ps->startColor = c;
        }
        t->setActive(true);
    }
}

void Hit_one1::weaponInit() {
    if (!playMove) return;
    PlayerDirection& pm = *playMove;
    struct Placement {
        std::vector<eng::Ref<eng::GameObject>>* objects;
        eng::Vec2 position;
        eng::Vec2 scale;
    };
    const Placement placements[] = {{&partTrail, {0, -0.876f}, {0.7f, 0.245f}},
                                    {&Hitbox, {0, -0.76f}, {0.33f, 0.22f}},
                                    {&piedSkin, {0, -0.36f}, {3.577959f, 1.276124f}}};
    eng::Rigidbody2D* feet[] = {pm.Pied1.get(), pm.Pied2.get()};
    for (const Placement& pl : placements)
        for (size_t i = 0; i < 2 && i < pl.objects->size(); ++i) {
            eng::GameObject* o = (*pl.objects)[i].get();
            if (!o || !feet[i]) continue;
            o->transform.setParent(&feet[i]->gameObject(), false);
            o->transform.setLocalPosition(pl.position);
            o->transform.setLocalRotation(0);
            o->transform.setLocalScale({pl.scale.x, pl.scale.y});
        }
}

void Hit_one1::weaponRemove() {
    eng::World& w = world();
    for (auto* list : {&piedSkin, &Hitbox, &partTrail})
        for (auto& o : *list)
            if (o) w.destroy(o.get());
    if (playMove) playMove->Combat = false;
}

void Hit_one1::begin() {
    PlayerDirection& pm = *playMove;
    if (cc) cc->stam -= tuning.kickCost;  // no floor: an empty bar aborts the kick
    hittobj = hitthings = end = GrabEnnemy = GrabObject = false;
    Bounce = bounceTap = false;
    bounceTime = 0;
    phaseOver_ = false;
    ragdoll = true;
    realtime = 0;
    ration = 1;
    pm.control = false;
    pm.Combat = pm.Dash = true;
    pm.TO_REMOVE = 0;
    angle = limp_dash::runUpAngle(pm);
    for (auto& t : partTrail)
        if (t) {
            t->setActive(false);
            t->setActive(true);
        }
    setHitbox(true);
    runningKick();
    dirHit = pm.direction.magnitude() > 0.00001f ? pm.direction.normalized() : eng::Vec2{};
    limp_dash::goLimp(pm);
    setVelocity({pm.tete.get(), pm.rb.get()}, {0, 0});
    limp_dash::feetTogether(pm, angle);
    if (!tuning.startSound) return;
    const float run = pm.rb2 ? pm.rb2->velocity().sqrMagnitude() : 0;
    const auto& s = data().sounds;
    if (s.size() > 3) playSound(&s[3], 0, std::min(run / 100, 10.0f) / 20);
}

void Hit_one1::runningKick() {
    if (angle < 60) {
        dashPowerAdd = 2;
        test4 = 0.5f;  // a running kick is short, and every later kick too
    } else {
        dashPowerAdd = 0;
    }
}

void Hit_one1::windUp() {
    PlayerDirection& pm = *playMove;
    pm.control = false;
    if (end) return;
    const eng::Vec2 lean = dirHit * (data().ReculForce * world().time.fixedDeltaTime * test1);
    if (pm.tete) pm.tete->movePosition(pm.tete->position() - lean);
    if (pm.rb) pm.rb->movePosition(pm.rb->position() + lean);
}

void Hit_one1::strike() {
    PlayerDirection& pm = *playMove;
    pm.control = false;
    if (end || timeRecovery != 0) return;
    const Punch& p = data();
    const float f = p.DashForce + dashPowerAdd;
    if (pm.tete) pm.tete->setVelocity(dirHit * (f * test1));
    // The live aim steers the feet.
    const eng::Vec2 step =
        (dirHit + pm.direction * tuning.aimSteer) * (f * world().time.fixedDeltaTime * ration * test1);
    for (eng::Rigidbody2D* foot : {pm.Pied1.get(), pm.Pied2.get()})
        if (foot) foot->movePosition(foot->position() + step);
    for (eng::Rigidbody2D* b : {pm.main_1.get(), pm.main_2.get(), pm.bras_1.get(), pm.bras_2.get()})
        if (b) b->addForce(dirHit * (-0.5f * p.DashForce * handForceScale()));
}

void Hit_one1::afterMotion() {
    PlayerDirection& pm = *playMove;
    pm.control = false;
    ration -= 0.01f;
    if (tuning.samplesHold) ragdoll = cc && cc->Press;
}

void Hit_one1::recoil(float speed) {
    PlayerDirection& pm = *playMove;
    setVelocity({pm.rb.get(), pm.rb2.get()}, pm.direction * -speed);
}

void Hit_one1::strikeEnd() {
    phaseOver_ = true;
    endPose();
    landOnObject();
    kickLanded(landOnFighter());
}

void Hit_one1::endPose() {
    PlayerDirection& pm = *playMove;
    pm.Combat = pm.Dash = pm.control = false;
    if (ragdoll) {
        legs(pm, false);
        pm.stunBras = tuning.endLock;
    } else {
        balance(pm, true);
        legs(pm, true);
    }
}

void Hit_one1::landOnObject() {
    PlayerDirection& pm = *playMove;
    if (hittobj && knockBody) {
        hittobj = false;
        eng::Rigidbody2D& obj = *knockBody;
        if (ragdoll) {
            GrabObject = true;
            for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get()})
                if (b) b->setVelocity(b->velocity() * 0.5f);
            obj.gameObject().setLayer(11);
            obj.gameObject().tag = tags::Weapon;
            setHitbox(false);
        } else {
            obj.setVelocity(dirHit * 50);
            autoKnockback = test4 * 20 + 5;
            bounceOff(pm, dirHit * -autoKnockback);
        }
    }
    hittobj = false;
}

bool Hit_one1::landOnFighter() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    UnitLife* v = hitthings ? victim() : nullptr;
    hitthings = false;
    if (!v) return false;
    if (ragdoll && !v->boss) {
        GrabEnnemy = true;
        switchSideKeepCounted(*v);
        v->StunActivate(tuning.grabStun);
    } else {
        v->StunActivate(p.StunTime);
    }
    const eng::Vec2 at = knockBody ? knockBody->position() : v->playDir->rb ? v->playDir->rb->position()
                                                                            : eng::Vec2{};
    hitParticle(particleColor(*v), at);
    setHitbox(false);
    // The wielder bounces off the struck fighter.
    autoKnockback = test1 * test4 * 20 + 15;
    const float vx = dirHit.x * 0.5f * test1;
    float vy = (test1 != 0 ? std::fabs(dirHit.x / test1) : 0) - dirHit.y * (1.5f - std::fabs(dirHit.x));
    if (ragdoll) vy /= 1.4f;
    bounceOff(pm, eng::Vec2{vx, vy} * autoKnockback);
    if (v->entier && v->centre) v->centre->setVelocity(dirHit * (test1 * p.knockbackCenter));
    if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
    v->ApplyDamage(test1 * p.Damage);
    blowSound();
    shake(p.CheckTime, p.PowerCheck);
    return true;
}

void Hit_one1::blowSound() { playRandomSound(0, 2); }

eng::Color Hit_one1::particleColor(const UnitLife& v) const { return victimColor(v); }

void Hit_one1::recovering() {
    if (timeRecovery > 1) {
        carry();
        return;
    }
    // Over: limp, walking locked, until the button is let go (then the skeleton ends the kick).
    PlayerDirection& pm = *playMove;
    end = true;
    pm.stunBras = tuning.limpLock;
    legs(pm, false);
    setHitbox(false);
    carry();
}

void Hit_one1::carry() {
    // Not in the step that throws the load or drops it on an abort: the carry's moves would take back
    // the velocities of the throw.
    const bool ending = (timeRecovery <= 1 && !ragdoll) || mustAbort();
    if (ending) return;
    if (GrabEnnemy)
        carryEnemy();
    else if (GrabObject)
        carryObject();
}

bool Hit_one1::mustAbort() const { return ownerStunned() || (cc && cc->stam <= 0); }

void Hit_one1::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // A leg move: both arms back to the body, hand 1 limited again.
    pm.TO_REMOVE = -8;
    pm.Combat = pm.Dash = pm.control = false;
    pm.controlBras = pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    limp_dash::standUp(pm);
    setHitbox(false);
    timeRecovery = 0;
    phaseOver_ = false;
    if (byStun) {
        if (GrabEnnemy) {
            UnitLife* v = victim();
            letGoOnAbort();
            if (v) setVelocity({v->centre.get(), v->playDir->rb2.get(), v->playDir->tete.get()}, pm.direction * 40);
        }
        if (GrabObject) dropObject(false);
        end = true;
        pm.stunBras = tuning.limpLock;
        for (eng::Rigidbody2D* b : {pm.tete.get(), pm.jambe_1R.get(), pm.jambe_2R.get(), pm.rb.get(), pm.rb2.get()})
            if (b) b->setVelocity(b->velocity() / 1.1f);
        return;
    }
    const auto& s = data().sounds;
    if (GrabEnnemy) {
        UnitLife* v = victim();
        releaseEnemy();
        if (v) {
            PlayerDirection& vp = *v->playDir;
            setVelocity({v->centre.get(), vp.rb2.get(), vp.tete.get(), vp.main_1.get(), vp.main_2.get(),
                         vp.bras_1.get(), vp.bras_2.get(), vp.Pied1.get(), vp.Pied2.get(), vp.jambe_1R.get(),
                         vp.jambe_2R.get()},
                        pm.direction * 30);
        }
        recoil(40);
        if (s.size() > 4) playSound(&s[4], 0, 0.4f);
    } else if (GrabObject) {
        if (cc && cc->stam > 0.02f) cc->stam -= 0.01f;
        ++chargedUses;
        eng::Rigidbody2D* obj = knockBody.get();
        dropObject(true);
        if (obj) obj->setVelocity(pm.direction * 30);
        if (s.size() > 4) playSound(&s[4], 0, 0.4f);
    }
}

eng::GameObject* Hit_one1::tipMarker() const { return piedSkin.empty() ? nullptr : piedSkin[0].get(); }

eng::Vec2 Hit_one1::bootTip() const {
    const PlayerDirection& pm = *playMove;
    const eng::GameObject* tip = tipMarker();
    if (!tip || !pm.Pied1) return pm.Pied1 ? pm.Pied1->position() : eng::Vec2{};
    const eng::Vec2 p = tip->transform.position();
    const eng::Vec2 f = pm.Pied1->position();
    return p + (p - f) * tuning.tipReach;
}

void Hit_one1::swing() {
    PlayerDirection& pm = *playMove;
    if (pm.tete) pm.tete->addForce(pm.direction * -200);
    if (pm.rb) pm.rb->addForce(pm.direction * 200);
    const float a = std::atan2(pm.direction.y, pm.direction.x) * eng::kRad2Deg + 90;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get()})
        if (b) b->moveRotation(a);
}

void Hit_one1::feetTakeTorsoRotation() {
    PlayerDirection& pm = *playMove;
    if (!pm.rb) return;
    for (eng::Rigidbody2D* b : {pm.Pied1.get(), pm.Pied2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
        if (b) b->moveRotation(pm.rb->rotation());
}

void Hit_one1::carryEnemy() {
    UnitLife* v = victim();
    if (!v) {
        GrabEnnemy = false;  // the load is gone
        return;
    }
    PlayerDirection& pm = *playMove;
    PlayerDirection& vp = *v->playDir;
    if (tuning.freeOnWake && !v->stun) {
        // Awake again: it breaks free, flung along the aim.
        releaseEnemy();
        setVelocity({v->centre.get(), vp.rb2.get(), vp.tete.get()}, pm.direction * 80);
        recoil(75);
        return;
    }
    swing();
    if (vp.rb) vp.rb->movePosition(bootTip());
    const float turn = (pm.rb ? pm.rb->rotation() : 0) + val;
    for (eng::Rigidbody2D* b : {vp.rb.get(), vp.tete.get(), vp.rb2.get(), vp.bras_1.get(), vp.Pied1.get(),
                                vp.jambe_1R.get(), vp.Pied2.get(), vp.jambe_2R.get()})
        if (b) b->moveRotation(turn);
    if (vp.rb)
        for (eng::Rigidbody2D* h : {vp.main_1.get(), vp.main_2.get()})
            if (h) h->setPose(vp.rb->position(), h->rotation());
    feetTakeTorsoRotation();
}

void Hit_one1::carryObject() {
    eng::Rigidbody2D* obj = knockBody.get();
    if (!obj) {
        GrabObject = false;
        return;
    }
    PlayerDirection& pm = *playMove;
    swing();
    feetTakeTorsoRotation();
    obj->setPose(bootTip(), (pm.rb ? pm.rb->rotation() : 0) + 90);
    obj->setVelocity(dirHit * 5);
    if (obj->velocity() == eng::Vec2{}) {
        eng::log::info(gameObject().name, ": ", obj->gameObject().name, " cannot move: dropped");
        dropObject(true);
    }
}

void Hit_one1::releaseEnemy() {
    GrabEnnemy = false;
    UnitLife* v = victim();
    if (!v) return;
    ++chargedUses;  // thrown, by the release or by its waking
    v->RemoveStun();
    switchSideKeepCounted(*v);
    v->invoke("changeFactionDelay", 1.0f);
    v->StunActivate(4);
    v->ActiveSelfDam();
}

void Hit_one1::dropObject(bool push) {
    GrabObject = false;
    if (!knockBody) return;
    knockBody->gameObject().tag = tags::Loose;
    knockBody->gameObject().setLayer(8);
    if (push && playMove) recoil(75);
}

void Hit_one1::bounce(eng::Vec2 n) {
    // Once per kick, in the dash or in the recovery of a miss (the limp hold has its boxes off).
    if (!running() || Bounce || end || !playMove || time <= data().HitboxTime) return;
    playMove->control = true;
    bounceTime = 0;
    Bounce = bounceTap = true;
    restartStrike();
    phaseOver_ = false;
    time = data().PrepTime;  // the dash starts again
    ration = 1;
    dirHit = dirHit - n * (2 * eng::Vec2::dot(dirHit, n));
}

void rebonSc::describe(eng::Describe<rebonSc>& d) { d.field("kickData", &rebonSc::kickData); }

void rebonSc::onCollisionEnter(const eng::Collision& c) {
    if (!kickData || !c.otherObject || c.otherObject->tag != tags::Ground || c.contactCount == 0) return;
    kickData->bounce(c.contacts[0].normal);
}

}  // namespace knockabout
