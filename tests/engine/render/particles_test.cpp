/*
 * Steps a world by hand and checks when a particle system emits, ends and comes back, judged by
 * its particle count, its object's active flag and the pixels it draws. Times turn into steps at
 * 50 to the second, so a duration of 0.5 s is 25 steps. The tests that draw need a camera in their
 * world.
 */
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include "render_support.h"
#include "tests/fixtures/test_world.h"

namespace eng {
namespace {

using render_support::rgb;

class ParticlesTest : public testing_support::TestWorld {
protected:
    ParticleSystem* system(float duration, float lifetime, int burst) {
        auto* p = world->createObject("Hit")->addComponent<ParticleSystem>();
        p->duration = duration;
        p->startLifetime = lifetime;
        p->burstCount = burst;
        return p;
    }
};

TEST_F(ParticlesTest, ASystemThatEndsSwitchesItsObjectOffAndRestartsWhenSwitchedOn) {
    // It ends at the step where both its duration and its particles' lifetime are over.
    struct Case {
        float duration, lifetime;
        int endStep;
    };
    const Case cases[] = {{0.5f, 0.3f, 25}, {0.2f, 0.6f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " lifetime " << c.lifetime);
        ParticleSystem* p = system(c.duration, c.lifetime, 8);
        GameObject& go = p->gameObject();
        // The steps add up to endStep: for the first case 1 + 23 + 1 = 25, so the object must
        // still be on after 24 steps and off after the 25th. The second round shows that switching
        // on restarts the count from zero.
        for (int round = 0; round < 2; ++round) {
            world->runSteps(1);
            EXPECT_EQ(p->particleCount(), 8);
            EXPECT_TRUE(p->isPlaying());
            world->runSteps(c.endStep - 2);
            EXPECT_TRUE(go.activeSelf());
            world->runSteps(1);
            EXPECT_FALSE(go.activeSelf()) << "round " << round;
            EXPECT_EQ(p->particleCount(), 0);
            go.setActive(true);  // a pool takes it again
        }
        world->destroy(&go);
        world->runSteps(1);
    }
}

TEST_F(ParticlesTest, ALoopingSystemBurstsEachCycleAndNeverSwitchesOff) {
    ParticleSystem* p = system(0.2f, 0.1f, 5);
    p->looping = true;
    world->runSteps(100);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_TRUE(p->isPlaying());
    p->stop();
    // Ten steps are 0.2 s, longer than the 0.1 s lifetime, so the last particles are gone before
    // the check.
    world->runSteps(10);
    EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(ParticlesTest, ASteadyRateEmitsItsParticlesPerSecond) {
    // With no burst and a 5 s lifetime, nothing expires in the two seconds tested: the second one
    // would bring the count to 60 if maxParticles did not hold it at 40.
    ParticleSystem* p = system(10, 5, 0);
    p->rateOverTime = 30;
    world->runSteps(50);
    EXPECT_NEAR(p->particleCount(), 30, 1);
    p->maxParticles = 40;
    world->runSteps(50);
    EXPECT_EQ(p->particleCount(), 40);
}

TEST_F(ParticlesTest, APooledEffectPlacedRightAfterActivatingBurstsAtItsNewPlace) {
    Camera* cam = world->createObject("Camera")->addComponent<Camera>();
    cam->backgroundColor = rgb(0);
    ParticleSystem* p = system(1, 1, 1);
    p->startSpeed = 0;
    p->startSize = 1;
    p->gameObject().setActive(false);

    p->startColor = rgb(0xff8000);
    // The move comes after the activation, so a burst made inside setActive would land at the old
    // place; the black pixel at the origin rules that out.
    p->gameObject().setActive(true);
    p->transform().setPosition({3, 1});
    world->runSteps(1);
    Image img = render_support::drawToImage(*world);
    EXPECT_TRUE(render_support::pixelIs(*world, img, {3, 1}, rgb(0xff8000)));
    EXPECT_TRUE(render_support::pixelIs(*world, img, {0, 0}, rgb(0)));
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
    auto picture = [](uint64_t seed) {
        auto w = testing_support::emptyWorld(seed);
        w->createObject("Camera")->addComponent<Camera>();
        auto* p = w->createObject("Sparks")->addComponent<ParticleSystem>();
        p->burstCount = 40;
        p->gravityModifier = 1;
        w->runSteps(10);
        return render_support::drawToImage(*w).rgba;
    };
    EXPECT_EQ(picture(7), picture(7));
    EXPECT_NE(picture(7), picture(8));
}

}  // namespace
}  // namespace eng
