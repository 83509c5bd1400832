#include "game/core/settings.h"

#include <memory>

#include "engine/platform/app.h"

namespace knockabout::settings {
namespace {
std::unique_ptr<eng::KeyValueStore>& current() {
    static std::unique_ptr<eng::KeyValueStore> s;
    return s;
}
}  // namespace

std::filesystem::path defaultFile() { return eng::app::dataFolder() / "settings.json"; }

eng::KeyValueStore& store() {
    auto& s = current();
    if (!s) s = std::make_unique<eng::KeyValueStore>(defaultFile());
    return *s;
}

void useFile(const std::filesystem::path& file) { current() = std::make_unique<eng::KeyValueStore>(file); }

}  // namespace knockabout::settings
