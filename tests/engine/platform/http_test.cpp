/*
 * Runs HttpGet against a small local server and checks how requests end. A request makes progress
 * through repeated poll calls, so the tests either loop until it ends or drop it halfway. The
 * first test pairs server behaviours with the expected end state, the second covers URLs that must
 * fail without reaching the server, and the third checks that destroying a request closes its
 * connection.
 */
#include "engine/platform/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "tests/fixtures/http_server.h"

namespace eng {
namespace {

using testing_support::LocalHttpServer;
using Clock = std::chrono::steady_clock;

// The last number is the body cap in bytes that the cases below sit around. The short times let
// the slow case end well inside the test's 1.5 second bound.
const HttpOptions kShort{0.5f, 0.5f, 512};

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Polls as a frame loop would, until the request ends or `limit` seconds pass.
void runToEnd(HttpGet& get, double limit = 3) {
    // Gives up at the limit without reporting it, so a request that hangs shows up in the caller's
    // check of the state.
    auto start = Clock::now();
    while (!get.poll() && secondsSince(start) < limit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// 10 << 20 is 10,485,760 bytes, far past the 512 byte cap.
std::string tenMegabytes() { return std::string(10 << 20, '7'); }

TEST(Http, AnswersEndAsDoneOnlyWhenWholeWithinTheCapAndTheTime) {
    struct Case {
        const char* what;
        LocalHttpServer::Handler serve;
        HttpGet::State state;
        std::string bodyOrError;  // the body when done, a part of the error when failed
    };
    const Case cases[] = {
        {"a short text", [](auto&, int fd) { LocalHttpServer::answer(fd, "1.2.3\n"); }, HttpGet::State::Done,
         "1.2.3\n"},
        {"exactly the cap", [](auto&, int fd) { LocalHttpServer::answer(fd, std::string(512, 'x')); },
         HttpGet::State::Done, std::string(512, 'x')},
        {"one byte past the cap", [](auto&, int fd) { LocalHttpServer::answer(fd, std::string(513, 'x')); },
         HttpGet::State::Failed, "larger than 512 bytes"},
        {"10 MB announced", [](auto&, int fd) { LocalHttpServer::answer(fd, tenMegabytes()); },
         HttpGet::State::Failed, "larger than 512 bytes"},
        {"10 MB unannounced",
         [](auto&, int fd) {
             // Without a Content-Length the client can't refuse on the header and has to notice
             // the cap while receiving.
             LocalHttpServer::send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") &&
                 LocalHttpServer::send(fd, tenMegabytes());
         },
         HttpGet::State::Failed, "larger than 512 bytes"},
        {"not found", [](auto&, int fd) { LocalHttpServer::answer(fd, "nope", "404 Not Found"); },
         HttpGet::State::Failed, "404"},
        {"too slow",
         [](LocalHttpServer& s, int fd) {
             // Answers only if the client is still connected after 3 seconds, so a request that
             // ends in time never sees a body.
             if (!s.waitForHangUp(fd, 3)) LocalHttpServer::answer(fd, "1.0");
         },
         HttpGet::State::Failed, "timed out"},
        {"a redirect to a file",
         [](auto&, int fd) {
             LocalHttpServer::send(fd, "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\n"
                                       "Content-Length: 0\r\n\r\n");
         },
         HttpGet::State::Failed, "\"file\" not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server(c.serve);
        auto start = Clock::now();
        HttpGet get(server.url(), kShort);
        runToEnd(get);
        EXPECT_LT(secondsSince(start), 1.5);
        ASSERT_EQ(get.state(), c.state) << get.error();
        if (c.state == HttpGet::State::Done) {
            EXPECT_EQ(get.body(), c.bodyOrError);
            EXPECT_TRUE(get.error().empty());
        } else {
            // A failed request shows no partial body, even when bytes had arrived before the
            // failure.
            EXPECT_TRUE(get.body().empty());
            EXPECT_NE(get.error().find(c.bodyOrError), std::string::npos) << get.error();
        }
    }
}

TEST(Http, OnlyHttpAndHttpsAreFetched) {
    int refused = LocalHttpServer::refusedPort();
    LocalHttpServer server([](auto&, int fd) { LocalHttpServer::answer(fd, "1.0"); });
    // Keeps what follows the last colon, the port. The ftp and gopher URLs thus point at a live
    // server, and its count of 0 requests proves it was never asked.
    std::string hostPort = "127.0.0.1:" + server.url().substr(server.url().rfind(':') + 1);
    for (const std::string& url : std::vector<std::string>{"file:///etc/hostname", "ftp://" + hostPort, "gopher://" + hostPort,
                            "http://127.0.0.1:" + std::to_string(refused) + "/", std::string(), "not a url"}) {
        SCOPED_TRACE(url);
        HttpGet get(url, kShort);
        runToEnd(get);
        EXPECT_EQ(get.state(), HttpGet::State::Failed);
        EXPECT_FALSE(get.error().empty());
    }
    EXPECT_EQ(server.requests(), 0);
}

TEST(Http, DroppingARequestHangsUpAtOnce) {
    // The server's handler writes these flags while the test reads them, hence atomics. Declared
    // before the server, they also outlive it.
    std::atomic<bool> hungUp = false;
    std::atomic<bool> got = false;
    LocalHttpServer server([&](LocalHttpServer& s, int fd) {
        got = true;
        hungUp = s.waitForHangUp(fd, 3);
    });
    // An optional lets the test end the request at a chosen moment with reset.
    std::optional<HttpGet> get(std::in_place, server.url(), HttpOptions{2, 2, 512});
    auto start = Clock::now();
    // Waits until the server holds the connection; dropping the request earlier would prove
    // nothing about hanging up.
    while (!got && secondsSince(start) < 2) {
        get->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got);
    get.reset();
    while (!hungUp && secondsSince(start) < 2) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(hungUp);
    // The request's own times are 2 seconds and the server waits up to 3, so a hang-up within 1
    // second comes from the reset and not from a timeout.
    EXPECT_LT(secondsSince(start), 1.0);
}

}  // namespace
}  // namespace eng
