#pragma once
// Ropes, tentacles and hair drawn by a line renderer as a chain of points trailing behind an anchor.
// `jiggletesst` (physics steps) hangs every segment along the anchor's up axis; `jiggletesst1`
// (frames) lets each segment trail behind the previous one, so the chain keeps its length and swings.
// Both ease their points with the engine's critically damped smoothing.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/fighters/checked_fields.h"

namespace knockabout {

class jiggletesst : public eng::Component {
public:
    static void describe(eng::Describe<jiggletesst>& d);

    int lenght = 0;
    eng::Ref<eng::LineRenderer> lineRend;
    std::vector<eng::Vec2> segmentPoses;
    std::vector<eng::Vec2> segmentV;
    /// Point 0 sits on it; its up axis gives the segments' direction.
    eng::Ref<eng::GameObject> targetDir;
    /// Spacing along the anchor's up axis; negative hangs the rope along -up.
    float targetDist = 0;
    float smoothSpeed = 0;
    float trailSpeed = 1;
    float wiggleSpeed = 0;
    float wiggleMagnetude = 0;  ///< degrees
    eng::Ref<eng::GameObject> wiggleDir;
    eng::Ref<eng::GameObject> cheveux;
    eng::Ref<eng::Rigidbody2D> rb;

    void onEnable() override;
    void fixedUpdate() override;

    /// Collapses the rope onto the parent object, at rest.
    void reset();

protected:
    /// Sizes the line and the point arrays to `lenght`, once.
    void makeChain();
    /// One move of the chain: each point eases toward the previous one plus the spacing along the
    /// anchor's up axis, over a time step of dt.
    void follow(float dt);

private:
    // The smoothing time is smoothSpeed + 1 / trailSpeed, so trailSpeed may not be 0.
    NonZero getTrailSpeed() const { return {trailSpeed}; }
    void setTrailSpeed(NonZero v) { trailSpeed = v.value; }
    bool sized_ = false;
};

class jiggletesst1 : public eng::Component {
public:
    static void describe(eng::Describe<jiggletesst1>& d);

    int lenght = 0;
    eng::Ref<eng::LineRenderer> lineRend;
    std::vector<eng::Vec2> segmentPoses;
    std::vector<eng::Vec2> segmentV;
    eng::Ref<eng::GameObject> targetDir;
    float targetDist = 0;  ///< segment length
    float smoothSpeed = 0;
    float wiggleSpeed = 0;
    float wiggleMagnetude = 0;
    eng::Ref<eng::GameObject> wiggleDir;

    void onEnable() override;
    void update() override;

private:
    bool sized_ = false;
};

}  // namespace knockabout
