/*
 * Checks how ad notifications travel from a client to its subscribers. A client posts them from
 * whatever thread it likes, and they stay queued until poll hands them to the handlers on the
 * polling thread. The first test uses a client with real threads, the others use DesktopAdService,
 * where the number given to poll acts as the clock in seconds. No test here has to wait for real
 * time.
 */
#include "engine/platform/ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using eng::AdInfo;
using eng::AdSettings;
using eng::DesktopAdService;

// A client that answers from a thread of its own, as a phone client does.
class ThreadedClient : public eng::AdService {
public:
    void setKey(std::string) override {}
    void initialise() override {
        // Joining before returning means the post is complete when the call ends, so the later
        // check that nothing was heard proves queueing and not a lucky race.
        std::thread([this] { post(&AdService::initialised, {}); }).join();
    }
    void load(const std::string& unit) override {
        std::thread([this, unit] { post(&AdService::loaded, AdInfo{unit, "thread", 0, ""}); }).join();
    }
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&) override {}
};

TEST(AdService, NotificationsFromAnotherThreadArriveOnlyInPollOnThePollingThread) {
    ThreadedClient client;
    std::vector<std::thread::id> seenOn;
    client.initialised.subscribe([&](const AdInfo&) { seenOn.push_back(std::this_thread::get_id()); });
    client.loaded.subscribe([&](const AdInfo& i) {
        EXPECT_EQ(i.adUnitId, "u");
        seenOn.push_back(std::this_thread::get_id());
    });
    client.initialise();
    client.load("u");
    EXPECT_TRUE(seenOn.empty());
    client.poll(0);
    ASSERT_EQ(seenOn.size(), 2u);
    for (auto id : seenOn) EXPECT_EQ(id, std::this_thread::get_id());
    client.poll(1);
    EXPECT_EQ(seenOn.size(), 2u) << "each notification once";
}

TEST(AdService, AHandlerMayUnsubscribeAnotherWhileNotificationsAreHandedOut) {
    DesktopAdService ads(AdSettings{});
    int second = 0, token = 0;
    // Captures token by reference because it gets its value only with the next subscription. This
    // handler runs first and removes the second before its turn, so second stays 0.
    ads.initialised.subscribe([&](const AdInfo&) { ads.initialised.unsubscribe(token); });
    token = ads.initialised.subscribe([&](const AdInfo&) { ++second; });
    ads.initialise();
    ads.poll(0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(ads.initialised.subscribers(), 1);
}

TEST(AdService, TheDesktopStandInAnswersAsTheClientWould) {
    AdSettings s;
    s.loadSeconds = 2;
    s.card = false;
    DesktopAdService ads(s);
    std::vector<std::string> heard;
    auto listen = [&](eng::AdNotification& n, const char* what) {
        n.subscribe([&heard, what](const AdInfo& i) { heard.push_back(std::string(what) + ":" + i.adUnitId); });
    };
    listen(ads.loaded, "loaded");
    listen(ads.loadFailed, "loadFailed");
    listen(ads.displayed, "displayed");
    listen(ads.hidden, "hidden");
    listen(ads.displayFailed, "displayFailed");
    listen(ads.clicked, "clicked");
    // Forgets what was heard before, polls once and joins the new notifications with spaces, so an
    // expected string checks their order as well as their content.
    auto step = [&](float now) {
        heard.clear();
        ads.poll(now);
        std::string all;
        for (auto& h : heard) all += (all.empty() ? "" : " ") + h;
        return all;
    };

    ads.load("u");
    EXPECT_EQ(step(0), "loadFailed:u") << "not started yet";
    ads.initialise();
    ads.load("u");
    // The load was requested with the clock at 0 and takes 2 seconds: nothing at 1.9, loaded at
    // 2.0.
    EXPECT_EQ(step(1.9f), "");
    EXPECT_FALSE(ads.isReady("u"));
    EXPECT_EQ(step(2.0f), "loaded:u");
    EXPECT_TRUE(ads.isReady("u"));
    EXPECT_FALSE(ads.isReady("other"));
    ads.show("other");
    EXPECT_EQ(step(2.1f), "displayFailed:other");
    ads.show("u");
    EXPECT_EQ(step(2.2f), "displayed:u");
    EXPECT_FALSE(ads.isReady("u")) << "a shown ad is used up";
    // The ad is still on screen, so a second show fails while the click still counts for it.
    ads.show("u");
    ads.click();
    EXPECT_EQ(step(3), "displayFailed:u clicked:u");
    EXPECT_EQ(step(7.0f), "");
    EXPECT_EQ(step(7.2f), "hidden:u") << "after showSeconds";
    ads.close();
    EXPECT_EQ(step(8), "") << "closing twice hides once";
    ads.setFailLoads(true);
    ads.load("u");
    EXPECT_EQ(step(10), "loadFailed:u");
}

}  // namespace
