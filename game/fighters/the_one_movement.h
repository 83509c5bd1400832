#pragma once
// Hovering flight in place of walking, for the fighters whose template carries it. Every 0.4 s a ray
// of length 10 looks for ground straight below the body rb. Over ground (or for the first three
// checks without it) the body climbs at flyForce and drifts with the horizontal input while the legs
// swing loosely; from the fourth check in a row without ground it falls, 0.01 faster each step, until
// a check finds ground again. Walking and air control stay off while it flies (stunBras held at 50).
#include "engine/core/object.h"

namespace knockabout {

class PlayerDirection;

class TheOneMovement : public eng::Component {
public:
    static void describe(eng::Describe<TheOneMovement>& d);

    eng::Ref<PlayerDirection> playDir;
    bool Sol = false;
    float flyForce = 0;
    float flySpeed = 0;
    int timeWithoutSol = 0;
    float piedInv = 0;
    float jambeInv = 0;
    float gravity = 0;

    /// Seconds between two ground checks; the ray's length; checks without ground before the fall.
    static constexpr float checkInterval = 0.4f;
    static constexpr float rayLength = 10;
    static constexpr int checksBeforeFall = 4;
    static constexpr float fallAcceleration = 0.01f;
    /// Held on the body's movement lock every step (above 1 the body's own walking is off).
    static constexpr float holdLock = 50;

    void onEnable() override;
    void fixedUpdate() override;

    void fly();
    void traceRay(const eng::Transform& origin, eng::Vec2 dir);

private:
    bool alive() const;
    bool started_ = false;
};

}  // namespace knockabout
