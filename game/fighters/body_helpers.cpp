/*
 * Small wrappers that let attack code drive a fighter's parts without testing each one for null.
 * The overloads for references and lists end in the raw pointer version, which does the test.
 */
#include "game/fighters/body_helpers.h"

#include <cmath>

#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

// The result runs from -180 to 180 degrees: (0, 1) gives 90 and (0, -1) gives -90.
float aimDegrees(eng::Vec2 d) { return std::atan2(d.y, d.x) * eng::kRad2Deg; }

void show(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void show(const eng::Ref<eng::GameObject>& o, bool on) { show(o.get(), on); }

void show(std::initializer_list<const eng::Ref<eng::GameObject>*> objects, bool on) {
    // The listed pointers are dereferenced untested, so each must point to a real Ref; the Ref
    // itself may be empty.
    for (auto* o : objects) show(*o, on);
}

bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

void showAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on) {
    for (const auto& o : objects) show(o, on);
}

void setVelocity(eng::Rigidbody2D* b, eng::Vec2 v) {
    if (b) b->setVelocity(v);
}

void setVelocity(const eng::Ref<eng::Rigidbody2D>& b, eng::Vec2 v) { setVelocity(b.get(), v); }

void setVelocity(std::initializer_list<eng::Rigidbody2D*> bodies, eng::Vec2 v) {
    for (eng::Rigidbody2D* b : bodies) setVelocity(b, v);
}

// A missing body reads as zero velocity, which callers cannot tell from a body at rest.
eng::Vec2 velocityOf(const eng::Rigidbody2D* b) { return b ? b->velocity() : eng::Vec2{}; }

eng::Vec2 velocityOf(const eng::Ref<eng::Rigidbody2D>& b) { return velocityOf(b.get()); }

void turn(eng::Rigidbody2D* b, float deg) {
    if (b) b->moveRotation(deg);
}

// dir mirrors the pose, and the second leg takes the opposite sign. With dir -1, jambe1 30 and
// jambe2 40, the legs turn to -30 and 40 and rb to -20.
void holdPose(PlayerDirection& pm, float dir, const PoseAngles& a) {
    turn(pm.rb.get(), 20 * dir);
    turn(pm.jambe_1R.get(), dir * a.jambe1);
    turn(pm.jambe_2R.get(), -dir * a.jambe2);
    turn(pm.Pied1.get(), dir * a.pied1);
    turn(pm.Pied2.get(), dir * a.pied2);
    turn(pm.bras_1.get(), dir * a.bras1);
    turn(pm.bras_2.get(), dir * a.bras2);
}

void useLimits(eng::HingeJoint2D* h, bool on) {
    if (h) h->setUseLimits(on);
}

void handLimits(PlayerDirection& pm, bool on) {
    useLimits(pm.mainH_1.get(), on);
    useLimits(pm.mainH_2.get(), on);
}

// Switches the leg scripts; the leg bodies that holdPose turns are the separate jambe_1R and
// jambe_2R.
void legs(PlayerDirection& pm, bool on) {
    if (pm.jambe_1) pm.jambe_1->setEnabled(on);
    if (pm.jambe_2) pm.jambe_2->setEnabled(on);
}

void balance(PlayerDirection& pm, bool on) {
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(on);
    if (pm.corpsScript2) pm.corpsScript2->setEnabled(on);
}

}  // namespace knockabout
