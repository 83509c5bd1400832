/*
 * Runs a motorbike ride as a step attack: mounting seats the rider on a simulated bike, a launch
 * gives it speed, and a per-step routine steers, pins the rider and watches for a fall or crash.
 * The riding direction lives in `dirHit`, and its sign mirrors the sprite, anchors, wheels and
 * body angles, so it must be set before anything is laid out. Within a step, turning comes before
 * posing, posing before pinning, and the abort checks before the wheels are driven. Contacts use
 * the bike's velocity to throw and hurt. Endings hand the body back and hang the hidden bike on
 * the hand.
 */
#include "game/combat/motor_pl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/combat/sword_family.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"
#include "game/view/cam.h"

namespace knockabout {

namespace {

// Offsets in the bike's own frame for riding right; seatWheels() and PlaceWheel() mirror them for
// the left, where the bike is rotated by 180 degrees.
constexpr eng::Vec2 kWheelAnchor[2] = {{2.86f, -0.84f}, {-2.71f, -0.5595f}};
constexpr eng::Vec2 kTrailRight{-3.54f, 0.84f};
constexpr eng::Vec2 kTrailLeft{-3.54f, 0};
constexpr float kLaunchSpeed = 30;
// turn() still acts at 0, so 16 holds the bike for 17 steps, counting the one that starts the
// turn. The cooldown of 20 allows the next turn 21 steps after that one.
constexpr int kTurnSteps = 16;
constexpr int kTurnCooldown = 20;

void setCamSpeed(eng::World& w, float s) {
    if (Cam* cam = w.findObjectOfType<Cam>()) cam->speedCam2 = s;
}

// Degrees from -180 to 180. A zero vector gives 0, the same as pointing right, so pose() tests for
// an absent aim before using it.
float headingOf(eng::Vec2 v) { return std::atan2(v.y, v.x) * eng::kRad2Deg; }

/// Limits of every joint on, then those of the first hip and knee (entries 5 and 6) off, as the body
/// keeps them when it walks; a fighter with fewer joints only gets its limits back.
void restoreLimits(UnitLife* life) {
    if (!life) return;
    for (auto& j : life->hjs)
        if (j) j->setUseLimits(true);
    // Runs after the loop above, which has just switched these two on as well. The size test
    // covers fighters with shorter joint lists.
    for (size_t i : {size_t(5), size_t(6)})
        if (i < life->hjs.size() && life->hjs[i]) life->hjs[i]->setUseLimits(false);
}

}  // namespace

void MotorPl::describe(eng::Describe<MotorPl>& d) {
    d.base<PlayerWeapon>()
        .field("angle", &MotorPl::angle)
        .field("angleDiff", &MotorPl::angleDiff)
        .field("rb", &MotorPl::rb)
        .field("hj", &MotorPl::hj)
        .field("motorSp", &MotorPl::motorSp)
        .field("Trail", &MotorPl::Trail)
        .field("point", &MotorPl::point)
        .field("pointPos", &MotorPl::pointPos)
        .field("wheel", &MotorPl::wheel)
        .field("mot", &MotorPl::mot)
        .field("TIME_SCAN", &MotorPl::TIME_SCAN)
        .field("timeScan", &MotorPl::timeScan)
        .field("dirObjImpact", &MotorPl::dirObjImpact)
        .field("timeTurn", &MotorPl::timeTurn)
        .field("posTurn", &MotorPl::posTurn)
        .field("cooldownTurn", &MotorPl::cooldownTurn)
        .field("press", &MotorPl::press)
        .field("oldPress", &MotorPl::oldPress)
        .field("dist", &MotorPl::dist)
        .field("sound", &MotorPl::sound)
        .method("combo", &MotorPl::combo)
        .method("SliceBody", &MotorPl::SliceBody);
}

MotorPl::MotorPl() {
    // A stunned rider is thrown before a pending impact lands; both arms come back at the end.
    rules.stunBeforeResolve = true;
    rules.endHands = HandBack::Both;
    rules.stunHands = HandBack::Both;
}

// Checks the data before any ride. Only TIME_SCAN is corrected; the other two checks just report.
void MotorPl::init() {
    if (TIME_SCAN < 1) {
        eng::log::error(gameObject().path(), ": MotorPl.TIME_SCAN: is ", TIME_SCAN,
                        "; the crash scan needs 1 or more steps between scans; it scans every step");
        TIME_SCAN = 1;
    }
    // Equal times are fine: checkFallOff() zeroes the bike's speed only while `time` is below
    // PrepTime, so a launch on that very step survives.
    if (DataPunch && data().HitboxTime < data().PrepTime)
        eng::log::error(DataPunch.address, ": Punch.HitboxTime: is ", data().HitboxTime,
                        ", before PrepTime ", data().PrepTime, "; the bike is held until PrepTime and would "
                        "not leave");
    if (DataPunch && data().sounds.size() < 5)
        eng::log::error(DataPunch.address, ": Punch.sounds: the bike plays clips 0 to 4; it has ",
                        data().sounds.size());
}

void MotorPl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (!running()) return;
    const float v2 = rb ? rb->velocity().sqrMagnitude() : 0;
    if (body.gameObject().tag == tags::Weapon && v2 > 5) {
        // A weapon met at speed throws the rider off.
        if (UnitLife* me = ownerLife()) {
            // `v2` is a squared speed. A body of mass close to 1 stuns by speed: at speed 10, 100
            // / 50 gives 2, kept between 1 and 3. Other masses give 1.
            const float m = body.mass();
            me->StunActivate(m > 0.9f && m < 1.1f ? std::clamp(v2 / 50, 1.0f, 3.0f) : 1.0f);
        }
        StunInCombat();
        // Leaving here keeps the weapon from also being recorded as a contact of a ride that was
        // just broken off.
        return;
    }
    recordContact(unit, body, WeaponTouch::Ignore);
}

void MotorPl::weaponInit() {
    PlayerDirection& pm = *playMove;
    if (rb && pm.main_1) rb->setPose(rb->position(), pm.main_1->rotation());
    // Stores the anchors as laid out for riding right. A missing point still takes a slot, because
    // `pointPos` and `point` are read with the same index.
    pointPos.clear();
    for (auto& p : point) pointPos.push_back(p ? p->transform.localPosition() : eng::Vec2{});
    mot.clear();
    for (auto& w : wheel) mot.push_back(w ? w->motor() : eng::JointMotor{});
    showBike(false);
}

void MotorPl::weaponRemove() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = pm.controlBras2 = true;
    handLimits(pm, true);
    pm.Combat = pm.Dash = false;
    pm.setEnabled(true);
    legs(pm, true);
    setEnabled(false);
    hitthings = hittobj = false;
    restoreLimits(ownerLife());
    for (eng::Rigidbody2D* b : pm.bodies())
        if (b) b->setPose(b->position(), 0);
}

float MotorPl::wheelSpeed(bool right, float x) {
    if (right) return x < -0.5f ? -1000.0f : std::min(x, 1.0f) * 2000;
    return x < -1 ? -2000.0f : std::min(x, 0.5f) * 2000;
}

bool MotorPl::traceRay(eng::Vec2 start, eng::Vec2 offset) const {
    const int layer = world().physics().layerByName(tags::GroundLayer);
    // An unknown layer must leave before the shift below, which is undefined for a negative count.
    if (layer < 0) return false;
    eng::RaycastHit hit = world().physics().linecast(start, start + offset, 1u << layer);
    return hit && hit.collider->gameObject().tag != tags::Loose;
}

// The bike's pose is read from its object: a pose set in this step reaches the body only at the
// world step, and the bike sets and reads its pose within one step.
eng::Vec2 MotorPl::bikePosition() const { return rb->gameObject().transform.position(); }
float MotorPl::bikeRotation() const { return rb->gameObject().transform.rotation(); }

void MotorPl::setRotation(float deg) {
    if (rb) rb->setPose(bikePosition(), deg);
}

void MotorPl::stop() {
    if (!rb) return;
    rb->setVelocity({});
    rb->setAngularVelocity(0);
}

// The wheels have bodies and shapes of their own, so they are switched along with the bike. The
// joint to the hand is not touched here; begin() and giveBack() switch it.
void MotorPl::showBike(bool on) {
    if (rb) rb->setSimulated(on);
    if (motorSp) motorSp->setEnabled(on);
    for (auto& w : wheel) {
        if (!w) continue;
        if (auto* body = w->getComponent<eng::Rigidbody2D>()) body->setSimulated(on);
        for (eng::ShapeRenderer* s : w->gameObject().getComponentsInChildren<eng::ShapeRenderer>()) s->setEnabled(on);
    }
}

void MotorPl::setWheelSpeed(float speed) {
    for (size_t i = 0; i < wheel.size(); ++i) {
        if (!wheel[i]) continue;
        // This is a copy of the motor, so the new speed takes effect only through setMotor();
        // `mot` is kept equal to it.
        eng::JointMotor m = wheel[i]->motor();
        m.motorSpeed = speed;
        wheel[i]->setMotor(m);
        if (i < mot.size()) mot[i] = m;
    }
}

void MotorPl::seatWheels() {
    if (!rb) return;
    for (size_t i = 0; i < wheel.size() && i < 2; ++i) {
        if (!wheel[i]) continue;
        eng::Vec2 a = kWheelAnchor[i];
        // Riding left the bike stands at 180 degrees, which would put the wheels on top. With y
        // negated, (2.86, 0.84) lands at (-2.86, -0.84) from the bike, still below it.
        if (!ridingRight()) a.y = -a.y;
        // The wheel goes to its anchor on the bike and the joint is made again from there.
        if (auto* body = wheel[i]->getComponent<eng::Rigidbody2D>()) {
            body->setPose(rb->gameObject().transform.transformPoint(a), bikeRotation());
            // The wheel starts with the bike's own speed, so the renewed joint does not have to
            // drag it along.
            body->setVelocity(rb->velocity());
        }
        wheel[i]->setEnabled(false);
        wheel[i]->setEnabled(true);
    }
}

// Needs `dirHit` and the bike's rotation already set: the first picks the side, the second decides
// where seatWheels() puts the wheels.
void MotorPl::PlaceWheel() {
    const bool right = ridingRight();
    if (motorSp) motorSp->flipY = !right;
    // Mirrors from the stored layout, not from the current positions, so repeated turns cannot
    // flip an anchor twice.
    for (size_t i = 0; i < point.size() && i < pointPos.size(); ++i)
        if (point[i])
            point[i]->transform.setLocalPosition(right ? pointPos[i] : eng::Vec2{pointPos[i].x, -pointPos[i].y});
    seatWheels();
    if (Trail) {
        Trail->transform.setLocalPosition(right ? kTrailRight : kTrailLeft);
        Trail->setActive(true);
    }
}

void MotorPl::begin() {
    PlayerDirection& pm = *playMove;
    setCamSpeed(world(), 0);
    spendFloored(cc.get(), mountCost);
    showBike(true);
    // The bike goes to the rider first, since the wheels are seated later from wherever the bike
    // stands.
    if (rb && pm.rb) rb->setPose(pm.rb->position(), bikeRotation());
    sound = false;
    if (hj) hj->setEnabled(false);
    hitArme = SliceBodyv = hittobj = false;
    fighterTouched_ = false;
    timeScan = 0;
    pm.Combat = pm.Dash = true;
    legs(pm, false);
    pm.controlBras = pm.controlBras2 = false;
    if (UnitLife* life = ownerLife())
        for (auto& j : life->hjs)
            if (j) j->setUseLimits(false);
    pm.controlArme = false;
    // A stick held straight up or down rides the way the fighter faces.
    float x = pm.direction.x;
    if (x == 0) x = pm.Dir ? 1.0f : -1.0f;
    dirHit = {x, 0};
    // Any negative value means no turn is under way.
    timeTurn = -5;
    if (motorSp) motorSp->color = data().color;
    setRotation(headingOf(dirHit));
    PlaceWheel();
    stop();
    playRandomSound(3, 3, 0, 0.2f);
    cooldownTurn = kTurnCooldown;
    // The press that mounted the bike counts as already held, so it must be released and pressed
    // again before hop() reacts.
    press = cc && cc->Press;
    oldPress = press;
}

void MotorPl::hitboxOn() {
    eng::log::info(gameObject().path(), ": the bike is launched");
    // `dirHit` is not normalised, so a sideways aim of 0.5 at the mount launches at 15 instead of
    // 30.
    if (rb) rb->setVelocity(dirHit * kLaunchSpeed);
}

void MotorPl::hop() {
    oldPress = press;
    press = cc && cc->Press;
    if (!press || oldPress || !rb) return;
    // The bike's own underside: at 0 degrees riding right and at 180 riding left this is (0, -1).
    // A tilted bike therefore probes and hops along its tilt.
    const eng::Vec2 down = eng::rotate(eng::rotate({1, 0}, bikeRotation()), ridingRight() ? -90.0f : 90.0f);
    if (traceRay(bikePosition(), down * 2.5f)) rb->addForce(down * -hopForce);
}

void MotorPl::turn() {
    const float x = playMove->direction.x;
    // The decrement stands first so that the cooldown runs on every call, whatever the aim. Riding
    // right, x = -0.8 turns the bike; x = -0.6 does not.
    if (--cooldownTurn < 0 && ((ridingRight() && x < -0.7f) || (!ridingRight() && x > 0.7f))) {
        posTurn = bikePosition();
        dirHit = {x, 0};
        timeTurn = kTurnSteps;
        cooldownTurn = kTurnCooldown;
        setRotation(headingOf(dirHit));
        PlaceWheel();
    }
    if (timeTurn >= 0) {
        --timeTurn;
        setRotation(headingOf(dirHit));
        eng::Vec2 v = rb->velocity();
        // Over the 17 held steps this alone divides the sideways speed by about 5, so 30 drops to
        // about 6.
        v.x /= 1.1f;
        // A bike that would rise during the turn is put back where the turn began; a falling one
        // keeps its fall.
        if (v.y > 0) {
            v.y = 0;
            rb->movePosition(posTurn);
        }
        rb->setVelocity(v);
        rb->setAngularVelocity(0);
    }
}

eng::Vec2 MotorPl::up() const {
    return eng::rotate(eng::rotate({1, 0}, bikeRotation()), ridingRight() ? 90.0f : -90.0f);
}

void MotorPl::pose() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 axis = eng::rotate({1, 0}, bikeRotation());
    angle = headingOf(axis);
    const eng::Vec2 aim = pm.direction;
    // Wrapped so the bike takes the short way round: heading 170 and aim -170 give 20, not -340.
    // Without an aim there is no steering torque.
    angleDiff = aim.sqrMagnitude() == 0 ? 0 : eng::wrap180(headingOf(aim) - angle);
    rb->addTorque(angleDiff * 10);
    const bool right = ridingRight();
    struct Offset {
        eng::Ref<eng::Rigidbody2D> PlayerDirection::* body;
        float right, left;
    };
    // Angles added to the bike's heading. Each left value is 180 minus the right one: rb2 leans at
    // -45 riding right, and at 180 + 225 = 405, that is 45, riding left.
    static constexpr Offset offsets[] = {
        {&PlayerDirection::rb, 0, 180},          {&PlayerDirection::rb2, -45, 225},
        {&PlayerDirection::tete, -45, 225},      {&PlayerDirection::Pied1, -50, 230},
        {&PlayerDirection::Pied2, -50, 230},     {&PlayerDirection::jambe_1R, 50, 130},
        {&PlayerDirection::jambe_2R, 50, 130},   {&PlayerDirection::main_1, 90, 90},
        {&PlayerDirection::main_2, 90, 90},      {&PlayerDirection::bras_1, 45, 135},
        {&PlayerDirection::bras_2, 45, 135},
    };
    for (const Offset& o : offsets)
        if (eng::Rigidbody2D* b = (pm.*o.body).get()) b->moveRotation(angle + (right ? o.right : o.left));
    // The wheelie limit.
    if (aim.sqrMagnitude() == 0) return;
    // A level bike riding left stands at 180, so 265 and 95 lie 85 degrees to either side. Beyond
    // them the extra torque stops, while the steering torque above still acts.
    const float rot = eng::wrap360(bikeRotation());
    if (right) {
        if (angleDiff < 4) rb->addTorque(-100);
    } else if (angleDiff > 4 && rot < 265) {
        rb->addTorque(100);
    } else if (angleDiff < 4 && rot > 95) {
        rb->addTorque(-100);
    }
}

// Sets positions only; pose() has already asked for the angles. Both limbs of a pair share one
// anchor, and a missing body or point is skipped.
void MotorPl::pin() {
    PlayerDirection& pm = *playMove;
    auto to = [this](const eng::Ref<eng::Rigidbody2D>& b, size_t i) {
        if (b && i < point.size() && point[i]) b->movePosition(point[i]->transform.position());
    };
    to(pm.rb, 4);
    to(pm.main_1, 0);
    to(pm.main_2, 0);
    to(pm.bras_1, 5);
    to(pm.bras_2, 5);
    to(pm.rb2, 1);
    to(pm.jambe_1R, 3);
    to(pm.jambe_2R, 3);
    to(pm.Pied1, 2);
    to(pm.Pied2, 2);
}

bool MotorPl::checkFallOff() {
    const Punch& p = data();
    // Until PrepTime the bike is held still on its heading, cancelling what turn() and pose() did
    // to its speed in this step.
    if (time < p.PrepTime) {
        setRotation(headingOf(dirHit));
        stop();
        return false;
    }
    if (timeTurn >= 1 || !playMove->rb) return false;
    // A squared distance: the limit of 20 is about 4.5 units. pin() only requests the move, so a
    // rider who is held back by something drifts away from the bike.
    dist = (bikePosition() - playMove->rb->position()).sqrMagnitude();
    if (dist <= fallOffDistance2) return false;
    eng::log::info(gameObject().path(), ": the rider fell off");
    StunInCombat();
    return true;
}

bool MotorPl::crashScan() {
    // Counted with >= so that a turn covering the scan step only delays the scan.
    if (++timeScan < TIME_SCAN || timeTurn >= 0) return false;
    // resolveObject() reads this later as the speed before an impact, when the collision has
    // already changed the bike's own velocity.
    dirObjImpact = rb->velocity();
    timeScan = 0;
    if (!traceRay(bikePosition(), up() * 2)) return false;
    eng::log::info(gameObject().path(), ": the bike lies upside down");
    UnitLife* me = ownerLife();
    if (me) me->StunActivate(crashStun);
    StunInCombat();
    // Damage comes last, so whatever it sets off finds the ride already broken off.
    if (me) me->ApplyDamage(crashDamage);
    return true;
}

void MotorPl::afterMotion() {
    if (!rb) return;
    // A stunned rider is thrown before anything else of the step can hurt or move it.
    if (ownerStunned()) {
        StunInCombat();
        return;
    }
    spendFloored(cc.get(), fuelCost);
    hop();
    turn();
    if (time == data().PrepTime) playRandomSound(4, 4);
    pose();
    pin();
    // Both checks must leave the step when they end the ride: the line after them would start the
    // wheels again after giveBack() stopped them.
    if (checkFallOff()) return;
    if (crashScan()) return;
    setWheelSpeed(wheelSpeed(ridingRight(), playMove->direction.x));
}

void MotorPl::strikeEnd() {
    // A ride that hit someone goes on through its recovery with the bike squared to the hand; its
    // wheels go with it, or their joints would pull it straight back.
    if (rb && playMove->main_1) {
        setRotation(playMove->main_1->rotation());
        seatWheels();
    }
    if (hittobj && knockBody && rb) knockBody->setVelocity(rb->velocity());
    hittobj = false;
    hitthings = false;
}

void MotorPl::resolveContact() {
    UnitLife* victim = takeRecordedFighter();
    eng::Rigidbody2D* touched = struckBody_.get();
    if (!Slash || !victim || !touched || !rb) return;
    const Punch& p = data();
    const eng::Vec2 v = rb->velocity();
    const float v2 = v.sqrMagnitude();
    shake(7, 0.5f);
    hitParticle(victimColor(*victim), touched->position());
    if (PlayerDirection* vb = victim->playDir.get())
        setVelocity({vb->rb.get(), vb->rb2.get(), vb->tete.get()}, v * p.knockbackCenter);
    // The touched body gets its own throw only if the victim's life covers the damage: 10 life
    // against 12 damage skips it.
    if (victim->MaxHp - p.Damage >= 0) touched->setVelocity(v * p.knockbackTouch);
    eng::log::info(gameObject().path(), ": ran over ", victim->gameObject().name, " at speed² ", v2);
    // This means a speed above 10, where both caps already hold: 121 / 5 is 24.2, giving 10 damage
    // and 2 stun.
    if (v2 > 100) {
        victim->ApplyDamage(std::min(v2 / 5, 10.0f));
        victim->StunActivate(std::min(v2 / 5, 2.0f));
    }
    playRandomSound(0, 2);
}

void MotorPl::resolveObject() {
    hittobj = false;
    // The object leaves at twice the speed of the last scan and the bike gets that speed back, so
    // it rides on through.
    if (knockBody) knockBody->setVelocity(dirObjImpact * 2);
    if (rb) rb->setVelocity(dirObjImpact);
}

void MotorPl::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    setCamSpeed(world(), 0.02f);
    pm.Dash = false;
    pm.controlArme = false;
    pm.setEnabled(true);
    legs(pm, true);
    if (byStun) {
        handLimits(pm, true);
    }
    restoreLimits(ownerLife());
    if (Trail) Trail->setActive(false);
    // Back at the hand, hidden, out of the simulation and with its wheels stopped, after any ending.
    setWheelSpeed(0);
    // The bike must be back at the hand before `hj` is enabled below, or the joint would hold it
    // from where the ride ended.
    if (rb && pm.main_1) rb->setPose(pm.main_1->position(), pm.main_1->rotation());
    stop();
    showBike(false);
    if (hj) hj->setEnabled(true);
    hitthings = hittobj = false;
    // After a stun the riding angles set by pose() are cleared, leaving each body where it is but
    // upright.
    if (byStun)
        for (eng::Rigidbody2D* b : pm.bodies())
            if (b) b->setPose(b->position(), 0);
}

}  // namespace knockabout
