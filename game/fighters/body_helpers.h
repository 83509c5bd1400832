#pragma once
// Small null-safe steps on a fighter's bodies, hinges and objects that the weapons, abilities,
// enemies and pages all take: a missing reference (an optional limb, an unset icon) is skipped.
#include <initializer_list>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

class PlayerDirection;

/// The aim as an angle in degrees (0 along +x, counter-clockwise).
float aimDegrees(eng::Vec2 d);

/// Shows or hides an object.
void show(eng::GameObject* o, bool on);
void show(const eng::Ref<eng::GameObject>& o, bool on);
/// Shows or hides each listed object: show({&Title, &Home}, false).
void show(std::initializer_list<const eng::Ref<eng::GameObject>*> objects, bool on);
/// The object is there and active itself.
bool shown(const eng::Ref<eng::GameObject>& o);
/// Shows or hides every object of the list.
void showAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on);

void setVelocity(eng::Rigidbody2D* b, eng::Vec2 v);
void setVelocity(const eng::Ref<eng::Rigidbody2D>& b, eng::Vec2 v);
/// One velocity for every body of the list, in its order.
void setVelocity(std::initializer_list<eng::Rigidbody2D*> bodies, eng::Vec2 v);
/// A missing body stands still.
eng::Vec2 velocityOf(const eng::Rigidbody2D* b);
eng::Vec2 velocityOf(const eng::Ref<eng::Rigidbody2D>& b);
/// A kinematic turn of the body to `deg` (reached in the next step).
void turn(eng::Rigidbody2D* b, float deg);

/// A held pose's angles in degrees for a fighter facing right.
struct PoseAngles {
    float jambe1, jambe2, pied1, pied2, bras1, bras2;
};
/// Turns the pelvis (to 20 degrees), legs, feet and upper arms to a held pose facing `dir` (1 right,
/// -1 left); leg 2 is mirrored.
void holdPose(PlayerDirection& pm, float dir, const PoseAngles& a);

/// A hinge's angle limits on or off.
void useLimits(eng::HingeJoint2D* h, bool on);
/// Both hands' hinge limits (mainH_1, then mainH_2) on or off.
void handLimits(PlayerDirection& pm, bool on);
/// Both legs' gait (jambe_1, then jambe_2) on or off.
void legs(PlayerDirection& pm, bool on);
/// Both balance scripts (chest, then pelvis) on or off.
void balance(PlayerDirection& pm, bool on);

}  // namespace knockabout
