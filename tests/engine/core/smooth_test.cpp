/*
 * Steps smoothDamp, for floats and for Vec2, through many time steps and smooth times and checks
 * the path it takes: arrival, no overshoot, the lag behind a moving target, the speed cap and the
 * degenerate inputs. Each call returns the new position and updates the velocity through its
 * reference argument, so a test has to pass the same velocity variable back in on the next call.
 */
#include "engine/core/smooth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

struct Step {
    float deltaTime, smoothTime;
};
// From a thousand-frames-per-second tick to one-second hitches, against quick and slow springs.
const Step kSteps[] = {{0.001f, 0.1f}, {0.001f, 1.0f}, {0.016f, 0.05f}, {0.016f, 0.3f}, {0.1f, 0.3f},
                       {0.5f, 0.3f},   {1.0f, 0.05f},  {1.0f, 0.3f},    {1.0f, 2.0f}};

// Rounds up, so a run covers at least the asked time and has at least one step: 0.25 s takes 16
// steps of 0.016 s, or one of 1 s.
int stepsFor(float seconds, float deltaTime) { return int(std::ceil(seconds / deltaTime)); }

TEST(SmoothDamp, ReachesTheTargetWithoutPassingIt) {
    for (const Step& s : kSteps) {
        // At rest, moving away from the target and moving at it: 30 units per second over a 0.5 s
        // step would alone carry x to 15, past the 10.
        for (float startVelocity : {0.0f, -30.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << "dt " << s.deltaTime << " smoothTime " << s.smoothTime
                                            << " starting velocity " << startVelocity);
            float x = 0, v = startVelocity;
            // Without the fixed 3 s, a smooth time of 0.05 s would get a single step of 1 s.
            for (int i = 0, n = stepsFor(20 * s.smoothTime + 3, s.deltaTime); i < n; ++i) {
                x = smoothDamp(x, 10, v, s.smoothTime, s.deltaTime);
                ASSERT_LE(x, 10) << "step " << i;
                ASSERT_TRUE(std::isfinite(v));
            }
            EXPECT_NEAR(x, 10, 1e-3f);
            EXPECT_NEAR(v, 0, 1e-2f);
        }
    }
}

TEST(SmoothDamp, FromRestApproachesSteadily) {
    for (const Step& s : kSteps) {
        SCOPED_TRACE(testing::Message() << "dt " << s.deltaTime << " smoothTime " << s.smoothTime);
        float x = 10, v = 0;
        for (int i = 0, n = stepsFor(5 * s.smoothTime, s.deltaTime); i < n; ++i) {
            float next = smoothDamp(x, -4, v, s.smoothTime, s.deltaTime);
            ASSERT_LE(next, x) << "turned back at step " << i;
            ASSERT_GE(next, -4) << "passed the target at step " << i;
            x = next;
        }
    }
}

TEST(SmoothDamp, Vec2ReachesTheTargetWithoutPassingIt) {
    const Vec2 from{3, -1}, to{-5, 7};
    for (const Step& s : kSteps) {
        for (float startSpeed : {0.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << "dt " << s.deltaTime << " smoothTime " << s.smoothTime
                                            << " starting speed " << startSpeed);
            Vec2 p = from, v = (to - from).normalized() * startSpeed;
            for (int i = 0, n = stepsFor(20 * s.smoothTime + 3, s.deltaTime); i < n; ++i) {
                p = smoothDamp(p, to, v, s.smoothTime, s.deltaTime);
                // The dot product turns negative once p crosses the line through the target at
                // right angles to the path: at {-6, 8} it is -16, at the target itself 0.
                ASSERT_GE(Vec2::dot(p - to, from - to), 0) << "passed the target at step " << i;
            }
            EXPECT_NEAR(Vec2::distance(p, to), 0, 1e-3f);
        }
    }
}

TEST(SmoothDamp, FollowsAMovingTargetAtAConstantLag) {
    const float speed = 3, smoothTime = 0.3f;
    for (float dt : {0.001f, 0.02f, 0.1f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        float target = 0, x = 0, v = 0, lag = 0;
        for (int i = 0, n = stepsFor(30, dt); i < n; ++i) {
            // The target moves before the call, so the lag is measured against the position the
            // spring was just given.
            target += speed * dt;
            x = smoothDamp(x, target, v, smoothTime, dt);
            lag = target - x;
        }
        // One more step moves exactly as far as the target does.
        target += speed * dt;
        x = smoothDamp(x, target, v, smoothTime, dt);
        EXPECT_NEAR(target - x, lag, 1e-3f);
        // A critically damped spring trails a ramp by speed * smoothTime; longer steps trail less.
        EXPECT_GT(lag, 0);
        EXPECT_LE(lag, speed * smoothTime * 1.01f);
        if (dt <= 0.02f) {
            EXPECT_NEAR(lag, speed * smoothTime, 0.05f * speed * smoothTime);
        }
    }
}

TEST(SmoothDamp, MaxSpeedCapsTheSpeed) {
    const float dt = 0.02f, maxSpeed = 5;
    float x = 0, v = 0, fastest = 0;
    Vec2 p{}, pv{};
    float fastest2 = 0;
    // At 5 units per second, 500 steps of 0.02 s cover at most 50 of the 100 units, so x is still
    // far from the target when the loop ends.
    for (int i = 0; i < 500; ++i) {
        float next = smoothDamp(x, 100, v, 0.3f, dt, maxSpeed);
        fastest = std::max(fastest, (next - x) / dt);
        x = next;
        // Capping each axis on its own would let this diagonal motion reach about 7.07.
        Vec2 nextP = smoothDamp(p, Vec2{100, 100}, pv, 0.3f, dt, maxSpeed);
        fastest2 = std::max(fastest2, Vec2::distance(nextP, p) / dt);
        p = nextP;
    }
    EXPECT_LE(fastest, maxSpeed * 1.001f);
    EXPECT_GT(fastest, maxSpeed * 0.9f);
    // The cap is on the length of the motion, not on each axis.
    EXPECT_LE(fastest2, maxSpeed * 1.001f);
    EXPECT_GT(fastest2, maxSpeed * 0.9f);
}

TEST(SmoothDamp, NoSmoothTimeJumpsToTheTarget) {
    for (float smoothTime : {0.0f, -1.0f}) {
        float v = 12;
        EXPECT_EQ(smoothDamp(1.0f, 7.0f, v, smoothTime, 0.02f), 7.0f);
        EXPECT_EQ(v, 0);
        Vec2 pv{3, 4};
        EXPECT_EQ(smoothDamp(Vec2{1, 2}, Vec2{-3, 5}, pv, smoothTime, 0.02f), (Vec2{-3, 5}));
        EXPECT_EQ(pv, Vec2{});
    }
}

TEST(SmoothDamp, ZeroDeltaTimeStaysPut) {
    float v = 4;
    // A NaN from dividing by the zero step would fail these exact comparisons.
    EXPECT_EQ(smoothDamp(2.0f, 9.0f, v, 0.3f, 0), 2.0f);
    EXPECT_EQ(v, 4);
}

}  // namespace
}  // namespace eng
