/*
 * Charges a punch while the button is held, then flies the fist and its owner along a steerable
 * aim. `strike` covers both phases: until `launch` sets `prepAtt` it counts `timeCharge` and holds
 * the pose, and from then on it counts `timeAttack` down. Setting `timeAttack` below zero is the
 * common way to end a flight, used by the countdown, a parry and the finisher alike; `afterMotion`
 * turns it into `flightOver_`, which makes `endStep` let the strike finish. An ordinary hit grabs
 * the victim, who is carried ahead of the fist until the finisher or the end.
 */
#include "game/combat/gant_pl.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

namespace {
// The step is fixed and does not stop at the target: from 0 toward 1 it reaches 1.02 after 34
// steps, then swings between 0.99 and 1.02. Equal values still move up by 0.03.
float toward(float from, float to) { return from + (from > to ? -0.03f : 0.03f); }
}  // namespace

void GantPl::describe(eng::Describe<GantPl>& d) {
    d.base<PlayerWeapon>()
        .field("dirHitMemo", &GantPl::dirHitMemo)
        .field("rb", &GantPl::rb)
        .field("Trail", &GantPl::Trail)
        .field("grab", &GantPl::grab)
        .field("accel", &GantPl::accel)
        .field("timeCharge", &GantPl::timeCharge)
        .field("timeAttack", &GantPl::timeAttack)
        .field("prepAtt", &GantPl::prepAtt)
        .field("press", &GantPl::press)
        .field("pastPress", &GantPl::pastPress)
        .method("combo", &GantPl::combo)
        .method("SliceBody", &GantPl::SliceBody);
}

GantPl::GantPl() {
    // The punch never takes the Combat flag; it opens its fist itself, in flight only; a stunned
    // owner aborts before a pending strike lands; both arms come back at the end.
    rules.setsCombat = false;
    rules.ownHitbox = true;
    rules.stunBeforeResolve = true;
    rules.endHands = HandBack::Both;
    rules.stunHands = HandBack::Both;
}

void GantPl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    recordContact(unit, body, WeaponTouch::IgnoreUnitMass);
}

void GantPl::weaponInit() {
    playMove->controlArme = true;
    if (rb && playMove->main_1) rb->moveRotation(playMove->main_1->rotation());
}

void GantPl::weaponRemove() {
    releaseWeaponHand();
    if (playMove->mainH_2) playMove->mainH_2->setUseLimits(true);
}

// Adds to each body's velocity along the aim; a negative `v` is a recoil.
void GantPl::changePlayerVelocity(float v) {
    for (eng::Rigidbody2D* b : playMove->bodies())
        if (b) b->setVelocity(b->velocity() + dirHit * v);
}

void GantPl::begin() {
    PlayerDirection& pm = *playMove;
    grab = false;
    accel = 0;
    timeCharge = timeAttack = 0;
    prepAtt = false;
    flightOver_ = struck_ = false;
    hitArme = SliceBodyv = false;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(false);
    dirHit = dirHitMemo = pm.direction;
    // Taken as held from the start, so that a button already released by the first `strike` still
    // reads as a release and launches the punch.
    press = true;
}

// Charging has no time limit of its own, so the strike gets no end step until the flight is over.
int GantPl::endStep() const { return flightOver_ ? 0 : INT_MAX; }

void GantPl::launch(float cost, int flight) {
    prepAtt = true;
    spendFloored(cc.get(), cost);
    // The flight lasts one step more than this number, since `strike` still moves at 0: a value of
    // 30 gives 31 steps, the first of them in the launching step.
    timeAttack = flight;
    eng::log::info(gameObject().path(), ": the fist flies, charge ", timeCharge);
}

void GantPl::aimPose() {
    PlayerDirection& pm = *playMove;
    // While charging the aim follows the stick at once; only in flight does it turn gradually.
    dirHit = pm.direction;
    const float a = aimDegrees(dirHit);
    if (rb) rb->moveRotation(a + 90);
    if (pm.bras_1) pm.bras_1->addForce(dirHit * -200);
    if (pm.main_1) pm.main_1->moveRotation(a + 90 + 90 * pm.direction.x);
    if (pm.bras_1) pm.bras_1->moveRotation(a - 90);
    if (pm.main_2) pm.main_2->moveRotation(a + 90);
    if (pm.bras_2) pm.bras_2->moveRotation(a + 90);
}

void GantPl::strike() {
    PlayerDirection& pm = *playMove;
    pastPress = press;
    press = cc && cc->Press;
    if (press) {
        // Holding the button keeps the step count at 1. The charge also goes on counting if the
        // button stays down in flight, which raises the force, the speed and the finisher's
        // threshold.
        time = 1;
        ++timeCharge;
    }
    // `press` starts true, so the first change seen before a launch is a release.
    if (press != pastPress && !prepAtt) {
        // A short tap still flies for minCharge steps.
        timeCharge = std::clamp(timeCharge, minCharge, fullCharge);
        launch(releaseCost, timeCharge);
    }
    if (!prepAtt) {
        // The charge rises by one per held step from 0, so it meets fullCharge exactly and
        // launches without waiting for a release.
        if (timeCharge != fullCharge) {
            aimPose();
            return;
        }
        launch(fullChargeCost, fullCharge);
        ++chargedUses;
    }
    if (timeAttack < 0) return;
    // Flight.
    setHitbox(true);
    if (pm.direction.sqrMagnitude() != 0) {
        dirHit = {toward(dirHit.x, pm.direction.x), toward(dirHit.y, pm.direction.y)};
        dirHitMemo = pm.direction;
    } else {
        // With the stick centred the fist keeps turning toward the last aim held in flight, or the
        // one `begin` stored.
        dirHit = {toward(dirHit.x, dirHitMemo.x), toward(dirHit.y, dirHitMemo.y)};
    }
    const Punch& p = data();
    if (rb) {
        rb->moveRotation(aimDegrees(dirHit) + 90);
        rb->addForce(dirHit * (p.DashForce + float(timeCharge / 2)));
    }
    accel += 0.3f;
    if (pm.rb2) {
        // With SizeMax 10, charge 30 and the first step's accel of 0.3 the torso goes 10 + 0.3 +
        // 10 = 20.3 units a second along the fist, plus 1 along a full stick. The divisions of the
        // charge are whole-number ones.
        const eng::Vec2 step =
            dirHit * (p.SizeMax + accel + float(timeCharge / 3)) + pm.direction * (p.SizeMax / 10);
        pm.rb2->movePosition(pm.rb2->position() + step * world().time.fixedDeltaTime);
    }
    --timeAttack;
}

void GantPl::afterMotion() {
    // The flight ends once its steps are spent, or at once after a parry or a finisher: once.
    if (prepAtt && timeAttack < 0) flightOver_ = true;
    eng::Rigidbody2D* carried = struckBody_.get();
    if (grab && carried && rb && !ownerStunned()) {
        // Two units ahead of the fist.
        const eng::Vec2 ahead = eng::rotate(eng::rotate({1, 0}, rb->rotation()), -90) * 2;
        carried->movePosition(rb->position() + ahead);
    }
}

void GantPl::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (Trail) Trail->setActive(false);
    // Saved before `hitthings` is cleared, because `giveBack` still has to tell a hit from a miss.
    struck_ = hitthings;
    grab = false;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = false;
    hittobj = false;
    realtime = 0;
}

void GantPl::resolveContact() {
    PlayerDirection& pm = *playMove;
    UnitLife* victim = takeRecordedFighter();
    if (hitArme) {
        pm.stunBras = 100;
        hitArme = false;
        Slash = false;
        // A parried fist ends its flight at once; the recovery follows (the parry counts as a touch).
        timeAttack = -1;
        // `afterMotion` ends only a launched flight, so a fist parried while still charging must
        // count as launched too.
        prepAtt = true;
        eng::log::info(gameObject().path(), ": the fist was parried");
        if (knockBody) hitParticle({0, 0, 0, 1}, knockBody->position());
        setVelocity({pm.rb.get(), pm.rb2.get()}, dirHit * -50);
        playRandomSound(4, 6);
        return;
    }
    eng::Rigidbody2D* touched = struckBody_.get();
    if (!Slash || !victim || !touched) return;
    const Punch& p = data();
    if (!SlashOne) hitParticle(victimColor(*victim), touched->position());
    if (PlayerDirection* vb = victim->playDir.get())
        for (eng::Rigidbody2D* b : {vb->rb.get(), vb->rb2.get(), vb->tete.get()})
            if (b) b->setVelocity(dirHit * (1.5f * float(timeCharge)));
    victim->ApplyDamage(p.Damage * 0.5f);
    // A boss takes the hit but is not carried along.
    if (!victim->boss) grab = true;
    if (p.otherParam != 1) SlashOne = true;
    victim->StunActivate(p.StunTime + float(timeCharge / 10));
    playRandomSound(0, 2);
    // Launched at 30 with the button released, `timeAttack` drops below 15 after 16 flight steps;
    // a hit from then on is a finisher.
    if (timeAttack < timeCharge - 15) {
        // A strike late in the flight: the finisher.
        shake(10, 0.5f);
        grab = false;
        // Comes on top of the half damage above: with Damage 10 and charge 30 the victim loses 5
        // and then 17.
        victim->ApplyDamage(p.Damage + float(timeCharge / 4));
        timeAttack = -1;
        changePlayerVelocity(-80);
    }
}

void GantPl::resolveObject() {
    hittobj = false;
    if (knockBody && rb) knockBody->setVelocity(rb->velocity());
}

void GantPl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    // Brings the fist back to the hand's rotation, as `weaponInit` first set it.
    if (rb && pm.main_1) rb->moveRotation(pm.main_1->rotation());
    // After a miss both hands stay without limits; after the recovery or an abort they get them back.
    if (byStun || struck_) {
        handLimits(pm, true);
    }
    grab = false;
    realtime = 0;
}

}  // namespace knockabout
