/*
 * Drives the leg attacks by turning limbs to angles and setting velocities step by step, while the
 * gait, arm control and joint limits are suspended. In the three strikes a contact stores the
 * victim and the touched body and calls endWindUp; strikeEnd later resolves the blow from that
 * stored state, and giveBack returns the body to the fighter after a normal end or a stun.
 * Whatever a begin takes therefore has to come back by giveBack. KickPose stands apart: it counts
 * its own steps and pairs begin with end.
 */
#include "game/enemies/leg_kicks.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// A loose object met by a kick flies off along the aim at this speed.
constexpr float kLooseSpeed = 25;

void limitsOn(eng::HingeJoint2D* j, bool on) {
    if (j) j->setUseLimits(on);
}
}  // namespace

// ---- shared frame ----

void LegKick::describe(eng::Describe<LegKick>& d) {
    d.base<EnemyMove>()
        .field("piedH_1", &LegKick::piedH_1)
        .field("piedH_2", &LegKick::piedH_2)
        .field("jambeH_1", &LegKick::jambeH_1)
        .field("jambeH_2", &LegKick::jambeH_2)
        .field("hitbox", &LegKick::hitbox);
}

LegKick::LegKick() { rules.endHands = rules.stunHands = HandBack::Both; }

// Nothing is struck here: land reads the stored victim and body later. A further contact before
// the blow replaces this one, so the last fighter touched takes it.
void LegKick::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& b) {
    // A contact before the first step would skip it (time no longer 0): it belongs to no kick.
    if (!unit || !running()) return;
    objectInfo = unit;
    knockBody = &b;
    hitthings = true;
    endWindUp();
}

void LegKick::contactObject(eng::Rigidbody2D& b) {
    if (!running()) return;
    knockBody = &b;
    endWindUp();
    hittobj = true;
    eng::log::info(gameObject().path(), ": kicked a loose object");
}

// This is all the shared preparation MultiplePied uses, since it keeps one gait running; the other
// kicks go through takeBothLegs.
void LegKick::takeLegs() {
    keepBody();
    PlayerDirection& pm = *playMove;
    // An abort can leave a contact behind; it belongs to the last kick, not to this one.
    hitthings = hittobj = hitArme = false;
    pm.Combat = true;
    pm.controlBras = pm.controlBras2 = false;
}

void LegKick::takeBothLegs() {
    takeLegs();
    loosenLimbs();
    gaits(false);
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
}

// land needs hitthings, objectInfo and knockBody, so the flags are dropped after it; dropping them
// also keeps one contact from being paid out twice. The hands and hips stay loose until giveBack.
void LegKick::legsBack(bool wholeParts) {
    PlayerDirection& pm = *playMove;
    gaits(true);
    limitsOn(piedH_1.get(), true);
    limitsOn(piedH_2.get(), true);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (hitthings && objectInfo) land(wholeParts);
    hitthings = false;
    if (hittobj) {
        // An aim of (1, 0) throws the object at (25, 0); a shorter aim throws it more slowly.
        setVelocity(knockBody.get(), dirHit * kLooseSpeed);
        hittobj = false;
    }
    realtime = 0;
}

void LegKick::gaits(bool on) {
    PlayerDirection& pm = *playMove;
    legs(pm, on);
}

// Each flag is read before it is cleared, because a hinge may have had its limits off already and
// must not gain them at the end. A second run before giveBack would record the loosened state as
// the one to restore. The feet's hinges are not recorded: they come back with limits on.
void LegKick::loosenLimbs() {
    PlayerDirection& pm = *playMove;
    loosened_.clear();
    for (eng::HingeJoint2D* j : {pm.mainH_1.get(), pm.mainH_2.get(), jambeH_1.get(), jambeH_2.get()})
        if (j) {
            loosened_.emplace_back(j, j->useLimits());
            j->setUseLimits(false);
        }
    limitsOn(piedH_1.get(), false);
    limitsOn(piedH_2.get(), false);
}

void LegKick::land(bool wholeParts) {
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    const Punch& p = data();
    // Without entier the trunk gets no knockback, but the touched body, the damage and the stun
    // still follow.
    if (victim->entier) {
        const eng::Vec2 v = dirHit * p.knockbackCenter;
        if (!wholeParts) {
            setVelocity(victim->centre.get(), v);
        } else if (PlayerDirection* body = victim->playDir.get()) {
            for (eng::Rigidbody2D* b : {body->rb.get(), body->rb2.get(), body->tete.get()}) setVelocity(b, v);
        }
    }
    // Written after the trunk velocities, so it wins when the touched body is one of those just
    // thrown. With dirHit (1, 0), knockbackCenter 20 and knockbackTouch 35, a touched head leaves
    // at 35 and the other parts at 20.
    setVelocity(knockBody.get(), dirHit * p.knockbackTouch);
    victim->ApplyDamage(p.Damage);
    victim->StunActivate(p.StunTime);
    if (knockBody) hitParticle(victim->col, knockBody->position());
}

void LegKick::recovering() {
    // Out of a kick that struck, the fighter lands without footing.
    if (timeRecovery <= 1) playMove->control = false;
}

// The layer is set before the object is switched on, so the box does not go live on its old layer.
void LegKick::setHitbox(bool on) {
    if (!hitbox) return;
    // Set at every start: a converted fighter kicks from its new side.
    if (on) hitbox->setLayer(attackLayer());
    hitbox->setActive(on);
}

// A stun can come before legsBack has run, so the balance and the contact flags are put right here
// in that case.
void LegKick::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    gaits(true);
    limitsOn(piedH_1.get(), true);
    limitsOn(piedH_2.get(), true);
    // The hands and hips get back what they had: the gait only sets limit values, so limits left
    // off here would leave the legs swinging free for the rest of the fight.
    for (auto& [j, was] : loosened_)
        if (j) j->setUseLimits(was);
    loosened_.clear();
    if (byStun) {
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitArme = hitthings = hittobj = false;
    }
}

// ---- KickGeant ----

void KickGeant::describe(eng::Describe<KickGeant>& d) {
    d.base<LegKick>().field("indic", &KickGeant::indic).method("combo", &KickGeant::combo);
}

void KickGeant::begin() {
    takeBothLegs();
    PlayerDirection& pm = *playMove;
    // Not normalised: a short aim gives a short leap.
    dirHit = pm.direction / 1.1f;
    // The rise is DashForce whatever the aim; the sideways part follows it. Direction (1, 0) gives
    // dirHit.x of about 0.91, so a DashForce of 30 leaps at about (9.1, 30).
    const float d = data().DashForce;
    const eng::Vec2 leap{dirHit.x / 3 * d, d};
    for (eng::Rigidbody2D* b : {pm.tete.get(), pm.rb2.get(), pm.rb.get()}) setVelocity(b, leap);
    if (indic) indic->setActive(true);
    swingSound_ = false;
}

// Angles are relative to the aim a, and dx scales the bend and mirrors it between left and right.
// For dx = 0.5 the folded pose puts Pied2 at a - 90, jambe_2R and Pied1 at a + 112.5 and jambe_1R
// at a - 45; unfolded, the first three line up at a + 90 and jambe_1R goes to a - 67.5.
void KickGeant::pose(bool folded) {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit);
    const float dx = dirHit.x;
    float b;
    if (folded) {
        turn(pm.Pied2.get(), a - 180 * dx);
        turn(pm.jambe_2R.get(), a + 90 + 45 * dx);
        turn(pm.Pied1.get(), a + 90 + 45 * dx);
        b = 90;
    } else {
        for (eng::Rigidbody2D* r : {pm.Pied2.get(), pm.jambe_2R.get(), pm.Pied1.get()}) turn(r, a + 90);
        b = 45;
    }
    turn(pm.jambe_1R.get(), a - 90 + b * dx);
    // A leftward aim, or a dx of exactly 0, takes a half turn off: 170 becomes -10, the mirror of
    // a rightward aim at 10.
    const float trunk = dx > 0 ? a : a - 180;
    turn(pm.rb.get(), trunk);
    turn(pm.rb2.get(), trunk);
    turn(pm.main_1.get(), a + 90);
    turn(pm.bras_1.get(), a + 90);
    turn(pm.main_2.get(), a + 90 + 90 * dx);
    turn(pm.bras_2.get(), a - 90);
}

void KickGeant::windUp() { pose(true); }

void KickGeant::strike() {
    if (!swingSound_) {
        // Once, as the legs swing: a contact can bring the strike forward past PrepTime.
        swingSound_ = true;
        sound(0, 0, 0.2f, 1000);
    }
    pose(false);
}

void KickGeant::strikeEnd() {
    // The sound goes first because legsBack clears hitthings.
    if (hitthings && objectInfo) sound(1, 0, 1, 1000);
    legsBack(true);
}

void KickGeant::giveBack(bool byStun) {
    LegKick::giveBack(byStun);
    // Hidden here and not in strikeEnd, so a leap cut short by a stun loses its sign too.
    if (indic) indic->setActive(false);
}

// ---- multipleKick ----

void multipleKick::describe(eng::Describe<multipleKick>& d) {
    d.base<LegKick>().method("combo", &multipleKick::combo);
}

void multipleKick::begin() {
    takeBothLegs();
    PlayerDirection& pm = *playMove;
    // Only left or right; straight up counts as left.
    dirHit = {pm.direction.x > 0 ? 1.0f : -1.0f, 0};
    // The upward push is half the sideways one: a DashForce of 10 to the right adds (10, 5).
    const float d = data().DashForce;
    if (pm.rb) pm.rb->addForce({dirHit.x * d, d * 0.5f}, true);
}

// Wind-up and strike share this, so the beat runs on unbroken from one to the other. Steps 0 to 9
// put the bras parts at a - 90, steps 10 to 19 at a + 90, and so on.
void multipleKick::beatArms() {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit);
    turn(pm.main_1.get(), a + 90);
    turn(pm.main_2.get(), a + 90);
    // The arms beat every 10 steps.
    const float arm = (time / 10) % 2 == 1 ? a + 90 : a - 90;
    turn(pm.bras_1.get(), arm);
    turn(pm.bras_2.get(), arm);
}

void multipleKick::strikeEnd() { legsBack(false); }

// ---- MultiplePied ----

void MultiplePied::describe(eng::Describe<MultiplePied>& d) {
    d.base<LegKick>().field("des", &MultiplePied::des).method("combo", &MultiplePied::combo);
}

MultiplePied::MultiplePied() {
    // The kicking foot's box is live for the whole kick.
    rules.ownHitbox = true;
}

void MultiplePied::desLimits(bool on) {
    for (auto& j : des) limitsOn(j.get(), on);
}

// Only jambe_1 loses its gait, as the later steps drive that leg directly. The joints loosened are
// those in des, so nothing is recorded in loosened_.
void MultiplePied::begin() {
    takeLegs();
    PlayerDirection& pm = *playMove;
    if (pm.jambe_1) pm.jambe_1->setEnabled(false);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    desLimits(false);
    setHitbox(true);
}

// Dividing by 1.01 is a gentle brake on Pied2: about 70 steps would halve its speed if nothing
// else acted. jambe_1R is pushed against the aim to cock the leg.
void MultiplePied::windUp() {
    PlayerDirection& pm = *playMove;
    setVelocity(pm.Pied2.get(), velocityOf(pm.Pied2.get()) / 1.01f);
    turn(pm.Pied1.get(), aimDegrees(dirHit) + 90);
    if (pm.jambe_1R) pm.jambe_1R->addForce(-dirHit * data().ReculForce);
}

void MultiplePied::strike() {
    PlayerDirection& pm = *playMove;
    setVelocity(pm.Pied2.get(), velocityOf(pm.Pied2.get()) / 1.01f);
    turn(pm.Pied2.get(), 0);
    turn(pm.jambe_2R.get(), 0);
    turn(pm.Pied1.get(), aimDegrees(dirHit) + 90);
    // Here ReculForce is the foot's forward speed, while in windUp it is the backward push. The
    // velocity is rewritten on each strike step, so the foot keeps its speed whatever slowed it in
    // between.
    setVelocity(pm.Pied1.get(), dirHit * data().ReculForce);
}

// legsBack is not used because it would restart the gait now; jambe_1 stays off until giveBack.
void MultiplePied::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    desLimits(true);
    if (hitthings && objectInfo) land(false);
    hitthings = false;
    realtime = 0;
}

void MultiplePied::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    gaits(true);
    // A stun in the wind-up must not leave the kicking leg without its limits.
    desLimits(true);
    if (byStun) {
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitArme = hitthings = hittobj = false;
    }
}

// ---- KickPose ----

void KickPose::describe(eng::Describe<KickPose>& d) {
    d.field("playMove", &KickPose::playMove)
        .field("time", &KickPose::time)
        .field("numTime", &KickPose::numTime)
        .field("jambe1rot", &KickPose::jambe1rot)
        .field("jambe2rot", &KickPose::jambe2rot)
        .field("pied1rot", &KickPose::pied1rot)
        .field("pied2rot", &KickPose::pied2rot)
        .field("bras1rot", &KickPose::bras1rot)
        .field("bras2rot", &KickPose::bras2rot)
        .field("main1rot", &KickPose::main1rot)
        .field("main2rot", &KickPose::main2rot)
        .field("piedH_1", &KickPose::piedH_1)
        .field("piedH_2", &KickPose::piedH_2)
        .field("jambeH_1", &KickPose::jambeH_1)
        .field("jambeH_2", &KickPose::jambeH_2)
        .field("dir", &KickPose::dir)
        .field("dirHit", &KickPose::dirHit)
        .field("punch", &KickPose::punch)
        .field("source", &KickPose::source)
        .method("PunchSound", &KickPose::PunchSound)
        .method("combo", &KickPose::combo);
}

// No earlier state is kept, unlike in LegKick: after a pose these hinges have their limits on,
// whatever they had before. playMove must be set.
void KickPose::limits(bool on) {
    PlayerDirection& pm = *playMove;
    for (eng::HingeJoint2D* j : {pm.mainH_1.get(), pm.mainH_2.get(), jambeH_1.get(), jambeH_2.get(),
                                 piedH_1.get(), piedH_2.get()})
        limitsOn(j, on);
}

// dir is fixed here for the whole pose, so a fighter whose aim changes meanwhile keeps its side.
// An x of 0 counts as left.
void KickPose::begin() {
    PlayerDirection& pm = *playMove;
    setVelocity(pm.tete.get(), {});
    setVelocity(pm.rb.get(), {});
    dirHit = pm.direction.normalized();
    pm.Combat = true;
    pm.control = false;
    limits(false);
    pm.controlBras = pm.controlBras2 = false;
    legs(pm, false);
    dir = pm.direction.x > 0 ? 1.0f : -1.0f;
}

// The first hold takes 40 steps and each repeat 39, since repeats restart at time 1: 118 steps
// with numTime at 2.
void KickPose::fixedUpdate() {
    if (!playMove) {
        eng::log::error(gameObject().path(), ": KickPose needs playMove to run");
        setEnabled(false);
        return;
    }
    PlayerDirection& pm = *playMove;
    if (time == 0) begin();
    ++time;
    holdPose(pm, dir, {jambe1rot, jambe2rot, pied1rot, pied2rot, bras1rot, bras2rot});
    // The hand flicks half way through each hold (the flick is the same whichever way it faces).
    turn(pm.main_1.get(), time < kFlick ? dir * main1rot : main1rot + (dir > 0 ? 50.0f : 130.0f));
    turn(pm.main_2.get(), dir * main2rot);
    UnitLife* life = pm.Char ? pm.Char.get() : pm.getComponent<UnitLife>();
    if (life && life->stun) {
        StunInCombat();
        return;
    }
    if (time >= kHold) {
        if (numTime > 0) {
            --numTime;
            // Back to 1, not 0: at 0 the next step would run begin again, stopping the body and
            // taking a new dir.
            time = 1;
        } else {
            end();
        }
    }
}

// time is cleared before the component is disabled, because onDisable calls end while time is not
// 0 and the body would be given back twice. A call with time already 0 has no pose to undo and
// just disables.
void KickPose::end() {
    const bool posing = time != 0;
    time = 0;
    numTime = 2;
    if (!posing || !playMove) {
        setEnabled(false);
        return;
    }
    PlayerDirection& pm = *playMove;
    if (pm.rb) pm.rb->setConstraints(pm.rb->constraints() & ~eng::FreezeRotation);
    pm.Combat = false;
    pm.control = true;
    limits(true);
    pm.controlBras = pm.controlBras2 = true;
    legs(pm, true);
    setEnabled(false);
}

void KickPose::onDisable() {
    // Switched off from outside mid-pose (the fighter put to sleep, say): the body is still given back.
    if (time != 0) end();
}

// The source is looked up on first use and kept. An empty list is ruled out before the draw, which
// would have no index to pick.
void KickPose::PunchSound() {
    if (!source) source = sharedAudioSource(world());
    if (punch.empty() || !source) return;
    const auto& c = punch[size_t(world().random.range(0, int(punch.size())))];
    if (c) source->playOneShot(*c, 1);
}

}  // namespace knockabout
