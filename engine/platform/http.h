#pragma once
// A small HTTP GET for short texts from the web (the version check). It never blocks a frame: the
// transfer runs in libcurl's multi interface and moves on each time the request is polled, which a
// routine does once per frame:
//   HttpGet get(url);
//   auto done = until([&get] { return get.poll(); });
//   co_await done;
// Nothing calls back: the owner reads the result when it asks. Destroying the request (with the
// routine that holds it, when its component goes) aborts the transfer.
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

struct HttpOptions {
    float connectTimeout = 3;     ///< seconds to reach the server
    float totalTimeout = 5;       ///< seconds for the whole exchange, connection included
    std::size_t maxBytes = 512;   ///< a longer answer is cut off and counts as failed
};

/// One GET over http or https (no other scheme, also not through a redirect), with the server's
/// certificate checked. Only a 2xx answer within the size cap counts as done.
class HttpGet {
public:
    enum class State { Running, Done, Failed };

    explicit HttpGet(const std::string& url, HttpOptions options = {});
    ~HttpGet();
    HttpGet(HttpGet&&) noexcept;
    HttpGet& operator=(HttpGet&&) noexcept;

    /// Moves the transfer on without waiting; true once it has ended, well or not.
    bool poll();
    State state() const;
    bool ok() const { return state() == State::Done; }
    /// The answer's body once done; empty otherwise.
    const std::string& body() const;
    /// Why it failed (empty while running and when done).
    const std::string& error() const;
    /// The HTTP status of the last answer; 0 when none came.
    long status() const;

private:
    struct Transfer;
    std::unique_ptr<Transfer> t_;
};

}  // namespace eng
