/*
 * Spins a boss's two blades by advancing one angle, orient, and turning both arms to it at each
 * step. begin zeroes the angle and frees the hand limits, strike advances it in the sense given by
 * select, and resolveContact turns recorded contacts into a clash or a blow. strikeEnd then
 * decides between a chained spin and a change of sense, and leaves in recovered_ whether anything
 * was hit. giveBack reads that flag to choose the order of its limit changes and whether to flip,
 * so strikeEnd must run before it at a normal end.
 */
#include "game/enemies/boss_spin.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
const eng::Color kBlack{0, 0, 0, 1};
constexpr float kClashBack = 50;
}  // namespace

void rotBoss::describe(eng::Describe<rotBoss>& d) {
    d.base<EnemyMove>()
        .field("Trail", &rotBoss::Trail)
        .field("TrailColor", &rotBoss::TrailColor)
        .field("hitBoxes", &rotBoss::hitBoxes)
        .field("arme", &rotBoss::arme)
        .field("spriteArme", &rotBoss::spriteArme)
        .field("orient", &rotBoss::orient)
        .field("select", &rotBoss::select)
        .method("combo", &rotBoss::combo)
        .method("SliceBody", &rotBoss::SliceBody)
        .method("PunchSound", &rotBoss::PunchSound);
}

rotBoss::rotBoss() { rules.stunHands = HandBack::Both; }

// Called by name after a delay, so the boss's state is checked again here: a stun, a death or
// another attack may have come since strikeEnd asked for it. Enabling the component is what starts
// the spin.
void rotBoss::combo() {
    if (!playMove) return;
    const UnitLife* life = ownerLife();
    if (!life || life->MaxHp <= 0 || life->stun || playMove->Combat || enabled()) {
        eng::log::info(gameObject().path(), ": no chained spin (dead, stunned or busy)");
        return;
    }
    eng::log::info(gameObject().path(), ": chained spin");
    setEnabled(true);
}

void rotBoss::contactObject(eng::Rigidbody2D& b) {
    eng::log::info(gameObject().path(), ": the blades met ", b.gameObject().name);
    StepAttack::contactObject(b);
}

void rotBoss::trails(bool on) {
    showAll(Trail, on);
}

void rotBoss::setHitbox(bool on) {
    for (auto& h : hitBoxes)
        if (h) h->setEnabled(on);
}

void rotBoss::begin() {
    recovered_ = false;
    for (auto& s : spriteArme)
        if (s) s->color = TrailColor;
    orient = 0;
    handLimits(*playMove, false);
    for (auto& h : hitBoxes)
        if (h) h->gameObject().setLayer(attackLayer());
}

void rotBoss::hitboxOn() { trails(true); }

void rotBoss::pose() {
    PlayerDirection& pm = *playMove;
    turn(pm.main_1.get(), orient);
    // The blades always point opposite ways.
    for (eng::Rigidbody2D* b : {pm.bras_1.get(), blade(0)}) turn(b, orient);
    for (eng::Rigidbody2D* b : {pm.main_2.get(), pm.bras_2.get(), blade(1)}) turn(b, orient + 180);
}

void rotBoss::windUp() { pose(); }

void rotBoss::strike() {
    // Once recovery has begun, the angle is frozen and the arms are no longer turned to it.
    if (timeRecovery != 0) return;
    // DashForce is used as degrees per second: 900 with a step of 0.02 s advances the blades 18
    // degrees.
    const float step = data().DashForce * world().time.fixedDeltaTime;
    orient += select == 0 ? step : -step;
    pose();
}

void rotBoss::afterMotion() {
    if (time == data().PrepTime) sound(0, 0, 1, 1000);
}

void rotBoss::strikeEnd() {
    balance(*playMove, true);
    // Copied before hitthings is cleared below, because giveBack still needs to know whether this
    // spin hit.
    recovered_ = hitthings;
    if (!hitthings) {
        // Draws 4 to 9 chain and keep select as it is; draws 0 to 3 flip it.
        if (world().random.range(0, 10) > kChainDraw) {
            invoke("combo", kChainDelay);
        } else {
            flip();
            eng::log::info(gameObject().path(), ": the next spin turns the other way");
        }
    }
    hitthings = false;
}

void rotBoss::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // The limits are restored at one of two places. After a miss or a stun, mainH_1 is freed after
    // handLimits and so ends without limits; after a hit, handLimits runs last and has the final
    // word.
    const bool second = !byStun && recovered_;
    if (!second) handLimits(pm, true);
    for (auto& s : spriteArme)
        if (s) s->color = kBlack;
    pm.Combat = false;
    pm.controlBras = true;
    if (!byStun) pm.controlBras2 = true;
    pm.controlArme = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    for (eng::Rigidbody2D* b : {blade(0), blade(1), pm.main_1.get()})
        if (b) b->setVelocity(b->velocity() * 0.5f);
    trails(false);
    Slash = false;
    if (second) handLimits(pm, true);
    // A miss has already had its sense settled in strikeEnd, and flipping here as well would undo
    // that choice.
    if (byStun || second) flip();
    recovered_ = false;
}

void rotBoss::resolveContact() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // A clash takes precedence over a victim recorded in the same step: it returns before any
    // damage, and clearing Slash stops later blows of this spin from pushing.
    if (hitArme) {
        hitArme = false;
        Slash = false;
        eng::log::info(gameObject().path(), ": blade clash");
        if (knockBody) hitParticle(kBlack, knockBody->position());
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get()}) setVelocity(b, dirHit * -kClashBack);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    // Every resolved blow damages and stuns, after a clash or in the spin's last step too; only a
    // live spin pushes, and only its first blow shakes the camera.
    if (Slash) {
        // The push grows with distance: a centre 2 units from the boss's body with knockbackCenter
        // 10 leaves at speed 20.
        if (victim->entier && victim->centre && pm.rb)
            victim->centre->setVelocity((victim->centre->position() - pm.rb->position()) * p.knockbackCenter);
        if (!SlashOne) {
            shake(enemy::kShakeTime, enemy::kShakePower);
            if (knockBody) hitParticle(victim->col, knockBody->position());
        }
    }
    victim->ApplyDamage(p.Damage);
    sound(1, 0, 1, 1000);
    // Set only after the camera test above, so that the first blow still counts as the first.
    SlashOne = true;
    victim->StunActivate(p.StunTime);
}

void rotBoss::resolveObject() {
    hittobj = false;
    if (knockBody && playMove->rb) knockBody->setVelocity(knockBody->position() - playMove->rb->position());
}

}  // namespace knockabout
