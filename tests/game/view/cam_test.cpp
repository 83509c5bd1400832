/*
 * Runs the camera component in small scenes made from the shipped camera template, with bare
 * objects as targets. A test usually calls build() for a fresh scene, moves the target or sets the
 * camera's fields, advances frames or fixed steps, and compares the drawn view with what follow,
 * shake or zoom should have produced. The view and the followed point are read apart, because a
 * shake moves the first and leaves the second alone. The editor test builds its own scene, since
 * the play state has to be changed before loading.
 */
#include "game/view/cam.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/particles.h"
#include "game/core/settings_keys.h"
#include "tests/game/view/view_fixture.h"

namespace view_test {
namespace {

using eng::Json;
using eng::Vec2;
using knockabout::Cam;

class ViewCam : public ViewWorld {
protected:
    // Loads the scene anew, so a second call replaces all three pointers, and anything a test set
    // on the earlier camera is gone. The value means two things: a smoothing time while
    // followPlayerType is on, a rate while it is off.
    void build(float speedCam2 = 0.15f) {
        loadScene("scene/cam", Json::array({{{"name", "Target"}},
                                            {{"name", "Other"}, {"position", {-5, 3}}},
                                            {{"template", "template/view/camera"},
                                             {"name", "Camera"},
                                             {"set", {{"Cam.Joueur", "Target"}, {"Cam.speedCam2", speedCam2}}}}}));
        target = world->find("Target");
        cam = world->find("Camera")->getComponent<Cam>();
        // Relies on the speed lines being the first child in the camera template; another child
        // placed before them would be tested in their stead.
        lines = world->find("Camera")->children().front();
    }
    // The drawn position, shake included; cam->position() gives the followed point without it.
    Vec2 view() const { return cam->transform().position(); }

    eng::GameObject* target = nullptr;
    eng::GameObject* lines = nullptr;
    Cam* cam = nullptr;
};

TEST_F(ViewCam, TheViewSizeIsTheStoredOneOrElseElevenPointFour) {
    build();
    frames(1);
    EXPECT_FLOAT_EQ(cam->zoom(), 11.4f);
    knockabout::settings::store().setFloat(knockabout::keys::cameraSize, 8);
    // The size is stored between the two builds, so the second camera has to take it up as it
    // starts. SetZoom further down needs no frame: it reaches the render camera at once.
    build();
    frames(1);
    EXPECT_FLOAT_EQ(cam->zoom(), 8);
    cam->SetZoom(15);
    EXPECT_FLOAT_EQ(cam->cam->size, 15);
}

TEST_F(ViewCam, SmoothFollowCatchesAMovingTargetWithoutPassingIt) {
    build();
    frames(1);
    for (int i = 0; i < 100; ++i) {
        target->transform.setPosition({0.1f * float(i), 0.05f * float(i)});
        frames(1);
        // The target only moves towards +x, so a view beyond it means the smoothing ran ahead. The
        // small allowance is for float rounding.
        ASSERT_LE(view().x, target->transform.position().x + 1e-5f) << "frame " << i;
    }
    Vec2 stop = target->transform.position();
    float last = view().x;
    // The target now rests. 100 frames of 0.02 s are 2 s, over 13 smoothing times of 0.15 s, ample
    // to close the last gap without swinging past and back.
    for (int i = 0; i < 100; ++i) {
        frames(1);
        ASSERT_LE(view().x, stop.x + 1e-5f);
        ASSERT_GE(view().x, last - 1e-6f) << "it turned back";
        last = view().x;
    }
    EXPECT_NEAR(view().x, stop.x, 1e-3f);
    EXPECT_NEAR(view().y, stop.y, 1e-3f);
}

// Each case runs two seconds of frames of one length toward a target 10 units away.
TEST_F(ViewCam, FollowIsStableAtAnyFrameTime) {
    struct Case {
        bool smooth;
        float rate;
    };
    // 0.15 × 400 is the direct follow's rate once the last enemy has died.
    const Case modes[] = {{true, 0.15f}, {true, 0}, {false, 0.15f * 400}, {false, 3}};
    const float dts[] = {0.001f, 0.016f, 0.05f, 0.25f, 1, 5};
    for (const Case& m : modes)
        for (float dt : dts) {
            SCOPED_TRACE(testing::Message() << (m.smooth ? "smooth " : "direct ") << m.rate << " at dt " << dt);
            build(m.rate);
            frames(1);
            // Switched after the first frame, while camera and target are both still at the
            // origin, so that the whole 10 units are covered in the mode under test.
            cam->followPlayerType = m.smooth;
            target->transform.setPosition({10, 0});
            float last = view().x;
            // A frame of 0.25 s gives 8 frames; one of 5 s would give none, so at least one runs.
            // That long frame is the hardest case: a plain rate × dt step would be 60 × 5 = 300
            // times the distance.
            int n = std::max(1, int(2 / dt));
            for (int i = 0; i < n; ++i) {
                frames(1, dt);
                ASSERT_TRUE(std::isfinite(view().x));
                ASSERT_LE(view().x, 10 + 1e-4f);
                ASSERT_GE(view().x, last - 1e-5f);
                last = view().x;
            }
            // For the direct cases this is 120 and 6, so they must have come past 9 of the 10
            // units. The smooth cases give 0.3 and 0, as their number is a time, and are held only
            // to the bounds above.
            if (m.rate * 2 > 1) {
                EXPECT_GT(view().x, 9.0f);
            }
        }
}

TEST_F(ViewCam, ASmoothingTimeOfZeroFollowsDirectly) {
    build(0);
    frames(1);
    target->transform.setPosition({4, -2});
    // One frame must cover the whole way, and exactly: a zero time may neither be divided by nor
    // leave a velocity that would push later frames on.
    frames(1);
    EXPECT_EQ(view(), (Vec2{4, -2}));
    EXPECT_EQ(cam->velocity, (Vec2{0, 0}));
}

TEST_F(ViewCam, ShakesForCheckTimeStepsWithinTheBound) {
    build();
    frames(1);
    cam->Joueur = nullptr;  // a still camera, so the view is the base plus the shake
    Vec2 base = cam->position();
    cam->checkTime = 10;
    cam->powerCheck = 0.5f;
    bool moved = false;
    for (int step = 1; step <= 10; ++step) {
        // checkTime counts fixed steps, not seconds, so the test advances by steps.
        world->runSteps(1);
        float left = 10.0f - float(step);
        ASSERT_FLOAT_EQ(cam->checkTime, left);
        // The bound uses the count already lowered by this step: 9 × 0.25 × 0.5 = 1.125 after the
        // first and 0 after the tenth, so the shake fades out and its last step puts the view back
        // on the base.
        float bound = left * 0.25f * 0.5f;
        EXPECT_LE(std::abs(cam->Check.x), bound);
        EXPECT_LE(std::abs(cam->Check.y), bound);
        EXPECT_EQ(view(), base + cam->Check) << "the drawn view carries the shake";
        EXPECT_EQ(cam->position(), base) << "the followed point does not";
        moved = moved || cam->Check != Vec2{};
    }
    // Without this a shake that stays at zero would pass every bound above.
    EXPECT_TRUE(moved);
    EXPECT_EQ(cam->Check, (Vec2{0, 0}));
    EXPECT_EQ(view(), base);
    world->runSteps(5);
    EXPECT_EQ(view(), base);
}

TEST_F(ViewCam, AFractionalShakeEndsAtRest) {
    build();
    frames(1);
    cam->Joueur = nullptr;
    Vec2 base = cam->position();
    cam->checkTime = 2.5f;
    cam->powerCheck = 1;
    // 2.5 goes to 1.5, then 0.5, and the third step has to stop at 0 instead of -0.5; a test for
    // exactly zero inside the camera would otherwise miss the end.
    world->runSteps(3);
    EXPECT_EQ(cam->checkTime, 0);
    EXPECT_EQ(view(), base);
}

TEST_F(ViewCam, SpeedLinesShowOnlyWhileTheViewMovesFast) {
    // With no smoothing the view lands on the target each frame, so the target's step length is
    // also the view's, and the distances below can be set against the 0.2 limit directly.
    build(0);
    frames(3);
    EXPECT_FALSE(lines->activeSelf()) << "a still camera shows no speed lines";
    // One unit per step: d² = 1 > 0.2.
    for (int i = 1; i <= 5; ++i) {
        target->transform.setPosition({float(i), 0});
        frames(1);
    }
    EXPECT_TRUE(lines->activeSelf());
    auto* ps = lines->getComponent<eng::ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->rateOverTime, 21);
    // The lines stream towards -x because the view moves towards +x.
    EXPECT_EQ(ps->velocityOverLifetime, (Vec2{-70, 0}));
    // 0.4 units per step: d² = 0.16, slow enough.
    for (int i = 1; i <= 3; ++i) {
        target->transform.setPosition({5 + 0.4f * float(i), 0});
        frames(1);
    }
    EXPECT_FALSE(lines->activeSelf());
}

TEST_F(ViewCam, AfterTheLastKillItWatchesTheBodyThenFollowsThePlayerAgainDirectly) {
    build();
    frames(1);
    // What the last enemy's death does to the camera.
    cam->speedCam2 *= 400;
    cam->Joueur = world->find("Other");
    cam->followPlayerType = false;
    // Called by name after 5 s. The checks at 1 s and 5.1 s fall on either side of it: first the
    // body at (-5, 3), then the player at the origin.
    cam->invoke("followPlayerAgain", 5);
    world->runSeconds(1);
    EXPECT_NEAR(view().x, -5, 1e-3f);
    EXPECT_NEAR(view().y, 3, 1e-3f);
    world->runSeconds(4.1f);
    EXPECT_EQ(cam->Joueur.get(), target);
    // The follow must stay direct: speedCam2 is now 0.15 × 400 = 60, which as a smoothing time
    // would be a whole minute.
    EXPECT_FALSE(cam->followPlayerType);
    EXPECT_NEAR(view().x, 0, 1e-3f);
}

TEST_F(ViewCam, TheEditorCameraFliesOnKeysAndZoomsOnTheWheel) {
    // Set before the scene loads, so the camera finds the editor on when it starts and takes the
    // editor's size, hides the controls and reads the keys.
    world->state<knockabout::PlayState>().editor = true;
    loadScene("scene/cam-editor", Json::array({{{"name", "Controls"}},
                                               {{"template", "template/view/camera"},
                                                {"name", "Camera"},
                                                {"set", {{"Cam.UIButtons", "Controls"}}}}}));
    cam = world->find("Camera")->getComponent<Cam>();
    eng::GameObject* controls = world->find("Controls");
    world->runSeconds(0.1f);
    EXPECT_FLOAT_EQ(cam->zoom(), Cam::editorSize);
    EXPECT_FLOAT_EQ(cam->speedEditorCam, 40);
    EXPECT_FALSE(controls->activeSelf());
    float x = view().x;
    world->input().keyEvent(eng::key::D, true);
    frames(10);
    // Ten frames of 0.02 s at 40 + 32 = 72 units a second make 14.4 units.
    EXPECT_NEAR(view().x - x, 10 * 0.02f * (40 + 64 * 0.5f), 1e-3f);
    world->input().keyEvent(eng::key::D, false);
    world->input().scrollEvent(1);
    frames(1);
    EXPECT_FLOAT_EQ(cam->zoom(), Cam::editorSize - 1);
}

}  // namespace
}  // namespace view_test
