#pragma once
// The process's one settings store. Values change in memory until a save: GameInstance::saveJeux, or
// storeNow for a choice the player makes on a page.
#include <filesystem>

#include "engine/platform/kvstore.h"

namespace knockabout::settings {

/// app::dataFolder()/settings.json.
std::filesystem::path defaultFile();
/// The store, opened on first use at defaultFile() (or at the file given to useFile).
eng::KeyValueStore& store();
/// Replaces the store with a fresh one read from `file` (unflushed changes are dropped), as a new
/// launch would see it.
void useFile(const std::filesystem::path& file);
/// Sets `key` and saves in the background at once, so the choice survives the game being killed.
void storeNow(const char* key, int value);

}  // namespace knockabout::settings
