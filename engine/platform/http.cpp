/*
 * Runs one GET on its own pair of libcurl handles, moved on only by poll(). The constructor sets
 * the options and makes the first poll; later polls drive the transfer until finish() or fail()
 * settles the state, which then stays put.
 */
#include "engine/platform/http.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/app.h"

namespace eng {
namespace {

// libcurl's global setup must come before any handle is made, and call_once keeps two threads from
// running it together.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds to the nearest millisecond: 2.5 gives 2500. Zero or less gives 1, because libcurl takes a
// timeout of 0 as its default, not as no time.
long milliseconds(float seconds) { return seconds > 0 ? long(seconds * 1000.0f + 0.5f) : 1L; }

}  // namespace

// Lives on the heap so that the pointers libcurl holds to it and to `curlError` stay valid when
// the HttpGet is moved.
struct HttpGet::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    State state = State::Running;
    std::string body, error;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    long status = 0;
    char curlError[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy && multi) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // The body never exceeds `maxBytes`, so the subtraction cannot wrap. With a cap of 512 and
        // 500 bytes held, 12 more fit and 13 abort.
        if (n > t->maxBytes - t->body.size()) {
            t->tooLarge = true;
            return 0;  // anything but n aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    void fail(std::string why) {
        state = State::Failed;
        body.clear();
        error = std::move(why);
    }

    void finish(CURLcode result) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Tested first: an abort by write() would otherwise show as a plain write error. The
        // second code comes when the announced length is already over the cap.
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            fail("the answer is larger than " + std::to_string(maxBytes) + " bytes");
        else if (result != CURLE_OK)
            fail(curlError[0] ? curlError : curl_easy_strerror(result));
        else if (status < 200 || status >= 300)
            fail("the server answered with status " + std::to_string(status));
        else
            state = State::Done;
        // The connection is not kept: nothing is sent on it again.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        // Cleared so that the destructor does not free the handle again.
        easy = nullptr;
    }
};

HttpGet::HttpGet(const std::string& url, HttpOptions options) : t_(std::make_unique<Transfer>()) {
    initCurlOnce();
    Transfer& t = *t_;
    t.maxBytes = options.maxBytes;
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    // Whichever handle was made is released by the destructor.
    if (!t.multi || !t.easy) {
        t.fail("cannot start an HTTP transfer");
        return;
    }
    static const std::string agent = "knockabout/" + app::version();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(options.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(options.totalTimeout));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Abandoning a request while its name is being looked up must not wait for the lookup thread.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.curlError);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (CURLMcode m = curl_multi_add_handle(t.multi, e); m != CURLM_OK) {
        t.fail(curl_multi_strerror(m));
        return;
    }
    poll();
}

HttpGet::~HttpGet() = default;
HttpGet::HttpGet(HttpGet&&) noexcept = default;
HttpGet& HttpGet::operator=(HttpGet&&) noexcept = default;

bool HttpGet::poll() {
    // A moved-from request counts as ended, so a loop waiting on it stops.
    if (!t_) return true;
    Transfer& t = *t_;
    if (t.state != State::Running) return true;
    int running = 0;
    if (CURLMcode m = curl_multi_perform(t.multi, &running); m != CURLM_OK) {
        t.fail(curl_multi_strerror(m));
        return true;
    }
    int left = 0;
    // The transfer's result arrives only as a message. The loop must stop after finish(), which
    // frees the handle that `msg` belongs to.
    while (CURLMsg* msg = curl_multi_info_read(t.multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == t.easy) {
            t.finish(msg->data.result);
            break;
        }
    return t.state != State::Running;
}

HttpGet::State HttpGet::state() const { return t_ ? t_->state : State::Failed; }

const std::string& HttpGet::body() const {
    static const std::string none;
    return t_ ? t_->body : none;
}

const std::string& HttpGet::error() const {
    static const std::string moved = "the request was moved away";
    return t_ ? t_->error : moved;
}

long HttpGet::status() const { return t_ ? t_->status : 0; }

}  // namespace eng
