#include "engine/platform/kvstore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::variant<int, float>, std::less<>>;
// Float-typed JSON for writing: each float becomes the shortest text that reads back as that float.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

std::string errnoText(int e) { return std::error_code(e, std::generic_category()).message(); }

// Reads a JSON number's text straight as a float: going through double would round twice and could
// miss the float that was written. Null when out of float range.
std::optional<float> parseFloat(std::string text) {
    // nlohmann puts the C locale's decimal point into the token; from_chars wants '.'.
    for (char& c : text)
        if (!(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e' && c != 'E') c = '.';
    float f = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// Streams the file and keeps every value that was read in full, so a damaged file loses as little
// as possible. A value is taken only once the token after it has been seen: "12" cut from "123"
// must not pass for 12.
class Reader final : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit Reader(Values& out) : out_(out) {}

    /// The first thing wrong with the file; empty when it is good.
    const std::string& problem() const { return problem_; }

    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool string(string_t&) override { return other(); }
    bool binary(binary_t&) override { return other(); }
    bool number_integer(number_integer_t v) override {
        bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        return number(fits ? std::optional<int>(int(v)) : std::nullopt, float(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        bool fits = v <= number_unsigned_t(std::numeric_limits<int>::max());
        return number(fits ? std::optional<int>(int(v)) : std::nullopt, float(v));
    }
    bool number_float(number_float_t, const string_t& text) override {
        return number(std::nullopt, parseFloat(text));
    }

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        settle();
        if (skipping()) return true;
        if (depth_ == 1) {
            section_ = k == "ints" ? Section::Ints : k == "floats" ? Section::Floats : Section::None;
            if (section_ == Section::None) report("unknown entry \"", k, "\"");
        } else {
            key_ = k;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        pending_.reset();
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and why.
        if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
            what.erase(0, tag + 2);
        report(what);
        return false;
    }

  private:
    enum class Section { None, Ints, Floats };

    bool skipping() const { return skipTo_ >= 0; }

    void settle() {
        if (!pending_) return;
        if (!out_.insert_or_assign(key_, *pending_).second) report("\"", key_, "\" appears twice");
        pending_.reset();
    }

    bool number(std::optional<int> asInt, std::optional<float> asFloat) {
        settle();
        if (skipping()) return true;
        if (depth_ == 2 && section_ == Section::Ints && asInt)
            pending_ = *asInt;
        else if (depth_ == 2 && section_ == Section::Floats && asFloat)
            pending_ = *asFloat;
        else
            wrongType();
        return true;
    }

    bool other() {
        settle();
        if (!skipping()) wrongType();
        return true;
    }

    bool open(bool object) {
        settle();
        if (!skipping()) {
            bool expected = object && (depth_ == 0 || (depth_ == 1 && section_ != Section::None));
            if (!expected) {
                wrongType();
                skipTo_ = depth_;
            }
        }
        ++depth_;
        return true;
    }

    bool close() {
        settle();
        --depth_;
        if (skipTo_ == depth_) skipTo_ = -1;
        return true;
    }

    // A value that does not belong where it stands.
    void wrongType() {
        if (depth_ == 0)
            report("not a JSON object");
        else if (depth_ == 1 && section_ != Section::None)
            report("\"", section_ == Section::Ints ? "ints" : "floats", "\" is not an object");
        else if (depth_ == 2)
            report(section_ == Section::Ints ? "ints" : "floats", ".", key_, " is not ",
                   section_ == Section::Ints ? "an int" : "a float");
        // The value of an unknown entry: already reported at its key.
    }

    template <class... A>
    void report(const A&... a) {
        if (problem_.empty()) problem_ = cat(a...);
    }

    Values& out_;
    std::string problem_;
    int depth_ = 0;
    int skipTo_ = -1;  // while >= 0, everything is ignored until the nesting is back at this depth
    Section section_ = Section::None;
    std::string key_;
    std::optional<std::variant<int, float>> pending_;
};

constexpr std::size_t kMaxFileSize = 1 << 20;
// Not an errno: the path holds something other than a regular file (a FIFO would block the boot, a
// device could read without end).
constexpr int kNotRegular = -1;
constexpr int kTooLarge = -2;

// 0, or the errno of the failure, or one of the codes above.
int readWhole(const fs::path& path, std::string& out) {
    // No follow: a link could lead anywhere; non-blocking: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ELOOP ? kNotRegular : errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kNotRegular;
    }
    char buf[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        out.append(buf, std::size_t(n));
        if (out.size() > kMaxFileSize) {
            ::close(fd);
            return kTooLarge;
        }
    }
    ::close(fd);
    return 0;
}

// Temp files of saves that were cut short ("settings.json.tmp-XXXXXX", as flush names them). A save
// in progress, in this or another process of the game, holds a lock on its temp file: only temp files
// nobody holds are left over.
void removeStaleTemps(const fs::path& file) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) || !it->is_regular_file(ec)) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0)
            log::info("settings: removed ", it->path(), " left by an interrupted save");
        ::close(fd);
    }
}

// A new temp file beside `file`, locked for as long as it is open (see removeStaleTemps); -1 with
// errno set when none can be made.
int lockedTemp(const fs::path& file, std::string& temp) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        temp = file.string() + ".tmp-XXXXXX";
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat mine {}, there {};
        // Another process may have taken it for a leftover between its creation and the lock.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 && ::stat(temp.c_str(), &there) == 0 &&
            mine.st_ino == there.st_ino && mine.st_dev == there.st_dev)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

KeyValueStore::WriteFn gWrite = nullptr;

int writeWhole(int fd, std::string_view text) {
    if (gWrite) return gWrite(fd, text);
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        text.remove_prefix(std::size_t(n));
    }
    return 0;
}

// Keeps the bytes of `file` under the first free "<name>.corrupt-<n>", never replacing an earlier
// one, and leaves `file` itself in place. A hard link costs no space (a full disk is the likely
// reason a file came out damaged); where links are not supported, `bytes` are written as a copy.
std::optional<fs::path> keepAside(const fs::path& file, std::string_view bytes, int& error) {
    for (int n = 1; n <= 1000; ++n) {
        fs::path aside = file;
        aside += cat(".corrupt-", n);
        if (::link(file.c_str(), aside.c_str()) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
            error = errno;
            return std::nullopt;
        }
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            return std::nullopt;
        }
        int e = writeWhole(fd, bytes);
        if (e == 0 && ::fsync(fd) != 0) e = errno;
        if (::close(fd) != 0 && e == 0) e = errno;
        if (e == 0) return aside;
        ::unlink(aside.c_str());
        error = e;
        return std::nullopt;
    }
    error = EEXIST;
    return std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

void KeyValueStore::load() {
    removeStaleTemps(file_);
    std::string bytes;
    std::string problem;
    if (int e = readWhole(file_, bytes); e == kTooLarge) {
        problem = cat("larger than ", kMaxFileSize, " bytes");
    } else if (e == kNotRegular) {
        log::error("settings: ", file_, " is not a regular file; using defaults (a save replaces it with one)");
        return;
    } else if (e != 0) {
        if (e != ENOENT) log::error("settings: cannot read ", file_, " (", errnoText(e), "); using defaults");
        return;
    } else if (bytes.find('\0') != std::string::npos) {
        // No JSON text holds a NUL byte; what follows one would go unread.
        problem = "it holds a NUL byte";
        Reader reader(values_);
        nlohmann::json::sax_parse(bytes.substr(0, bytes.find('\0')), &reader);
    } else {
        Reader reader(values_);
        nlohmann::json::sax_parse(bytes, &reader);
        problem = reader.problem();
    }
    if (problem.empty()) return;

    // A copy is kept before any save could replace the only one of what the player had, and the
    // damaged file goes only when the salvaged values have replaced it on disk: were it moved away
    // first, a failed save (a full disk) would leave the next start with defaults.
    int e = 0;
    auto aside = keepAside(file_, bytes, e);
    if (!aside) {
        log::error("settings: ", file_, " is damaged (", problem, ") and no copy of it could be kept (",
                   errnoText(e), "); using what could be read and leaving the file as it is");
        return;
    }
    std::string text, failure;
    if (snapshot(text) && writeText(file_, text, &failure)) {
        log::error("settings: ", file_, " is damaged (", problem, "); kept it as ", *aside, " and saved what could be read");
        return;
    }
    ::unlink(aside->c_str());  // the damaged file is still in place: the next start reads it again
    log::error("settings: ", file_, " is damaged (", problem, "); using what could be read, which could not be saved (",
               failure, "): the file stays as it is for the next start");
}

void KeyValueStore::setWriteForTesting(WriteFn write) { gWrite = write; }

int KeyValueStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

void KeyValueStore::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::error("settings: ", key, " cannot hold ", value, ": only finite floats can be saved");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void KeyValueStore::deleteAll() { values_.clear(); }

// Saves run here, off the frame: a synced write can take a tenth of a second on a slow disk.
struct KeyValueStore::Writer {
    std::mutex m;
    std::condition_variable changed;
    std::optional<std::string> pending;  // the newest text not yet taken; it holds every value
    bool busy = false, stop = false;
    std::thread thread;

    explicit Writer(const fs::path& file) {
        thread = std::thread([this, file] {
            std::unique_lock lock(m);
            for (;;) {
                changed.wait(lock, [&] { return pending || stop; });
                if (!pending) return;
                std::string text = std::move(*pending);
                pending.reset();
                busy = true;
                lock.unlock();
                writeText(file, text);
                lock.lock();
                busy = false;
                changed.notify_all();
            }
        });
    }
    ~Writer() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        changed.notify_all();
        thread.join();  // a queued save is written first: nothing the player did is lost at exit
    }
    void idle() {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return !pending && !busy; });
    }
};

KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

bool KeyValueStore::snapshot(std::string& text) const {
    Json doc = {{"ints", Json::object()}, {"floats", Json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc["ints"][key] = *i;
        else
            doc["floats"][key] = std::get<float>(value);
    }
    try {
        text = doc.dump(2) + "\n";
    } catch (const Json::exception& ex) {  // a key that is not valid UTF-8
        log::error("settings: cannot save ", file_, ": ", ex.what());
        return false;
    }
    return true;
}

bool KeyValueStore::flush() {
    waitForSaves();  // an older text queued behind must not land over this one
    std::string text;
    return snapshot(text) && writeText(file_, text);
}

void KeyValueStore::flushInBackground() {
    std::string text;
    if (!snapshot(text)) return;
    if (!writer_) writer_ = std::make_unique<Writer>(file_);
    {
        std::lock_guard lock(writer_->m);
        writer_->pending = std::move(text);
    }
    writer_->changed.notify_all();
}

void KeyValueStore::waitForSaves() {
    if (writer_) writer_->idle();
}

bool KeyValueStore::writeText(const fs::path& file, const std::string& text, std::string* failure) {
    auto fail = [&](std::string_view what, int e) {
        if (failure) *failure = cat(what, ": ", errnoText(e));
        else log::error("settings: cannot save ", file, " while ", what, ": ", errnoText(e));
        return false;
    };
    // The temp file sits beside the target so that the rename stays within one filesystem.
    std::string temp;
    mode_t mode = replacementMode(file);
    int fd = lockedTemp(file, temp);
    if (fd < 0) return fail("creating a temp file", errno);
    int e = ::fchmod(fd, mode) == 0 ? 0 : errno;  // mkostemp makes it 0600
    if (e == 0) e = writeWhole(fd, text);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    // Renamed while still open, so the lock covers the temp file for its whole life.
    if (e == 0 && std::rename(temp.c_str(), file.c_str()) != 0) e = errno;
    if (e != 0) ::unlink(temp.c_str());
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) return fail("writing it", e);

    // Without this the rename itself may not survive a power cut.
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return fail("opening its folder", errno);
    e = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    if (e != 0) return fail("syncing its folder", e);
    return true;
}

}  // namespace eng
