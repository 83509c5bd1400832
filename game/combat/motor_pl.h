#pragma once
// The player's motorbike (power 10): one press mounts a two-wheeled bike and rides it for the data's
// time. The aim steers the bike and drives its wheels, a new press hops while the wheels touch ground,
// a hard push against the riding direction turns it about. Fighters run over are thrown and hurt by
// the bike's speed. The ride ends at its end step (later after a hit), or early when the rider falls
// off, lands upside down, meets a weapon at speed or is stunned. Riding burns stamina every step.
//
// At rest the bike is hidden and out of the simulation, hung from hand 1 by `hj`; while riding the
// joint is off, the bike and its wheels are simulated and the rider's bodies are pinned to the bike's
// anchor points.
#include <array>

#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class MotorPl : public PlayerWeapon {
public:
    static void describe(eng::Describe<MotorPl>& d);
    MotorPl();

    float angle = 0;      ///< the bike's heading, degrees
    float angleDiff = 0;  ///< signed, from the heading to the aim, degrees
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::HingeJoint2D> hj;
    eng::Ref<eng::ShapeRenderer> motorSp;
    eng::Ref<eng::GameObject> Trail;
    /// Anchor points: 0 hands, 1 rb2, 2 feet, 3 legs, 4 rb, 5 arms.
    std::vector<eng::Ref<eng::GameObject>> point;
    std::vector<eng::Vec2> pointPos;
    /// The wheels' joints (on the wheel bodies, connected to the bike) with their motors.
    std::vector<eng::Ref<eng::HingeJoint2D>> wheel;
    std::vector<eng::JointMotor> mot;
    int TIME_SCAN = 10;
    int timeScan = 0;
    eng::Vec2 dirObjImpact;
    int timeTurn = -1;
    eng::Vec2 posTurn;
    int cooldownTurn = 0;
    bool press = false;
    bool oldPress = false;
    float dist = 0;
    bool sound = false;

    static constexpr float mountCost = 0.15f;
    static constexpr float fuelCost = 0.01f;
    static constexpr float fallOffDistance2 = 20;
    static constexpr float crashDamage = 5;
    static constexpr float crashStun = 2;
    /// The hop's push off the ground: a force for one step, not an impulse.
    static constexpr float hopForce = 10;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;

    /// True when a line from `start` to start + offset first meets ground that is not a loose object.
    bool traceRay(eng::Vec2 start, eng::Vec2 offset) const;
    /// Lays the bike out for the riding direction: sprite flip, anchor points, wheels, trail.
    void PlaceWheel();
    bool ridingRight() const { return dirHit.x > 0; }
    /// The wheels' motor speed for the aim's horizontal part x (degrees per second).
    static float wheelSpeed(bool right, float x);

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override;
    void afterMotion() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;
    eng::GameObject* trailObject() const override { return nullptr; }

private:
    eng::Vec2 bikePosition() const;
    float bikeRotation() const;
    void setRotation(float deg);
    void stop();
    /// Shows or hides the bike and puts it and its wheels in or out of the simulation.
    void showBike(bool on);
    void setWheelSpeed(float speed);
    void hop();
    /// The wheels at their anchors on the bike as it stands now.
    void seatWheels();
    void turn();
    void pose();
    void pin();
    /// True when the ride was aborted.
    bool checkFallOff();
    bool crashScan();
    eng::Vec2 up() const;
};

}  // namespace knockabout
