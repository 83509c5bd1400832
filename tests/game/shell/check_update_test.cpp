/*
 * Checks how version strings are read and ordered, then runs the shipped update check against a
 * local HTTP server. The fixture switches the check on with a test address and runs frames until
 * the answer has been dealt with; the tests then look at the popup and at the per-world flag that
 * says whether the one comparison was used up. That flag decides if a later visit may show the
 * popup, so it is cleared around each test. Waits are in real time, because the server answers
 * outside the frame loop.
 */
#include "game/shell/check_update.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "tests/fixtures/game_test.h"
#include "tests/fixtures/http_server.h"

namespace knockabout {
namespace {

using testing_support::LocalHttpServer;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(Versions, ReadAndOrdered) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // sign of versionOrder(a, b)
    };
    // Parts compare as numbers, so 1.2 comes before 1.10 because 2 < 10. A missing part ranks
    // below a written zero, which puts 1.2 before 1.2.0. Spaces around a part and leading zeros do
    // not count.
    const Case ordered[] = {
        {"1.2", "1.10", -1},       {"1.9", "1.10", -1},       {"1.2", "1.2.0", -1},    {"1.2.0", "1.2", 1},
        {"1.0.3", "1.0.4", -1},    {"1.0.4", "1.0.4", 0},     {"1.1", "1.0.9", 1},     {" 1 . 2 ", "1.2", 0},
        {"1.2.3.4", "1.2.3", 1},   {"1.2.3\n", "1.2.3", 0},   {"01.02", "1.2", 0},     {"0.0", "0.0.0.0", -1},
        {"2147483647.0", "2147483646.9", 1},
    };
    for (const Case& c : ordered) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        auto a = readVersion(c.a), b = readVersion(c.b);
        ASSERT_TRUE(a && b);
        int got = versionOrder(*a, *b);
        // Only the sign of the result is promised: a result of 7 gives 1 - 0 = 1 and -3 gives 0 -
        // 1 = -1.
        EXPECT_EQ((got > 0) - (got < 0), c.order);
        EXPECT_EQ(versionOrder(*b, *a) > 0, c.order < 0);
    }
    // Two to four parts are needed, each plain digits up to 2147483647. A space may surround a
    // part but not split it, so "1 2.3" is refused.
    for (const char* bad : {"", " ", "garbage", "1", "1.2.3.4.5", "-1.2", "+1.2", "1.-2", "1.0a", "1..2", "1.2.",
                            ".1.2", "1 2.3", "1,2", "2147483648.0", "1.99999999999999999999", "v1.2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readVersion(bad));
    }
    // The explicit length keeps the zero byte in the view. Passed as a C string, the text would
    // end before it and read as a valid 1.2.
    EXPECT_FALSE(readVersion(std::string_view("1.2\0", 4)));
}

class CheckUpdateTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The flag is reached through the world, so the base set-up has to run first; TearDown
        // clears it before the base takes over for the same reason.
        CheckUpdate::checkedOnce(*world) = false;
    }
    void TearDown() override {
        CheckUpdate::checkedOnce(*world) = false;
        GameTest::TearDown();
    }

    /// The shipped check, switched on as the menu does, against `url`.
    CheckUpdate* visit(const std::string& url) {
        // The template arrives inactive, which leaves room to set the address and the limits
        // before setActive starts the check.
        root = world->instantiate(eng::TemplateRef{"template/ui/check_update"}, eng::Vec2{0, 0});
        popup = root->find("Popup");
        auto* check = root->getComponent<CheckUpdate>();
        check->versionUrl = url;
        check->httpOptions = {0.4f, 0.4f, 512};
        root->setActive(true);
        return check;
    }
    /// Runs frames (with a little real time between them) until `done` or `limit` seconds.
    bool framesUntil(const std::function<bool()>& done, double limit = 3) {
        // The condition is tested before the first frame and before the limit, so one that already
        // holds costs no frame. False means that time ran out.
        auto start = Clock::now();
        while (!done()) {
            if (secondsSince(start) > limit) return false;
            world->frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Press and release get a frame each, so the interface sees both, and the click has been
    // handled when this returns.
    void tap(eng::GameObject* button) {
        eng::Vec2 at = button->getComponent<eng::UIRect>()->screenRect().center();
        world->input().fingerDown(0, at);
        world->frame(0.02f);
        world->input().fingerUp(0, at);
        world->frame(0.02f);
    }

    // Both point at the latest visit's objects; a test that needs an earlier root must keep its
    // own copy.
    eng::GameObject* root = nullptr;
    eng::GameObject* popup = nullptr;
};

TEST_F(CheckUpdateTest, TheShippedCheckIsWiredToItsPopupAndTheStore) {
    root = world->instantiate(eng::TemplateRef{"template/ui/check_update"}, eng::Vec2{0, 0});
    auto* check = root->getComponent<CheckUpdate>();
    ASSERT_TRUE(check);
    EXPECT_FALSE(root->activeSelf());
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(check->versionUrl.rfind("https://", 0), 0u);
    ASSERT_TRUE(check->newVersionAvailable);
    EXPECT_EQ(check->newVersionAvailable.get(), root->find("Popup"));
    EXPECT_FALSE(root->find("Popup")->activeSelf());
    EXPECT_EQ(root->find("Popup/Panel/Message")->getComponent<eng::UILabel>()->text, "A new version is available");

    const auto& update = root->find("Popup/Panel/Update")->getComponent<eng::UIButton>()->onClick;
    ASSERT_EQ(update.size(), 1u);
    ASSERT_TRUE(update[0].resolve());
    EXPECT_EQ(update[0].resolve()->component, check);
    EXPECT_EQ(update[0].method, "OpenURL");
    EXPECT_EQ(update[0].stringArg.rfind("https://", 0), 0u);

    const auto& close = root->find("Popup/Panel/Close")->getComponent<eng::UIButton>()->onClick;
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].resolve()->component, check);
    EXPECT_EQ(close[0].method, "ClosePopUp");
    EXPECT_EQ(close[0].objectArg.get(), root->find("Popup"));
}

TEST_F(CheckUpdateTest, OnlyAValidNewerAnswerShowsThePopup) {
    const std::string app = eng::app::version();
    ASSERT_TRUE(readVersion(app)) << app;
    // The handler holds its own copies of body and status, since the arguments are gone by the
    // time a request arrives.
    auto text = [](std::string body, std::string status = "200 OK") -> LocalHttpServer::Handler {
        return [body, status](auto&, int fd) { LocalHttpServer::answer(fd, body, status); };
    };
    struct Case {
        std::string what;
        LocalHttpServer::Handler serve;
        bool popup;
        bool compared;  // the run's one comparison was used up
    };
    // A readable version uses up the comparison even when it is not newer; a failed or unreadable
    // answer leaves it for a later visit.
    const Case cases[] = {
        {"newer", text("999.0\n"), true, true},
        {"the same", text(app), false, true},
        {"older", text("0.0.1"), false, true},
        {"garbage", text("<html>oops</html>"), false, false},
        {"letters", text("999.0a"), false, false},
        {"empty", text(""), false, false},
        {"newer but not found", text("999.0", "404 Not Found"), false, false},
        {"10 MB", text(std::string(10 << 20, '9')), false, false},
        {"too slow",
         [](LocalHttpServer& s, int fd) {
             // The client's 0.4 s timeouts should end the connection well within these 3 s. If
             // they did not, the late 999.0 would raise the popup and fail the case.
             if (!s.waitForHangUp(fd, 3)) LocalHttpServer::answer(fd, "999.0");
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckUpdate::checkedOnce(*world) = false;
        LocalHttpServer server(c.serve);
        CheckUpdate* check = visit(server.url());
        // currentVersion is filled in after failures too, so it marks the end of the check
        // whatever the outcome.
        ASSERT_TRUE(framesUntil([&] { return !check->currentVersion.empty(); }));
        EXPECT_EQ(check->currentVersion, app);
        EXPECT_EQ(popup->activeSelf(), c.popup);
        EXPECT_EQ(CheckUpdate::checkedOnce(*world), c.compared);
        world->destroy(root);
        world->frame(0.02f);
    }

    CheckUpdate::checkedOnce(*world) = false;
    // Nothing listens on this port, so the check must finish without any answer at all.
    CheckUpdate* check = visit("http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/version");
    ASSERT_TRUE(framesUntil([&] { return !check->currentVersion.empty(); }));
    EXPECT_TRUE(check->remoteVersion.empty());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(CheckUpdate::checkedOnce(*world));
}

// Whatever bytes the server sends, the log gets plain ASCII: no escape sequence for the terminal, no
// stray UTF-8, and the bytes still readable as \xNN.
TEST_F(CheckUpdateTest, TheServersBytesReachTheLogEscaped) {
    const std::string body = "9\x1b[2J\xe2\x80\xae\xff.0";
    LocalHttpServer server([body](auto&, int fd) { LocalHttpServer::answer(fd, body); });
    testing::internal::CaptureStderr();
    CheckUpdate* check = visit(server.url());
    bool answered = framesUntil([&] { return !check->currentVersion.empty(); });
    // The capture is ended before the assertion below, which would otherwise return with stderr
    // still redirected.
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    EXPECT_NE(log.find("9\\x1b[2J\\xe2\\x80\\xae\\xff.0"), std::string::npos) << log;
    for (unsigned char c : log) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int(c);
}

TEST_F(CheckUpdateTest, ThePopupShowsOncePerRunAndItsCloseButtonEndsTheCheck) {
    LocalHttpServer server([](auto&, int fd) { LocalHttpServer::answer(fd, "999.0"); });
    visit(server.url());
    ASSERT_TRUE(framesUntil([&] { return popup->activeSelf(); }));

    // The next visit overwrites root.
    eng::GameObject* first = root;
    tap(popup->find("Panel/Close"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(first->getComponent<CheckUpdate>(), nullptr);

    // Back in the menu: the request goes out again, the answer is read, no popup.
    CheckUpdate* check = visit(server.url());
    // Waiting for remoteVersion proves that the second answer was read, so a hidden popup is not
    // just an answer still on its way.
    ASSERT_TRUE(framesUntil([&] { return !check->remoteVersion.empty(); }));
    EXPECT_EQ(server.requests(), 2);
    world->frame(0.02f);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(CheckUpdateTest, AFailedFirstVisitLeavesTheCheckToTheNext) {
    // Declared before the server because its handler holds a reference, and atomic because handler
    // and test run side by side. The first request sees 0 and gets the 503, later ones get 999.0.
    std::atomic<int> served = 0;
    LocalHttpServer server([&](auto&, int fd) {
        if (served++ == 0)
            LocalHttpServer::answer(fd, "maintenance", "503 Service Unavailable");
        else
            LocalHttpServer::answer(fd, "999.0");
    });
    CheckUpdate* check = visit(server.url());
    ASSERT_TRUE(framesUntil([&] { return !check->currentVersion.empty(); }));
    EXPECT_FALSE(popup->activeSelf());
    world->destroy(root);
    world->frame(0.02f);

    // The flag is deliberately not cleared here: the popup can show only if the failed visit left
    // it unset.
    visit(server.url());
    EXPECT_TRUE(framesUntil([&] { return popup->activeSelf(); }));
}

TEST_F(CheckUpdateTest, ASlowServerHoldsUpNoFrame) {
    LocalHttpServer server([](LocalHttpServer& s, int fd) {
        if (!s.waitForHangUp(fd, 3)) LocalHttpServer::answer(fd, "999.0");
    });
    CheckUpdate* check = visit(server.url());
    // Longer than the 1.2 s that the loop below may last, so the request is still open when it is
    // checked.
    check->httpOptions = {1.5f, 1.5f, 512};
    long steps = world->time.stepCount;
    double slowest = 0;
    auto start = Clock::now();
    // On a loaded machine the request may reach the server late; it must still be under way.
    while (secondsSince(start) < 0.6 || (server.requests() == 0 && secondsSince(start) < 1.2)) {
        auto t = Clock::now();
        world->frame(0.02f);
        slowest = std::max(slowest, secondsSince(t));
    }
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(check->currentVersion.empty());  // still waiting for the answer
    EXPECT_GT(world->time.stepCount - steps, 30);
    // A frame that waited for the answer would last the whole 1.5 s timeout.
    EXPECT_LT(slowest, 0.25);
}

TEST_F(CheckUpdateTest, LeavingTheMenuDropsTheRequestUnanswered) {
    std::atomic<bool> hungUp = false;
    LocalHttpServer server([&](LocalHttpServer& s, int fd) {
        hungUp = s.waitForHangUp(fd, 3);
        if (!hungUp) LocalHttpServer::answer(fd, "999.0");
    });
    CheckUpdate* check = visit(server.url());
    // With 2 s timeouts, a hang-up within a second of leaving points to the scene change and not
    // to the timeout.
    check->httpOptions = {2, 2, 512};
    ASSERT_TRUE(framesUntil([&] { return server.requests() == 1; }));
    auto left = Clock::now();
    world->loadScene("scene/empty");
    ASSERT_TRUE(framesUntil([&] { return bool(hungUp); }, 1.5));
    EXPECT_LT(secondsSince(left), 1.0);
    // Gives a late result some frames to turn up before the flag is checked.
    for (int i = 0; i < 10; ++i) world->frame(0.02f);
    EXPECT_FALSE(CheckUpdate::checkedOnce(*world));
}

}  // namespace
}  // namespace knockabout
