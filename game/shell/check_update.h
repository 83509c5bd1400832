#pragma once
// The update check the main menu switches on: it fetches the newest version's text and, once in a
// run of the app, shows the update popup when this build is older.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/platform/http.h"

namespace knockabout {

/// A version read as numbers: two to four components (major, minor, build, revision).
struct VersionNumber {
    std::array<int, 4> parts{};
    int count = 0;
};

/// Two to four dot-separated non-negative integers that fit an int, white space around each one
/// allowed ("1.2", " 1 . 2 ", "1.2.3\n"); empty for anything else (signs, letters, "1", "1.2.3.4.5").
std::optional<VersionNumber> readVersion(std::string_view text);

/// Negative when a is older than b, 0 when they are the same, positive when a is newer. Components
/// compare as numbers in order; a missing one ranks below any present one (1.2 is older than 1.2.0).
int versionOrder(const VersionNumber& a, const VersionNumber& b);

class CheckUpdate : public eng::Component {
public:
    static void describe(eng::Describe<CheckUpdate>& d);

    /// The address used when the scene gives none; the .invalid domain never resolves, so such a
    /// check quietly finds no update.
    static constexpr const char* kDefaultVersionUrl = "https://knockabout.invalid/version.txt";

    std::string versionUrl = kDefaultVersionUrl;
    std::string currentVersion;
    std::string remoteVersion;
    eng::Ref<eng::GameObject> newVersionAvailable;
    /// The comparison has been made in this run of the app (its world).
    struct Checked {
        bool checkedOnce = false;
    };
    static bool& checkedOnce(eng::World& w) { return w.state<Checked>().checkedOnce; }

    /// Not data; tests shorten the timeouts.
    eng::HttpOptions httpOptions;

    /// Fetches `address` without holding up a frame, then compares.
    eng::Routine RequestVersion(std::string address);
    void CompareVersions();
    /// Answers checkedOnce and sets it: false exactly once per run.
    bool GetChecked();
    void OpenURL(const std::string& link);
    /// Hides `object` and removes this check.
    void ClosePopUp(eng::GameObject* object);

    void start() override;
};

}  // namespace knockabout
