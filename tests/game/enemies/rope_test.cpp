// The ropes: jiggletesst hangs its points along the anchor's up axis in physics steps, jiggletesst1
// trails each point behind the one before it in frames.
#include "game/combat/rope.h"

#include "tests/fixtures/test_world.h"

namespace {

using knockabout::jiggletesst;
using knockabout::jiggletesst1;

// Both rope types load into the same small tree, so a test picks one by its type string, drives it
// by moving Wiggle/Anchor, and reads the result from segmentPoses or from the LineRenderer.
class Rope : public testing_support::TestWorld {
protected:
    /// Holder (the rope's parent) at `at`, with the anchor and the rope as children.
    eng::GameObject* rope(const char* type, eng::Json fields, eng::Vec2 at = {1, 5}) {
        // The references are plain object names or paths, so they must match the names in the tree
        // built below. `fields` is taken by value, which lets the helper add to it.
        fields["type"] = type;
        fields["lineRend"] = "Rope";
        fields["targetDir"] = "Wiggle/Anchor";
        fields["wiggleDir"] = "Wiggle";
        return world->build({{"name", "Holder"},
                             {"position", {at.x, at.y}},
                             {"children",
                              {{{"name", "Wiggle"}, {"children", {{{"name", "Anchor"}}}}},
                               {{"name", "Rope"}, {"components", {{{"type", "LineRenderer"}}, fields}}}}}},
                            "test rope");
    }
    static eng::LineRenderer* line(eng::GameObject* holder) {
        return holder->find("Rope")->getComponent<eng::LineRenderer>();
    }
};

TEST_F(Rope, AtRestThePointsHangTheirSpacingApartAlongTheAnchorsUpAxis) {
    eng::GameObject* h = rope(
        "jiggletesst", {{"lenght", 5}, {"targetDist", -2.59}, {"smoothSpeed", 0.05}, {"trailSpeed", 10}});
    // Eight seconds let the smoothing die out before the positions are compared. The negative
    // targetDist hangs the points downwards: point 4 ends at 5 - 4 * 2.59 = -5.36.
    world->runSeconds(8);
    eng::LineRenderer* l = line(h);
    ASSERT_EQ(l->positionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(l->position(i).x, 1, 1e-3f) << "point " << i;
        EXPECT_NEAR(l->position(i).y, 5 - 2.59f * float(i), 1e-3f) << "point " << i;
    }
}

TEST_F(Rope, ReEnablingCollapsesTheRopeOntoItsParentAndItUnfoldsAgain) {
    eng::GameObject* h =
        rope("jiggletesst", {{"lenght", 4}, {"targetDist", -1}, {"smoothSpeed", 0.05}, {"trailSpeed", 10}});
    // The holder is at (1, 5), so the anchor is now at (4, 5) in the world, away from the parent.
    // That makes "on the anchor" and "on the parent" different places in the checks below.
    h->find("Wiggle/Anchor")->transform.setLocalPosition({3, 0});
    world->runSeconds(5);
    auto* r = h->find("Rope")->getComponent<jiggletesst>();
    ASSERT_NEAR(r->segmentPoses[3].x, 4, 1e-3f);
    // No step runs between the enable and the checks, so the collapse has to happen inside the
    // enable itself. It must clear segmentV as well as the poses.
    r->setEnabled(false);
    r->setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r->segmentPoses[size_t(i)], eng::Vec2(1, 5));
        EXPECT_EQ(line(h)->position(i), eng::Vec2(1, 5));
        EXPECT_EQ(r->segmentV[size_t(i)], eng::Vec2{});
    }
    // One step tells the points apart: point 0 is set exactly on the anchor, while point 1 is
    // smoothed and is still between x = 1 and x = 4.
    world->runSteps(1);
    EXPECT_EQ(r->segmentPoses[0], eng::Vec2(4, 5)) << "point 0 is back on the anchor";
    EXPECT_GT(r->segmentPoses[1].x, 1) << "the others are on their way";
    EXPECT_LT(r->segmentPoses[1].x, 4);
    world->runSeconds(5);
    // Three segments of -1 below the anchor's height: 5 - 3 = 2.
    EXPECT_NEAR(r->segmentPoses[3].y, 2, 1e-3f);
}

TEST_F(Rope, TheFreeRopeLeavesAPointOnTopOfTheOneBeforeUntilThatOneMovesAway) {
    eng::GameObject* h =
        rope("jiggletesst1", {{"lenght", 3}, {"targetDist", 0.5}, {"smoothSpeed", 0.05}}, {0, 0});
    auto* r = h->find("Rope")->getComponent<jiggletesst1>();
    world->runSeconds(1);
    for (const eng::Vec2& p : r->segmentPoses) EXPECT_EQ(p, eng::Vec2{}) << "no direction to trail along";
    // Moving the anchor to x = 2 gives the points behind it a direction again. With a segment
    // length of 0.5 they settle at 1.5 and 1.0.
    h->find("Wiggle/Anchor")->transform.setLocalPosition({2, 0});
    world->runSeconds(3);
    // Each point trails the one before at the segment length, on the side it came from.
    EXPECT_EQ(r->segmentPoses[0], eng::Vec2(2, 0));
    EXPECT_NEAR(r->segmentPoses[1].x, 1.5f, 1e-3f);
    EXPECT_NEAR(r->segmentPoses[2].x, 1.0f, 1e-3f);
}

struct WiggleCase {
    float magnitude, speed;
};

class RopeWiggle : public Rope, public ::testing::WithParamInterface<WiggleCase> {};

TEST_P(RopeWiggle, TurnsTheWiggleObjectByMagnitudeTimesTheSineOfGameTime) {
    const WiggleCase k = GetParam();
    for (const char* type : {"jiggletesst", "jiggletesst1"}) {
        eng::GameObject* h = rope(
            type,
            {{"lenght", 3}, {"targetDist", -1}, {"wiggleMagnetude", k.magnitude}, {"wiggleSpeed", k.speed}});
        world->runSeconds(0.7f);
        // Both types run in one world, so game time carries on and the second rope is checked at a
        // later time than the first. The tolerance is the fastest possible turn, magnitude *
        // speed, over 0.021 s: 1.26 for the case 30 and 2.
        const float t = world->time.time;
        // The physics-step rope turned it during the last step, the frame rope during the last frame.
        EXPECT_NEAR(eng::wrap180(h->find("Wiggle")->transform.localRotation()),
                    k.magnitude * std::sin(t * k.speed), k.magnitude * k.speed * 0.021f + 1e-4f)
            << type;
        world->destroy(h);
    }
}

// Magnitude 0 has to leave the object unturned whatever the speed.
INSTANTIATE_TEST_SUITE_P(Wiggle, RopeWiggle, ::testing::Values(WiggleCase{0, 3}, WiggleCase{30, 2}));

TEST_F(Rope, ATrailSpeedOf0IsALoadError) {
    try {
        // The load has to throw out of the build call. If it returns, FAIL ends the test; if it
        // throws, the message must name both the type and the field.
        rope("jiggletesst", {{"lenght", 3}, {"trailSpeed", 0}});
        FAIL() << "accepted";
    } catch (const eng::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("jiggletesst.trailSpeed"), std::string::npos) << e.what();
    }
}

}  // namespace
