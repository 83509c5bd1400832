/*
 * Moves chains of points behind an anchor and copies them to a line renderer. Both ropes size
 * their arrays once, on first enabling, then on each step pin point 0 to the anchor and ease the
 * others in order, so a movement travels from the anchor to the tip. One aims its points along the
 * anchor's up axis and collapses at each enabling; the other aims each point along its present
 * direction from the previous one and keeps its shape when re-enabled.
 */
#include "game/combat/rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/smooth.h"
#include "engine/core/world.h"

namespace knockabout {

namespace {

// Speed is in radians per second: magnitude 20 and speed 2 swing between -20 and 20 degrees, one
// cycle in about 3.14 s.
void wiggle(eng::World& w, const eng::Ref<eng::GameObject>& dir, float speed, float magnitude) {
    if (dir) dir->transform.setLocalRotation(magnitude * std::sin(w.time.time * speed));
}

// Line and arrays get the same count, and a negative length counts as 0. Values loaded into the
// arrays beforehand are overwritten.
void size(int lenght, eng::LineRenderer* line, std::vector<eng::Vec2>& poses, std::vector<eng::Vec2>& v) {
    const int n = std::max(lenght, 0);
    if (line) line->setPositionCount(n);
    poses.assign(size_t(n), {});
    v.assign(size_t(n), {});
}

}  // namespace

void jiggletesst::describe(eng::Describe<jiggletesst>& d) {
    d.field("lenght", &jiggletesst::lenght)
        .field("lineRend", &jiggletesst::lineRend)
        .field("segmentPoses", &jiggletesst::segmentPoses)
        .field("segmentV", &jiggletesst::segmentV)
        .field("targetDir", &jiggletesst::targetDir)
        .field("targetDist", &jiggletesst::targetDist)
        .field("smoothSpeed", &jiggletesst::smoothSpeed)
        .property("trailSpeed", &jiggletesst::getTrailSpeed, &jiggletesst::setTrailSpeed)
        .field("wiggleSpeed", &jiggletesst::wiggleSpeed)
        .field("wiggleMagnetude", &jiggletesst::wiggleMagnetude)
        .field("wiggleDir", &jiggletesst::wiggleDir)
        .field("cheveux", &jiggletesst::cheveux)
        .field("rb", &jiggletesst::rb);
}

void jiggletesst::onEnable() {
    makeChain();
    // Runs at every enabling, so a rope switched back on does not sweep in from where it was left.
    reset();
}

void jiggletesst::makeChain() {
    if (sized_) return;
    sized_ = true;
    size(lenght, lineRend.get(), segmentPoses, segmentV);
}

void jiggletesst::reset() {
    const eng::GameObject* parent = gameObject().parent();
    const eng::Vec2 at = parent ? parent->transform.position() : transform().position();
    std::fill(segmentPoses.begin(), segmentPoses.end(), at);
    std::fill(segmentV.begin(), segmentV.end(), eng::Vec2{});
    if (lineRend) lineRend->setPositions(segmentPoses);
}

void jiggletesst::fixedUpdate() { follow(world().time.fixedDeltaTime); }

void jiggletesst::follow(float dt) {
    eng::World& w = world();
    // Turned before the anchor is read, so a wiggled object that is the anchor or its parent acts
    // in this same step. It also swings when there is no chain to move.
    wiggle(w, wiggleDir, wiggleSpeed, wiggleMagnetude);
    if (segmentPoses.empty() || !targetDir) return;
    // Both arrays are registered fields and could differ in length; the shorter one bounds the
    // loop.
    const size_t n = std::min(segmentPoses.size(), segmentV.size());
    const eng::Vec2 step = targetDir->transform.up() * targetDist;
    // A huge trailSpeed must not make the smoothing time vanish (the points would jump).
    const float smoothTime = std::max(smoothSpeed + 1 / trailSpeed, 1e-4f);
    segmentPoses[0] = targetDir->transform.position();
    // Front to back, since each target uses the neighbour's new position. With the anchor at (0,
    // 3), up (0, 1) and targetDist -0.5, the points settle at (0, 2.5), (0, 2) and so on.
    for (size_t i = 1; i < n; ++i)
        segmentPoses[i] =
            eng::smoothDamp(segmentPoses[i], segmentPoses[i - 1] + step, segmentV[i], smoothTime, dt);
    if (lineRend) lineRend->setPositions(segmentPoses);
}

void jiggletesst1::describe(eng::Describe<jiggletesst1>& d) {
    d.field("lenght", &jiggletesst1::lenght)
        .field("lineRend", &jiggletesst1::lineRend)
        .field("segmentPoses", &jiggletesst1::segmentPoses)
        .field("segmentV", &jiggletesst1::segmentV)
        .field("targetDir", &jiggletesst1::targetDir)
        .field("targetDist", &jiggletesst1::targetDist)
        .field("smoothSpeed", &jiggletesst1::smoothSpeed)
        .field("wiggleSpeed", &jiggletesst1::wiggleSpeed)
        .field("wiggleMagnetude", &jiggletesst1::wiggleMagnetude)
        .field("wiggleDir", &jiggletesst1::wiggleDir);
}

void jiggletesst1::onEnable() {
    if (sized_) return;
    sized_ = true;
    size(lenght, lineRend.get(), segmentPoses, segmentV);
}

void jiggletesst1::update() {
    eng::World& w = world();
    wiggle(w, wiggleDir, wiggleSpeed, wiggleMagnetude);
    if (segmentPoses.empty() || !targetDir) return;
    const size_t n = std::min(segmentPoses.size(), segmentV.size());
    const float dt = w.time.deltaTime;
    segmentPoses[0] = targetDir->transform.position();
    for (size_t i = 1; i < n; ++i) {
        const eng::Vec2 prev = segmentPoses[i - 1];
        // Two points on top of each other have no direction to trail along: the second one waits.
        const eng::Vec2 d = (segmentPoses[i] - prev).normalized();
        // The target lies targetDist from the previous point, toward this one: from (0, 0) with
        // this point at (3, 4) and targetDist 2, it is (1.2, 1.6). Here smoothSpeed is the
        // smoothing time itself.
        segmentPoses[i] =
            eng::smoothDamp(segmentPoses[i], prev + d * targetDist, segmentV[i], smoothSpeed, dt);
    }
    if (lineRend) lineRend->setPositions(segmentPoses);
}

}  // namespace knockabout
