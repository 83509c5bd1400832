#include "game/enemies/boss_kicks.h"

#include <cmath>

#include "engine/core/limits.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/shapes.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// After a kick the arms hang this long (it decays by 1.3 a step) and the walk waits.
constexpr float kArmsDown = 50;
constexpr int kAfterKick = -8;
constexpr int kBounceLock = 200;
constexpr int kBounceSoundAt = 20;
constexpr float kBounceSpeedUp = 1.1f;
constexpr float kAbortDamp = 1.1f;  // each abort of a step divides the momentum by this
const eng::Color kRed{1, 0, 0, 1};

// The climb of the charge must stay well short of vertical, where its tangent runs away.
constexpr eng::Limit kClimb{-80, 80, false, "an angle within +-80 degrees"};
}  // namespace

// ---- DashBoss ----

void DashBoss::describe(eng::Describe<DashBoss>& d) {
    d.base<EnemyMove>()
        .field("realTime", &DashBoss::realTime)
        .field("angle", &DashBoss::angle)
        .field("body", &DashBoss::body)
        .field("body2", &DashBoss::body2)
        .field("dashPowerAdd", &DashBoss::dashPowerAdd)
        .field("partTrail", &DashBoss::partTrail)
        .field("ration", &DashBoss::ration)
        .field("BounceTime", &DashBoss::BounceTime)
        .field("Hitbox", &DashBoss::Hitbox)
        .field("end", &DashBoss::end)
        .field("prepHit", &DashBoss::prepHit)
        .field("ctr", &DashBoss::ctr)
        .method("timeNorm", &DashBoss::timeNorm)
        .method("combo", &DashBoss::combo);
}

DashBoss::DashBoss() {
    rules.recoverAfterMiss = true;  // a miss has its recovery too
    // The stun is checked before the landing and again last; a boss stunned in its landing step
    // aborts, and the blow of that landing still lands.
    rules.stunBeforeEnd = true;
    rules.abortResolves = true;
    rules.endHands = rules.stunHands = HandBack::Both;
}

void DashBoss::timeNorm() { world().time.setTimeScale(1); }

void DashBoss::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& b) {
    if (landed_) return;
    objectInfo = unit;
    knockBody = &b;
    hitthings = true;
    time = realTime = data().AttackTime - 1;
    // One hit per kick.
    showAll(Hitbox, false);
}

void DashBoss::showWarning(bool on) { showAll(prepHit, on); }

void DashBoss::tintFeet(eng::Color c) { enemy::tintFeet(*playMove, c); }

void DashBoss::feetScripts(bool on) {
    PlayerDirection& pm = *playMove;
    if (pm.piedScript1) pm.piedScript1->setEnabled(on);
    if (pm.piedScript2) pm.piedScript2->setEnabled(on);
}

void DashBoss::setHitbox(bool on) { showAll(Hitbox, on); }

int DashBoss::endStep() const {
    // The landing is due AttackTime steps after the set-up, whatever a bounce did to `time`.
    return time + (data().AttackTime - realTime);
}

void DashBoss::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    BounceTime = 0;
    pm.TO_REMOVE = 0;
    hitthings = false;
    end = false;
    landed_ = false;
    realTime = 0;

    const enemy::RunUp r = enemy::kickOff(pm, partTrail);
    angle = r.angle;
    dashPowerAdd = r.bonus;
    ration = 1;
    feetScripts(false);
    // A fixed aim, up and forward; a bounce replaces it with the way to the target.
    dirHit = {pm.direction.x > 0 ? 0.2f : -0.2f, 0.6f};
    body = pm.Pied1;
    body2 = pm.Pied2;
    enemy::joinFeet(pm, angle);
    for (auto& h : Hitbox)
        if (h) h->setLayer(attackLayer());
    sound(0, 0, 0.3f, 1000);
    showWarning(true);
}

void DashBoss::windUp() {
    if (end || landed_) return;
    enemy::crouchBack(*playMove, dirHit * (data().ReculForce * world().time.fixedDeltaTime));
}

void DashBoss::strike() {
    if (end || landed_ || timeRecovery != 0) return;
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    const float feetFirst = aimDegrees(dirHit) + 90;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()}) turn(b, feetFirst);
    const eng::Vec2 drive = dirHit * (ration * world().time.fixedDeltaTime * (p.DashForce + dashPowerAdd));
    for (eng::Rigidbody2D* f : {body.get(), body2.get()})
        if (f) f->movePosition(f->position() + drive);
    const eng::Vec2 back = dirHit * (-0.5f * p.DashForce);
    for (eng::Rigidbody2D* b : {pm.main_1.get(), pm.main_2.get(), pm.bras_1.get(), pm.bras_2.get()})
        if (b) b->addForce(back);
}

void DashBoss::afterMotion() {
    if (!landed_) ++realTime;
    if (BounceTime >= 1) {
        if (BounceTime == kBounceSoundAt) sound(1, 0, 1, 3000);
        --BounceTime;
    }
}

void DashBoss::strikeEnd() {
    PlayerDirection& pm = *playMove;
    landed_ = true;
    pm.Combat = false;
    pm.Dash = false;
    pm.control = false;
    balance(pm, true);
    legs(pm, true);
    landBlow();
}

void DashBoss::resolveAborted(const Pending&) {
    // Aborted in its landing step: the landing's blow still lands, and the abort that ends the
    // step damps the recoil it gave the body.
    if (realTime != data().AttackTime || !landBlow()) return;
    PlayerDirection& pm = *playMove;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
        if (b) b->setVelocity(b->velocity() / kAbortDamp);
}

bool DashBoss::landBlow() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    UnitLife* victim = hitthings ? objectInfo.get() : nullptr;
    hitthings = false;
    if (!victim) return false;
    victim->StunActivate(p.StunTime);
    if (knockBody) hitParticle(victim->col, knockBody->position());
    showAll(Hitbox, false);
    // The boss springs back off its victim.
    const float h = std::abs(dirHit.x) - dirHit.y * (1.5f - std::abs(dirHit.x));
    const eng::Vec2 recoil = eng::Vec2{0.5f * dirHit.x, h} * 35;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get(), pm.Pied1.get(),
                                pm.Pied2.get()})
        setVelocity(b, recoil);
    if (victim->entier && victim->centre) victim->centre->setVelocity(dirHit * p.knockbackCenter);
    if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
    victim->ApplyDamage(p.Damage);
    sound(2, 0, 1, 1000);
    return true;
}

void DashBoss::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    end = true;
    landed_ = false;
    pm.stunBras = kArmsDown;
    pm.TO_REMOVE = kAfterKick;
    pm.Combat = false;
    pm.Dash = false;
    pm.control = false;
    showAll(Hitbox, false);
    tintFeet(kRed);
    showWarning(false);
    BounceTime = 0;
    if (byStun) {
        // The stun takes a limp body: balance, legs and feet stay off; the momentum is damped twice,
        // once by the abort and once by the end that runs in the same step.
        for (eng::Rigidbody2D* b : {pm.tete.get(), pm.jambe_1R.get(), pm.jambe_2R.get(), pm.rb.get(), pm.rb2.get()})
            if (b) b->setVelocity(b->velocity() / (kAbortDamp * kAbortDamp));
        balance(pm, false);
        legs(pm, false);
        feetScripts(false);
    } else {
        balance(pm, true);
        legs(pm, true);
        feetScripts(true);
    }
}

void DashBoss::bounce(eng::Vec2 from, eng::Vec2 target) {
    if (BounceTime > 0 || !kicking()) return;
    BounceTime = kBounceLock;
    timeRecovery = 0;
    time = int(float(data().PrepTime) / 1.5f);
    ration *= kBounceSpeedUp;
    dirHit = (target - from).normalized();
}

void RebonBoss::describe(eng::Describe<RebonBoss>& d) {
    d.field("kickData", &RebonBoss::kickData).field("Dr", &RebonBoss::Dr);
}

void RebonBoss::onCollisionEnter(const eng::Collision& c) {
    if (!c.otherObject || !kickData || !kickData->enabled()) return;
    const std::string& tag = c.otherObject->tag;
    if (tag != tags::Ground && tag != tags::Loose) return;
    // No target yet (a boss landing from its spawn before the brain's first tick): nothing to aim at.
    if (!Dr || !Dr->player) return;
    kickData->bounce(transform().position(), Dr->player->transform.position());
}

// ---- chargeBoss ----

void chargeBoss::describe(eng::Describe<chargeBoss>& d) {
    d.base<EnemyMove>()
        .field("angle", &chargeBoss::angle, kClimb)
        .field("Hitbox", &chargeBoss::Hitbox)
        .field("autoKnockback", &chargeBoss::autoKnockback)
        .field("prepHit", &chargeBoss::prepHit)
        .method("combo", &chargeBoss::combo);
}

void chargeBoss::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& b) {
    time = data().AttackTime - 1;
    objectInfo = unit;
    knockBody = &b;
    hitthings = true;
}

void chargeBoss::contactObject(eng::Rigidbody2D& b) {
    knockBody = &b;
    time = data().AttackTime - 1;
    hittobj = true;
}

void chargeBoss::setHitbox(bool on) {
    if (Hitbox) Hitbox->setActive(on);
}

void chargeBoss::tuneLegs(float speed, float ratio) {
    PlayerDirection& pm = *playMove;
    for (Jambe* j : {pm.jambe_1.get(), pm.jambe_2.get()})
        if (j) {
            j->multSpeedJambe = speed;
            j->multRatioJambe = ratio;
        }
}

void chargeBoss::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    hitthings = false;
    pm.Combat = true;
    pm.control = true;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    dirHit = {pm.direction.x > 0 ? 1.f : -1.f, 0};
    // The body's own gait comes back after the run.
    if (Jambe* j = pm.jambe_1.get()) saved_ = {j->multSpeedJambe, j->multRatioJambe, pm.maxSpeed};
    else saved_.maxSpeed = pm.maxSpeed;
    taken_ = true;
    tuneLegs(p.SizeMax, p.ReculForce);
    if (Hitbox) Hitbox->setLayer(attackLayer());
    sound(0, 0, 1, 1000);
    if (prepHit) prepHit->setActive(true);
}

void chargeBoss::windUp() {
    PlayerDirection& pm = *playMove;
    // Hops in place: up while the feet are on the ground, pulled down in the air.
    const eng::Vec2 v = pm.control ? eng::Vec2{0, 4} : eng::Vec2{0, -6};
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()}) setVelocity(b, v);
    pm.maxSpeed = 0;
}

void chargeBoss::strike() {
    PlayerDirection& pm = *playMove;
    pm.control = true;
    if (timeRecovery != 0) return;
    pm.accel = 2;
    pm.maxSpeed = 15;
    dirHit = {pm.direction.x > 0 ? 1.f : -1.f, 0};
    pm.jump = std::tan(angle * 3.14f / 180) * pm.speed * pm.accel;
    if (pm.rb) {
        const eng::Vec2 d = eng::Vec2{dirHit.x * pm.speed * pm.accel, pm.jump} * world().time.fixedDeltaTime;
        pm.rb->movePosition(pm.rb->position() + d);
    }
}

void chargeBoss::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (UnitLife* victim = hitthings ? objectInfo.get() : nullptr) {
        if (victim->entier && victim->centre) victim->centre->setVelocity({0, p.knockbackCenter});
        if (knockBody) hitParticle(victim->col, knockBody->position());
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.jambe_1R.get(), pm.jambe_2R.get()})
            setVelocity(b, dirHit * -autoKnockback);
        sound(1, 0, 1, 1000);
        if (knockBody) knockBody->setVelocity(dirHit * p.knockbackTouch);
        victim->ApplyDamage(p.Damage);
        victim->StunActivate(p.StunTime);
        shake(p.CheckTime, p.PowerCheck);
    } else {
        // Only a fighter's hit is followed by a recovery.
        hitthings = false;
    }
    if (hittobj) {
        if (knockBody) knockBody->setVelocity(dirHit * 30);
        hittobj = false;
        eng::log::info(gameObject().path(), ": the charge rammed ", knockBody ? knockBody->gameObject().name : "?");
    }
}

void chargeBoss::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (prepHit) prepHit->setActive(false);
    pm.Combat = false;
    if (byStun && pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitArme = hitthings = hittobj = false;
    if (taken_) {
        tuneLegs(saved_.multSpeedJambe, saved_.multRatioJambe);
        pm.maxSpeed = saved_.maxSpeed;
        taken_ = false;
    }
}

}  // namespace knockabout
