#pragma once
// What the enemies' attacks and moves share on top of StepAttack: forces in a body's own frame, the
// owner's weapon, the flying kicks' take-off, and EnemyMove, the base of the footwork moves that take
// less of the body than a weapon strike does. Null-safe body steps are in fighters/body_helpers.h.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "game/combat/attack_class.h"
#include "game/fighters/body_helpers.h"

namespace knockabout {

class arme;

namespace enemy {

/// The first fighter hit of a strike shakes the camera this long and this hard.
inline constexpr float kShakeTime = 7;
inline constexpr float kShakePower = 0.5f;

/// A force given in the body's own frame.
void addRelativeForce(eng::Rigidbody2D* b, eng::Vec2 local, bool impulse = false);
/// The hit relay on the owner's weapon body (PlayerDirection.arme), or null.
arme* weaponRelay(const PlayerDirection& pd);
/// Shows or hides the weapon's trail object.
void showTrail(const PlayerDirection& pd, bool on);
/// The side's attack layer for launched objects: hand 1's layer + 2, or `fallback` without a hand.
int launchLayer(const PlayerDirection& pm, int fallback);

/// A flying kick's start: the angle in degrees between the pelvis's run and the aim (0 when either
/// is still), and the speed a run-up adds (the pelvis's squared speed / 100 when the chest moves
/// faster than sqrt(1500) within 45 degrees of the aim, else 0).
struct RunUp {
    float angle = 0;
    float bonus = 0;
};
RunUp runUp(const PlayerDirection& pm);
/// Feet together for a flying kick: normally the foot further right joins the other (foot 1 when both
/// are at one x); from a forward run (angle under 90) with the feet more than 0.8 apart, the one
/// further left does.
void joinFeet(PlayerDirection& pm, float angle);
/// The body leaves its gait for a flying kick: Dash and Combat on, no control, no balance, head and
/// chest stopped, and a fighter that is down stood up.
void takeOffFeetFirst(PlayerDirection& pm);
/// A two-footed kick's take-off: its trails restart, the run-up is read while the body still moves,
/// then the body leaves its gait feet first (takeOffFeetFirst).
RunUp kickOff(PlayerDirection& pm, const std::vector<eng::Ref<eng::ParticleSystem>>& trails);
/// Colours the sprites of both feet.
void tintFeet(const PlayerDirection& pm, eng::Color c);
/// A flying kick's wind-up step: the head drops back by d while the hips go forward by d.
void crouchBack(PlayerDirection& pm, eng::Vec2 d);

}  // namespace enemy

/// The shared skeleton takes the arms, the weapon flag, hand 1's limits and the chest balance at its
/// first step. A move that owns less of the body (a hop, a jump next to a running whip) puts back, at
/// its first step, what it found when it was enabled, then takes only what its own timeline says.
class EnemyMove : public StepAttack {
public:
    static void describe(eng::Describe<EnemyMove>& d);
    void onEnable() override;
    /// Reached by name; the moves make no hit sound of their own.
    void PunchSound() {}

protected:
    /// Call first in begin().
    void keepBody();
    /// The contact of the moves whose blow lands once, at AttackTime: a fighter touched records the
    /// blow and moves it to the next step, skipping the rest of the wind-up.
    void touchEndsWindUp(UnitLife* unit, eng::Rigidbody2D& body);
    /// Clip i of DataPunch.sounds by the distance rule; nothing when the list is shorter.
    void sound(int i, float min, float max, float range);

private:
    struct Found {
        bool controlBras = true, controlBras2 = true, controlArme = false, hand1Limits = true, balance = true;
    };
    Found found_;
};

}  // namespace knockabout
