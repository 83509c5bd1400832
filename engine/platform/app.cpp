#include "engine/platform/app.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace eng::app {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> gQuit = false;
static_assert(std::atomic<bool>::is_always_lock_free, "requestQuit must be callable from a signal handler");

fs::path home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

bool isWebLink(std::string_view url) {
    auto hasScheme = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        // Schemes are case-insensitive.
        return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char s, char u) {
            return s == (u >= 'A' && u <= 'Z' ? char(u - 'A' + 'a') : u);
        });
    };
    std::size_t start = hasScheme("https://") ? 8 : hasScheme("http://") ? 7 : 0;
    if (start == 0 || start == url.size() || url[start] == '/') return false;
    // Spaces and control characters are never part of a URL; a launcher might read them as something else.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

std::string version() { return KNOCKABOUT_VERSION; }

std::filesystem::path dataFolder() {
    fs::path folder;
    const char* own = std::getenv("KNOCKABOUT_DATA");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (own && *own)
        folder = own;
    else if (xdg && fs::path(xdg).is_absolute())  // a relative one is invalid and must be ignored
        folder = fs::path(xdg) / "knockabout";
    else
        folder = home() / ".local" / "share" / "knockabout";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) log::error("cannot create the data folder ", folder, ": ", ec.message());
    return folder;
}

void requestQuit() { gQuit.store(true); }
bool quitRequested() { return gQuit.load(); }

bool openLink(std::string_view url) {
    if (!isWebLink(url)) {
        log::warn("refused to open ", url, ": only http and https links are opened");
        return false;
    }
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::string arg(url);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};

    // The launcher reports a failed exec through this pipe; a clean exec closes it (O_CLOEXEC).
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;

    // Forked twice so that the launcher is adopted by init: the game never waits on it and leaves no zombie.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        pid_t launcher = ::fork();
        if (launcher == 0) {
            ::execvp(program, argv);
            int e = errno;
            (void)!::write(report[1], &e, sizeof e);
            ::_exit(127);
        }
        if (launcher < 0) {
            int e = errno;
            (void)!::write(report[1], &e, sizeof e);
        }
        ::_exit(0);
    }
    int forkError = child < 0 ? errno : 0;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        log::warn("cannot open ", url, ": ", std::error_code(forkError, std::generic_category()).message());
        return false;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int e = 0;
    ssize_t n;
    while ((n = ::read(report[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n > 0) {
        log::warn("cannot open ", url,
                  " with xdg-open: ", std::error_code(e, std::generic_category()).message());
        return false;
    }
    return true;
}

bool createDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec && fs::is_directory(path, ec)) return true;
    log::warn("cannot create the folder ", path, ": ", ec ? ec.message() : "a file is in the way");
    return false;
}

std::vector<std::string> listDirectory(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng::app
