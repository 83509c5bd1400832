// The ad controller over the desktop stand-in, in real worlds: its own small scene for the timings,
// the shipped boot and game scenes for the wiring.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/combat/combat_control.h"
#include "game/core/ad_manager.h"
#include "game/shell/menu_manager.h"
#include "tests/fixtures/game_test.h"

using knockabout::AdManager;

namespace {

// Base for the ad tests. It builds a small world in which an ad request is answered almost at
// once, and offers helpers to read the sound sources, time the retries and touch controls. Tests
// of the wiring skip loadAdScene and load the shipped scenes instead.
class Ads : public testing_support::GameTest {
protected:
    /// A scene like the boot scene (the persistent state finds the controller and starts it) with a
    /// playing source and an inactive one. Requests answer on the next frame.
    AdManager* loadAdScene(bool failLoads = false) {
        // loadSeconds 0 makes answers come on the next frame, so the tests can time the
        // controller's own delays. showSeconds 3 is how long a card stays up when nobody closes
        // it.
        world->assets().add("settings/ads-now", eng::Json{{"serviceKey", "k"}, {"interstitialUnitId", "unit-a"},
                                                          {"loadSeconds", 0}, {"showSeconds", 3}, {"failLoads", failLoads}});
        world->assets().add("scene/ads", eng::Json::parse(R"({"objects": [
            {"name": "GameInstance", "components": [{"type": "GameInstance"}]},
            {"name": "AdManager", "components": [{"type": "AdManager", "settings": "settings/ads-now"}]},
            {"name": "Music", "components": [{"type": "AudioSource"}]},
            {"name": "Quiet", "active": false, "components": [{"type": "AudioSource"}]}]})"));
        world->loadScene("scene/ads");
        // Two frames of 0.02 s let the scene start and the controller initialise before it is
        // handed to the test.
        world->runSeconds(0.04f);
        return AdManager::Instance(*world);
    }
    std::vector<eng::AudioSource*> sources() { return world->findObjectsOfType<eng::AudioSource>(true); }
    bool anyMuted() {
        for (auto* s : sources())
            if (s->mute()) return true;
        return false;
    }
    bool allMuted() {
        for (auto* s : sources())
            if (!s->mute()) return false;
        // An empty list counts as not muted; without this a scene that lost its sources would pass
        // the mute check.
        return !sources().empty();
    }
    /// Game seconds until the retry count next changes (at most `limit`).
    float secondsUntilRetryCountChanges(AdManager* ads, float limit = 100) {
        // Any change counts, so a success that resets the count to 0 ends the wait just like
        // another failure. When nothing changes, the result is about the limit instead of an
        // error, and the caller's check on the time fails.
        int before = ads->loadRetryCount;
        float start = world->time.time;
        while (ads->loadRetryCount == before && world->time.time - start < limit) world->frame(0.02f);
        return world->time.time - start;
    }
    // Press and release each get a frame of their own, so the interface sees two separate events
    // at the control's centre.
    void tap(eng::GameObject* control) {
        eng::Vec2 p = control->getComponent<eng::UIRect>()->screenRect().center();
        world->input().fingerDown(0, p);
        world->frame(0.02f);
        world->input().fingerUp(0, p);
        world->frame(0.02f);
    }
};

// The wait after a failure is 2 to the power of the retry count: 2, 4, then 8 seconds for counts
// 1, 2 and 3. The extra 0.02 in the expected times is the frame in which the answer arrives.
TEST_F(Ads, FailedRequestsRetryAfterTwoFourEightSecondsAndASuccessStartsOverAtTwo) {
    AdManager* ads = loadAdScene(true);
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->InitMobilAd);
    // The first request is made by hand because the regular one is not due until 75 seconds have
    // passed.
    ads->LoadInterstitial();
    world->runSeconds(0.04f);
    ASSERT_EQ(ads->loadRetryCount, 1);
    // Each retry fails on the frame after it goes out.
    EXPECT_NEAR(secondsUntilRetryCountChanges(ads), 2.02f, 0.03f);
    EXPECT_NEAR(secondsUntilRetryCountChanges(ads), 4.02f, 0.03f);
    EXPECT_EQ(ads->loadRetryCount, 3);
    // Switched while the third retry is pending: it still waits its 8 seconds, then succeeds, and
    // the count falls from 3 to 0.
    ads->provider()->setFailLoads(false);
    EXPECT_NEAR(secondsUntilRetryCountChanges(ads), 8.02f, 0.03f);
    EXPECT_EQ(ads->loadRetryCount, 0);
    EXPECT_TRUE(ads->canShowAds);

    // A fresh failure after the success must wait 2 seconds again and not carry on at 16.
    ads->provider()->setFailLoads(true);
    ads->LoadInterstitial();
    world->runSeconds(0.04f);
    ASSERT_EQ(ads->loadRetryCount, 1);
    EXPECT_NEAR(secondsUntilRetryCountChanges(ads), 2.02f, 0.03f);
}

TEST_F(Ads, RetryDelaysStopGrowingAtSixtyFourSeconds) {
    AdManager* ads = loadAdScene(true);
    // The failure in the test raises the count by one before the delay is worked out. Four before
    // gives 2^5 = 32 and five gives 2^6 = 64; six and nine would give 128 and 1024 but are held at
    // 64.
    struct Case {
        int failuresBefore;
        float delay;
    } cases[] = {{4, 32}, {5, 64}, {6, 64}, {9, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failuresBefore);
        // Drops the retry left over from the previous case; it would otherwise fire during this
        // one and change the count too early.
        ads->cancelInvoke("LoadInterstitial");
        ads->loadRetryCount = c.failuresBefore;
        ads->timeForAds = 0;  // no regular request in between
        ads->LoadInterstitial();
        world->runSeconds(0.04f);
        ASSERT_EQ(ads->loadRetryCount, c.failuresBefore + 1);
        EXPECT_NEAR(secondsUntilRetryCountChanges(ads), c.delay + 0.02f, 0.03f);
    }
}

TEST_F(Ads, ARequestGoesOutEverySeventyFiveGameSecondsAndNotWhilePaused) {
    AdManager* ads = loadAdScene();
    world->runSeconds(30);
    // timeForAds counts whole game seconds since the last regular request, so a tolerance of 1
    // covers where in the second it is read.
    int counted = ads->timeForAds;
    EXPECT_NEAR(counted, 30, 1);
    world->time.setTimeScale(0);
    // The world runs on for 100 seconds with game time at a stop. That is longer than the
    // 75-second interval, so a timer on real time would have sent a request.
    world->runSeconds(100);
    EXPECT_EQ(ads->timeForAds, counted);
    EXPECT_FALSE(ads->canShowAds);
    world->time.setTimeScale(1);
    // time.time stood still during the pause, so this takes the game clock to 74.9 wherever it was
    // before.
    world->runSeconds(74.9f - world->time.time);
    EXPECT_FALSE(ads->canShowAds) << "no request before 75 game seconds";
    EXPECT_EQ(ads->timeForAds, 74);
    // Crosses the 75-second mark and leaves enough frames for the answer to come in. The counter
    // starts over when the request goes out.
    world->runSeconds(0.2f);
    EXPECT_TRUE(ads->canShowAds);
    EXPECT_EQ(ads->timeForAds, 0);
}

TEST_F(Ads, AShownAdFreezesAndMutesTheGameAndItsEndResumesAtFullSpeed) {
    struct Case {
        const char* ending;
        bool byCloseControl;
    } cases[] = {{"the close control", true}, {"its time running out", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // The old world is dropped before the new one is built, so a case starts with no ad, mute
        // or time scale left from the last.
        world.reset();
        world = testing_support::gameWorld();
        AdManager* ads = loadAdScene();
        ads->LoadInterstitial();
        world->runSeconds(0.04f);
        ASSERT_TRUE(ads->canShowAds);
        // A value other than 0, so the reset to 0 when the ad appears can be seen.
        ads->timeForAds = 20;
        // Paused during a stun's slow motion: the end of the ad brings back scale 1 and its step.
        world->time.setTimeScale(0.5f);
        world->time.setTimeScale(0);
        AdManager::showWhenLoaded(*world);
        world->runSeconds(0.04f);
        eng::GameObject* card = ads->provider()->card();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->activeInHierarchy());
        // Three things must hold while the card is up: time is frozen, the sound sources are
        // muted, including the inactive one, and the loaded ad is used up so it cannot be shown
        // twice.
        EXPECT_EQ(world->time.timeScale, 0);
        EXPECT_TRUE(allMuted());
        EXPECT_FALSE(ads->canShowAds);
        EXPECT_EQ(ads->timeForAds, 0);

        // Game time is frozen here, so the card has to count its own time by the real clock.
        world->runSeconds(1);
        EXPECT_TRUE(card->activeInHierarchy());
        if (c.byCloseControl) {
            tap(card->find("Close"));
        } else {
            // 0.04 + 1 + 2.1 = 3.14 seconds since the request to show, just past the card's 3.
            world->runSeconds(2.1f);
        }
        world->runSeconds(0.04f);
        EXPECT_FALSE(card->activeInHierarchy());
        EXPECT_EQ(world->time.timeScale, 1);
        // The physics step must return with the scale; a step left over from slow motion would
        // make the game simulate differently after an ad.
        EXPECT_FLOAT_EQ(world->time.fixedDeltaTime, 0.02f);
        EXPECT_FALSE(anyMuted());
        EXPECT_FALSE(ads->canShowAds);
        EXPECT_EQ(ads->timeForAds, 0);
    }
}

TEST_F(Ads, ATapOnTheCardOutsideItsCloseControlLeavesItUp) {
    AdManager* ads = loadAdScene();
    ads->LoadInterstitial();
    world->runSeconds(0.04f);
    ads->ShowVideo();
    world->runSeconds(0.04f);
    eng::GameObject* card = ads->provider()->card();
    // The panel belongs to the card but is not its close control, so the touch must be swallowed
    // and the game stay frozen.
    tap(card->find("Panel"));
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_EQ(world->time.timeScale, 0);
}

// Goes through the three states in turn: nothing requested, a request that failed, and a retry
// that loaded. Only in the last may a show call freeze the game.
TEST_F(Ads, NothingShowsWithoutALoadedAdAndAFailedRequestShowsOnceItsRetryLoads) {
    AdManager* ads = loadAdScene(true);
    AdManager::showWhenLoaded(*world);
    ads->ShowVideo();  // not ready: the service is not even asked
    world->runSeconds(0.04f);
    EXPECT_FALSE(ads->provider()->showing());
    EXPECT_EQ(world->time.timeScale, 1);

    ads->LoadInterstitial();
    world->runSeconds(0.04f);
    EXPECT_EQ(ads->loadRetryCount, 1);
    AdManager::showWhenLoaded(*world);
    world->runSeconds(0.04f);
    EXPECT_FALSE(ads->provider()->showing());

    // The failed request has its retry due 2 seconds later. Lifting the failure now lets that
    // retry load without a new request from the test.
    ads->provider()->setFailLoads(false);
    world->runSeconds(2);
    ASSERT_TRUE(ads->canShowAds);
    AdManager::showWhenLoaded(*world);
    world->runSeconds(0.04f);
    EXPECT_TRUE(ads->provider()->showing());
    EXPECT_EQ(world->time.timeScale, 0);
}

// Checks that one and the same controller lives through boot, menu and game, with its settings
// filled in and its timer running on across the loads.
TEST_F(Ads, TheShippedBootSceneStartsTheControllerAndItOutlivesMenuAndGame) {
    world->loadScene("scene/boot");
    world->runSeconds(0.1f);
    ASSERT_EQ(world->sceneName(), "scene/menu");
    AdManager* ads = AdManager::Instance(*world);
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->InitMobilAd);
    EXPECT_FALSE(ads->interstitialUnitId.empty());
    ASSERT_NE(ads->provider(), nullptr);
    EXPECT_NE(ads->provider()->card(), nullptr);
    world->findObjectOfType<knockabout::MenuManager>()->ChoseLevel(1);
    world->runSeconds(3.1f);
    ASSERT_EQ(world->sceneName(), "scene/game");
    EXPECT_EQ(AdManager::Instance(*world), ads);
    EXPECT_EQ(world->findObjectsOfType<AdManager>(true).size(), 1u);
    // The count goes on from the boot scene, so about 3 seconds are on it after the 3.1-second run
    // into the level.
    EXPECT_NEAR(ads->timeForAds, 3, 1);
}

TEST_F(Ads, ASecondControllerInANewSceneGivesWayAndTheFirstKeepsCounting) {
    world->loadScene("scene/boot");
    world->runSeconds(10);
    AdManager* first = AdManager::Instance(*world);
    ASSERT_NE(first, nullptr);
    int counted = first->timeForAds;
    // A scene with its own controller, loaded while the persistent one is alive. The newcomer must
    // remove itself and leave the first as the instance.
    world->assets().add("scene/with-ads", eng::Json::parse(
        R"({"objects": [{"name": "AdManager", "components": [{"type": "AdManager", "settings": "settings/ads"}]}]})"));
    world->loadScene("scene/with-ads");
    world->runSeconds(0.1f);
    EXPECT_EQ(AdManager::Instance(*world), first);
    EXPECT_EQ(world->findObjectsOfType<AdManager>(true).size(), 1u);
    // Equal rather than near: the run since the reading is only 0.1 s, and a restarted timer would
    // show 0.
    EXPECT_EQ(first->timeForAds, counted);
    EXPECT_TRUE(first->InitMobilAd);
}

TEST_F(Ads, TheNextLevelButtonShowsALoadedAdAndTheNextLevelWaitsForItsEnd) {
    world->loadScene("scene/boot");
    world->runSeconds(0.5f);
    ASSERT_EQ(world->sceneName(), "scene/menu");
    world->findObjectOfType<knockabout::MenuManager>()->ChoseLevel(1);
    world->runSeconds(2.7f);
    ASSERT_EQ(world->sceneName(), "scene/game");
    AdManager* ads = AdManager::Instance(*world);
    auto* gm = knockabout::GameManage::instance(*world);
    ASSERT_NE(gm, nullptr);

    // Not loaded: the level simply reloads. (A reference, not the pointer, tells: a new manager may
    // take the old one's memory.)
    eng::Ref<knockabout::GameManage> level = gm;
    gm->NextLevelBtn();
    // 0.5 s of game time, longer when a stun slows the game meanwhile.
    for (int i = 0; i < 100 && level; ++i) world->runSteps(1);
    EXPECT_FALSE(level) << "the scene reloaded";
    EXPECT_FALSE(ads->provider()->showing());

    ads->LoadInterstitial();
    // The shipped settings take longer to answer than the small scene's, hence about two seconds
    // here.
    world->runSeconds(2.1f);
    ASSERT_TRUE(ads->canShowAds);
    level = knockabout::GameManage::instance(*world);
    level->NextLevelBtn();
    // Stays under the 0.5 seconds the reload waits for. The ad is up by then and has stopped game
    // time, so the reload's delay is stopped with it.
    world->runSeconds(0.44f);
    EXPECT_TRUE(ads->provider()->showing());
    EXPECT_EQ(world->time.timeScale, 0);
    world->runSeconds(2);
    EXPECT_TRUE(level) << "no reload while the ad is up";
    ads->provider()->close();
    // Once the ad is closed, game time resumes and what was left of the delay runs out, so the
    // level reloads.
    world->runSeconds(0.2f);
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_FALSE(level);
    EXPECT_EQ(world->sceneName(), "scene/game");
}

// A press is decided by where it began: on the card, it belongs to the card even if the finger
// lifts elsewhere or the card has gone by then. Keys are checked the same way, with the frozen
// game and the shut pause page as proof.
TEST_F(Ads, TheCardTakesEveryFingerAndKeyAimedAtTheLevelUnderIt) {
    // The card's close control sits over the level's pause button: neither a press on it, released
    // anywhere, nor a key reaches the level beneath.
    struct Case {
        const char* what;
        bool releaseOffTheClose;  // released on the part of the pause button the close leaves bare
        bool cardTimesOut;        // the card goes by itself while the finger is still down
        int key;                  // a key pressed while the card is up (0: none)
    } cases[] = {{"a tap on the close control", false, false, 0},
                 {"a press on the close released over the pause button", true, false, 0},
                 {"a press held until the card goes, then released", true, true, 0},
                 {"Escape under the card", false, false, eng::key::Escape},
                 {"Return under the card", false, false, eng::key::Return}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps a held finger, a pressed key or an open card from reaching
        // the next one.
        world.reset();
        world = testing_support::gameWorld();
        world->loadScene("scene/boot");
        world->runSeconds(0.5f);
        world->findObjectOfType<knockabout::MenuManager>()->ChoseLevel(1);
        world->runSeconds(3);
        ASSERT_EQ(world->sceneName(), "scene/game");
        AdManager* ads = AdManager::Instance(*world);
        ads->LoadInterstitial();
        world->runSeconds(2.1f);
        ASSERT_TRUE(ads->canShowAds);
        ads->ShowVideo();
        world->runSeconds(0.04f);
        ASSERT_TRUE(ads->provider()->showing());
        eng::GameObject* pausePage = world->findObjectOfType<knockabout::combatControl>()->HomeButton.get();
        ASSERT_NE(pausePage, nullptr);
        if (c.key) {
            // The level's pause button and next-level button take these keys when nothing covers them.
            if (c.key == eng::key::Return)
                knockabout::GameManage::instance(*world)->nextLevelBtn->setActive(true);
            // The key goes down and up in separate frames, so a control that reacts to either
            // event would have had its chance.
            world->input().keyEvent(c.key, true);
            world->runSeconds(0.04f);
            world->input().keyEvent(c.key, false);
            world->runSeconds(0.04f);
            EXPECT_TRUE(ads->provider()->showing());
            EXPECT_EQ(world->time.timeScale, 0) << "the game stays frozen under the card";
            EXPECT_FALSE(pausePage->activeInHierarchy());
            EXPECT_EQ(knockabout::GameInstance::instance(*world)->Level, 0) << "no next level under the card";
            // The key cases end here, as the rest concerns fingers.
            continue;
        }
        eng::GameObject* close = ads->provider()->card()->find("Close");
        eng::UiBox closeBox = close->getComponent<eng::UIRect>()->screenRect();
        eng::UiBox pauseBox = world->find("Canvas/PauseButton")->getComponent<eng::UIRect>()->screenRect();
        // The touch cases prove something only while the two controls overlap; if the layout moves
        // them apart, the test stops here instead of passing emptily.
        ASSERT_TRUE(pauseBox.contains(closeBox.center())) << "the close control lies over the pause button";
        // A point 4 units in from the corner of the pause button. The check below makes sure that
        // the close control does not cover it.
        eng::Vec2 up = c.releaseOffTheClose ? pauseBox.min + eng::Vec2{4, 4} : closeBox.center();
        ASSERT_FALSE(c.releaseOffTheClose && closeBox.contains(up));
        world->input().fingerDown(0, closeBox.center());
        world->runSeconds(0.04f);
        // Long enough for the shipped card to go by itself while the finger stays down, so the
        // release falls on a bare level.
        if (c.cardTimesOut) world->runSeconds(5.5f);
        world->input().fingerUp(0, up);
        world->runSeconds(0.1f);
        EXPECT_FALSE(ads->provider()->showing());
        // A scale of 1 rules out both a card still up and a game paused by the stray release.
        EXPECT_EQ(world->time.timeScale, 1) << "the level runs on";
        EXPECT_FALSE(pausePage->activeInHierarchy()) << "the pause page stays shut";
    }
}

}  // namespace
