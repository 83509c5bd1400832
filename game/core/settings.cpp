#include "game/core/settings.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/app.h"
#include "game/core/settings_keys.h"

namespace knockabout::settings {
namespace {
std::unique_ptr<eng::KeyValueStore>& current() {
    static std::unique_ptr<eng::KeyValueStore> s;
    return s;
}

template <class T>
struct Range {
    const char* key;
    T min, max;
};
// Every stored value the game reads, with the range it can use (a hand-edited or older file may
// hold anything).
constexpr Range<int> kIntRanges[] = {
    {keys::difficulty, 0, 2},          {keys::level, 0, defaults::lastLevel}, {keys::slot1, 0, defaults::lastPower},
    {keys::slot2, 0, defaults::lastPower}, {keys::selectedSlot, 0, defaults::lastSlot}, {keys::soundEffects, 0, 1},
    {keys::music, 0, 1},               {keys::aimIndicator, 0, 1},
};
constexpr float kScreenReach = 4000;  // interface positions, in reference pixels
constexpr Range<float> kFloatRanges[] = {
    {keys::energy, 0, 1},
    {keys::life, 1, 1000},
    {keys::cameraSize, 1, 100},
    {keys::joystickX, -kScreenReach, kScreenReach},
    {keys::joystickY, -kScreenReach, kScreenReach},
    {keys::buttonMainX, -kScreenReach, kScreenReach},
    {keys::buttonMainY, -kScreenReach, kScreenReach},
    {keys::button1X, -kScreenReach, kScreenReach},
    {keys::button1Y, -kScreenReach, kScreenReach},
    {keys::button2X, -kScreenReach, kScreenReach},
    {keys::button2Y, -kScreenReach, kScreenReach},
};

// Brings stored values into range in memory (the next save writes them), one log line per key.
void clampStored(eng::KeyValueStore& s) {
    for (const auto& r : kIntRanges) {
        if (!s.hasKey(r.key)) continue;
        int v = s.getInt(r.key, r.min), c = std::clamp(v, r.min, r.max);
        if (v == c) continue;
        eng::log::error("settings: ", r.key, " = ", v, " is out of range ", r.min, "-", r.max, "; using ", c);
        s.setInt(r.key, c);
    }
    for (const auto& r : kFloatRanges) {
        if (!s.hasKey(r.key)) continue;
        float v = s.getFloat(r.key, r.min), c = std::clamp(v, r.min, r.max);
        if (v == c) continue;
        eng::log::error("settings: ", r.key, " = ", v, " is out of range ", r.min, " to ", r.max, "; using ", c);
        s.setFloat(r.key, c);
    }
}

std::unique_ptr<eng::KeyValueStore> open(const std::filesystem::path& file) {
    auto s = std::make_unique<eng::KeyValueStore>(file);
    clampStored(*s);
    return s;
}
}  // namespace

std::filesystem::path defaultFile() { return eng::app::dataFolder() / "settings.json"; }

eng::KeyValueStore& store() {
    auto& s = current();
    if (!s) s = open(defaultFile());
    return *s;
}

void storeNow(const char* key, int value) {
    auto& s = store();
    s.setInt(key, value);
    s.flushInBackground();
}

void useFile(const std::filesystem::path& file) {
    current().reset();  // its saves land first: the same file may be read back now
    current() = open(file);
}

}  // namespace knockabout::settings
