/*
 * Fetches the newest version's text, reads it and the app's own version as dotted numbers, and
 * shows the popup when the app is older. start() launches a routine that polls the request across
 * frames, stores the body and hands over to CompareVersions. The flag that limits this to one
 * comparison per run lives in the world's state, not in the component, so another CheckUpdate in
 * the same world finds it set.
 */
#include "game/shell/check_update.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"

namespace knockabout {
namespace {

// Unlike std::isspace it takes a negative char without trouble and does not depend on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result points into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The server's text as it may go into the log: plain ASCII, every other byte as \xNN (and a backslash
// doubled), so that no control sequence or stray UTF-8 reaches the terminal and the bytes stay readable.
std::string printable(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: a negative char would index before the hex table. Byte 0xC3
    // comes out as \xc3.
    for (unsigned char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c >= 0x20 && c < 0x7f) out += char(c);
        else out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

}  // namespace

std::optional<VersionNumber> readVersion(std::string_view text) {
    VersionNumber v;
    for (size_t start = 0;;) {
        size_t dot = text.find('.', start);
        // For the last part there is no dot, and npos as the length takes the rest of the text.
        std::string_view part = trimmed(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        // Refuses a fifth part before it could be written past the array. An empty part covers "",
        // "1..2" and a trailing dot as in "1.2.".
        if (part.empty() || v.count == int(v.parts.size())) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;  // from_chars alone would take a sign
        int n = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // The part is all digits by now, so what fails here is a number too large for an int.
        if (ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
        v.parts[size_t(v.count++)] = n;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (v.count < 2) return std::nullopt;
    return v;
}

// 1.10 is newer than 1.9, since 10 and 9 compare as numbers. For 1.2 against 1.2.0 the third place
// is missing only in a, giving 0 - 1 = -1; missing in both gives 0.
int versionOrder(const VersionNumber& a, const VersionNumber& b) {
    for (int i = 0; i < int(a.parts.size()); ++i) {
        bool inA = i < a.count, inB = i < b.count;
        if (!inA || !inB) return int(inA) - int(inB);
        if (a.parts[size_t(i)] != b.parts[size_t(i)]) return a.parts[size_t(i)] < b.parts[size_t(i)] ? -1 : 1;
    }
    return 0;
}

void CheckUpdate::describe(eng::Describe<CheckUpdate>& d) {
    d.field("versionUrl", &CheckUpdate::versionUrl)
        .field("currentVersion", &CheckUpdate::currentVersion)
        .field("remoteVersion", &CheckUpdate::remoteVersion)
        .field("newVersionAvailable", &CheckUpdate::newVersionAvailable)
        .method("CompareVersions", &CheckUpdate::CompareVersions)
        .method("OpenURL", &CheckUpdate::OpenURL)
        .method("ClosePopUp", &CheckUpdate::ClosePopUp);
}

void CheckUpdate::start() { startRoutine(RequestVersion(versionUrl)); }

// The address is taken by value so that the routine owns it while suspended. A failed request is
// logged but not returned from: CompareVersions still runs on whatever body there is.
eng::Routine CheckUpdate::RequestVersion(std::string address) {
    eng::HttpGet request(address, httpOptions);
    auto done = eng::until([&request] { return request.poll(); });
    co_await done;
    if (!request.ok()) eng::log::warn("version check: no answer from ", address, ": ", request.error());
    remoteVersion = request.body();
    CompareVersions();
}

// Sets the flag and returns what it held before, in one step.
bool CheckUpdate::GetChecked() { return std::exchange(checkedOnce(world()), true); }

// Each early return before GetChecked() leaves the flag unset, so a later check may try again. The
// remote text is passed through printable() wherever it is logged.
void CheckUpdate::CompareVersions() {
    if (checkedOnce(world())) {
        eng::log::info("version check: already made in this run");
        return;
    }
    currentVersion = eng::app::version();
    eng::log::info("version check: this app is '", currentVersion, "', the newest is '", printable(remoteVersion), "'");
    if (currentVersion.empty() || remoteVersion.empty()) {
        eng::log::warn("version check: no version to compare");
        return;
    }
    auto app = readVersion(currentVersion);
    auto remote = readVersion(remoteVersion);
    if (!app || !remote) {
        eng::log::error("version check: '", printable(app ? remoteVersion : currentVersion),
                        "' is not a version (two to four dot-separated numbers)");
        return;
    }
    // Only a comparison that was made uses up the run's check: a failed visit leaves it to the next.
    GetChecked();
    // An equal or newer app ends here, with the run's check used up.
    if (versionOrder(*app, *remote) >= 0) return;
    if (eng::GameObject* popup = newVersionAvailable.get())
        popup->setActive(true);
    else
        eng::log::error("version check: a newer version is out but CheckUpdate.newVersionAvailable is not set");
}

void CheckUpdate::OpenURL(const std::string& link) { eng::app::openLink(link); }

void CheckUpdate::ClosePopUp(eng::GameObject* object) {
    if (object) object->setActive(false);
    world().destroy(this);
}

}  // namespace knockabout
