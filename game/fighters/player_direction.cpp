/*
 * Turns a fighter's input direction into movement of its jointed body. Each physics step sets the
 * stride of both legs, tracks heading and run-up, moves the pelvis, and then drives the hands and
 * the chest's lean. With control, which the feet grant through Pied, the body is moved by position
 * along the measured slope; without it, by velocity as in a fall. Combat suspends both, and
 * stunBras delays them until it has decayed. Later parts of the step overwrite hand velocities set
 * by earlier ones, so their order matters.
 */
#include "game/fighters/player_direction.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void PlayerDirection::describe(eng::Describe<PlayerDirection>& d) {
    d.field("joueur", &PlayerDirection::joueur)
        .field("Char", &PlayerDirection::Char)
        .field("maxSpeed", &PlayerDirection::maxSpeed)
        .field("speed", &PlayerDirection::speed)
        .field("accel", &PlayerDirection::accel)
        .field("accelMax", &PlayerDirection::accelMax)
        .field("jump", &PlayerDirection::jump)
        .field("LimitFixedAngle", &PlayerDirection::LimitFixedAngle)
        .field("minFixedAngle", &PlayerDirection::minFixedAngle)
        .field("DroiteGauche", &PlayerDirection::DroiteGauche)
        .field("direction", &PlayerDirection::direction, eng::limit::coordinate)
        .field("controlBras", &PlayerDirection::controlBras)
        .field("controlBras2", &PlayerDirection::controlBras2)
        .field("controlArme", &PlayerDirection::controlArme)
        .field("state", &PlayerDirection::state)
        .field("ChangeState", &PlayerDirection::ChangeState)
        .field("rb", &PlayerDirection::rb)
        .field("rb2", &PlayerDirection::rb2)
        .field("control", &PlayerDirection::control)
        .field("stunBras", &PlayerDirection::stunBras)
        .field("corpsScript1", &PlayerDirection::corpsScript1)
        .field("corpsScript2", &PlayerDirection::corpsScript2)
        .field("piedScript1", &PlayerDirection::piedScript1)
        .field("Pied1", &PlayerDirection::Pied1)
        .field("piedScript2", &PlayerDirection::piedScript2)
        .field("Pied2", &PlayerDirection::Pied2)
        .field("tete", &PlayerDirection::tete)
        .field("bras_1", &PlayerDirection::bras_1)
        .field("main_1", &PlayerDirection::main_1)
        .field("bras_2", &PlayerDirection::bras_2)
        .field("main_2", &PlayerDirection::main_2)
        .field("mainH_2", &PlayerDirection::mainH_2)
        .field("mainH_1", &PlayerDirection::mainH_1)
        .field("limitBras_1", &PlayerDirection::limitBras_1)
        .field("limitBras_2", &PlayerDirection::limitBras_2)
        .field("jambe_1", &PlayerDirection::jambe_1)
        .field("jambe_2", &PlayerDirection::jambe_2)
        .field("jambe_1R", &PlayerDirection::jambe_1R)
        .field("jambe_2R", &PlayerDirection::jambe_2R)
        .field("Combat", &PlayerDirection::Combat)
        .field("Dash", &PlayerDirection::Dash)
        .field("TO_REMOVE", &PlayerDirection::TO_REMOVE)
        .field("GrabArme", &PlayerDirection::GrabArme)
        .field("arme", &PlayerDirection::arme)
        .field("dirAbs", &PlayerDirection::dirAbs)
        .field("Dir", &PlayerDirection::Dir)
        .field("multjambeEcart", &PlayerDirection::multjambeEcart)
        .field("multLimitFixedAngle", &PlayerDirection::multLimitFixedAngle)
        .field("inclin", &PlayerDirection::inclin)
        .field("angle", &PlayerDirection::angle)
        .field("numAbilities", &PlayerDirection::numAbilities)
        .field("RatioJambe", &PlayerDirection::RatioJambe)
        .field("Courbe", &PlayerDirection::Courbe)
        .field("BrasType", &PlayerDirection::BrasType)
        .field("charge", &PlayerDirection::charge)
        .field("jambe1hHg", &PlayerDirection::jambe1hHg)
        .field("jambe2hHg", &PlayerDirection::jambe2hHg)
        .field("corphHg", &PlayerDirection::corphHg)
        .method("debout", &PlayerDirection::debout);
}

void PlayerDirection::start() {
    // fixedUpdate tests for 0 again, since the field can be written after start.
    if (RatioJambe == 0) RatioJambe = 1;
    Char = getComponent<UnitLife>();
    if (mainH_1) limitBras_1 = mainH_1->limits();
    if (mainH_2) limitBras_2 = mainH_2->limits();
    if (jambe_1) jambe1hHg = jambe_1->getComponent<eng::HingeJoint2D>();
    if (jambe_2) jambe2hHg = jambe_2->getComponent<eng::HingeJoint2D>();
    if (corpsScript2) corphHg = corpsScript2->getComponent<eng::HingeJoint2D>();
}

// The limits are stored as well as applied, because fixedUpdate puts limitBras_1 back on the hinge
// while controlBras is on. Walking replaces them with the heading's own.
void PlayerDirection::setAngleMain(float lower, float upper) {
    limitBras_1 = {lower, upper};
    if (mainH_1) mainH_1->setLimits(limitBras_1);
}

// A fighter may lack some parts; their entries are null, so callers have to check each one.
std::array<eng::Rigidbody2D*, 11> PlayerDirection::bodies() const {
    return {tete.get(), main_1.get(), main_2.get(), bras_1.get(), bras_2.get(), rb.get(),
            rb2.get(),  Pied1.get(),  Pied2.get(),  jambe_1R.get(), jambe_2R.get()};
}

void PlayerDirection::fixedUpdate() {
    if (!rb || !rb2) return;
    const float dt = world().time.fixedDeltaTime;
    const float dx = direction.x, dy = direction.y;
    const bool moving = direction.sqrMagnitude() != 0;
    const float ratio = RatioJambe == 0 ? 1.0f : RatioJambe;

    // Keeps the last aim while the input is released.
    if (moving) dirAbs = direction;

    for (Jambe* j : {jambe_1.get(), jambe_2.get()}) {
        if (!j) continue;
        j->jambeEcart = std::abs(dx * multjambeEcart / ratio);
        j->LimitFixedAngle = std::abs(dx * multLimitFixedAngle / ratio);
    }

    // A change of heading: the feet get a push, and legs and feet take on the velocity of rb2 so
    // that they do not trail behind it.
    auto turn = [&](float push) {
        accel = 1.3f;
        if (Pied1) Pied1->addForce({push, 0});
        if (Pied2) Pied2->addForce({push, 0});
        eng::Vec2 v = rb2->velocity();
        setVelocity(jambe_1R, v);
        setVelocity(jambe_2R, v);
        setVelocity(Pied1, v);
        setVelocity(Pied2, v);
    };
    // Inside the dead zone charge is left alone, so stopping first and then going the other way
    // still counts as a turn.
    if (dx >= -0.1f && dx <= 0.1f) {
        accel = 1;
        if (controlBras && mainH_1) mainH_1->setLimits(limitBras_1);
        if (controlBras2 && mainH_2) mainH_2->setLimits(limitBras_2);
    } else if (dx > 0.1f) {
        if (charge < 0) turn(100);
        if (accel < accelMax) accel += 0.03f;
        limitBras_1 = limitBras_2 = {-LimitFixedAngle, -minFixedAngle};
        Dir = true;
        // charge is a signed run-up that gains 0.1 per step up to half the input. A fighter at
        // -0.5 who now goes right at full input needs about five steps to reach 0, and turn(100)
        // runs in each step that starts below 0.
        charge = std::min(std::max(charge + 0.1f, -1.0f), dx * 0.5f);
    } else {
        if (charge > 0) turn(-100);
        if (accel < accelMax) accel += 0.03f;
        // The mirror image of the range used when heading right.
        limitBras_1 = limitBras_2 = {minFixedAngle, LimitFixedAngle};
        Dir = false;
        charge = std::max(std::min(charge - 0.1f, 1.0f), dx * 0.5f);
    }

    // Moves speed toward maxSpeed by 0.25 per step without passing it from below. With maxSpeed
    // 10, a speed of 12 becomes 11.75, while 9.9 is raised to 10.15 and set back to 9.9.
    float s = maxSpeed > speed ? speed + 0.25f : speed;
    if (maxSpeed < s) s -= 0.25f;
    speed = s;

    // Aiming steeply down crouches (state 1), except in combat, where state stays 0. ChangeState
    // is raised in every such step, not just the first.
    if (dy < -0.8f) {
        state = Combat ? 0 : 1;
        ChangeState = true;
    } else if (state == 1) {
        state = 0;
        ChangeState = true;
    }
    const bool libre = !Combat;

    if (stunBras <= 1 && control && libre) {
        if (moving) {
            // The rise that keeps the body on the slope: at full input, speed 10, accel 1 and 20
            // degrees uphill it is about 3.6 units per second. Downhill the angle is negative and
            // the body is led down.
            jump = std::abs(dx) * std::tan(angle * 3.14f / 180) * s * accel;
            if (!(dy < -0.8f)) rb->movePosition(rb->position() + eng::Vec2{dx * s * accel, jump} * dt);
        }
    } else {
        // The decay comes before the test, so movement can resume in the very step that ends the
        // stun. A stun of 10 takes nine steps to fall to 1 or less.
        stunBras /= 1.3f;
        if (stunBras <= 1 && !control && libre) {
            eng::Vec2 v = rb->velocity();
            // Air steering keeps a quarter of the old horizontal speed. At full input with speed
            // 10 and accel 1 it adds 7.14 per step and settles near 9.5, a little under the
            // walking speed. Without upward aim each step takes 1.2 off the vertical speed, and
            // 2.4 when aiming straight down.
            if (moving) rb->setVelocity({dx * s * accel / 1.4f + v.x * 0.25f, dy > 0 ? v.y + dy : v.y + 1.2f * dy - 1.2f});
            else rb->setVelocity({v.x / 1.2f, v.y});
        }
    }

    // Applied after the heading is known, so limits chosen in this step take effect at once.
    if (controlBras && mainH_1) mainH_1->setLimits(limitBras_1);
    if (controlBras2 && mainH_2) mainH_2->setLimits(limitBras_2);

    if (moving && controlBras && state == 0 && !Dash) {
        // Type 1 pushes the hands along the aim and type 2 against it; the head is pulled along
        // the aim in both.
        if (BrasType == 1 || BrasType == 2) {
            float sg = BrasType == 1 ? 20.0f : -20.0f;
            eng::Vec2 r;
            // Draws until the point lies in the unit circle, so that no diagonal is favoured. The
            // scatter goes to hand 2 alone.
            do r = {world().random.range(-1.0f, 1.0f), world().random.range(-1.0f, 1.0f)};
            while (r.sqrMagnitude() > 1);
            if (main_1) main_1->addForce(direction * sg);
            if (main_2) main_2->addForce(direction * sg + r * 10);
            if (tete) tete->addForce(direction * 20);
        } else if (BrasType == 0) {
            // The arms swing with the gait by copying the feet, hand 1 from foot 1 and hand 2 from
            // foot 2.
            setVelocity(main_1, velocityOf(Pied1));
            setVelocity(main_2, velocityOf(Pied2));
        }
    }

    if (!moving || !controlArme) {
        // Equals dx * Courbe / 10, so a Courbe of 4 leans as far as the armed branch below.
        // Released input brings the target back to upright.
        if (corpsScript1) corpsScript1->Adaptation = dx / (10 / Courbe);
    } else if (!Dash && state == 0) {
        // Replaces whatever velocity the block above gave the hands: hand 1 leads in the direction
        // of the aim while hand 2 keeps swinging with foot 2.
        setVelocity(main_1, rb2->velocity() + direction * float(TO_REMOVE));
        setVelocity(main_2, velocityOf(Pied2));
        // Full input to the right gives 0.4, which Equilibre takes as a quaternion z of -0.4, a
        // lean of about 47 degrees clockwise.
        if (corpsScript1) corpsScript1->Adaptation = dx / 2.5f;
    }

    // Crouching drops the player out of control, so the body sinks under the air steering above. A
    // foot's ground contact may grant control again, and while the crouch is held the next step
    // removes it. During a stun the request stays pending.
    if (ChangeState && joueur && stunBras <= 1) {
        ChangeState = false;
        if (state == 1 && control && !Combat) control = false;
    }
}

void PlayerDirection::report(eng::Json& out) const {
    if (!rb) return;
    eng::Json f;
    f["name"] = gameObject().name;
    f["x"] = rb->position().x;
    f["y"] = rb->position().y;
    f["tilt"] = std::abs(eng::wrap180(rb->rotation()));
    f["life"] = Char ? Char->MaxHp : 0.0f;
    // The life it started with, so a script can tell how much a fight took.
    f["maxLife"] = Char ? Char->MAXHPt : 0.0f;
    // A fighter without a UnitLife reports a life of 0 and still counts as alive.
    f["alive"] = Char ? Char->MaxHp > 0 : true;
    f["layer"] = rb->gameObject().layer();
    f["maxSpeed"] = maxSpeed;
    out["fighters"].push_back(f);
}

}  // namespace knockabout
