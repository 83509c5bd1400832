#pragma once
// What the game asks of the operating system: its version, where it keeps data, quitting, links, folders.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::app {

std::string version();

/// $KNOCKABOUT_DATA, else $XDG_DATA_HOME/knockabout, else ~/.local/share/knockabout; created if missing.
std::filesystem::path dataFolder();

/// Asks the main loop to stop after the current frame. Safe from a signal handler.
void requestQuit();
bool quitRequested();

/// Opens an http:// or https:// URL in the desktop's browser; anything else is refused with false.
/// False too when the browser launcher could not be started.
bool openLink(std::string_view url);

/// Creates the folder and any missing parents. True when it exists afterwards.
bool createDirectory(const std::filesystem::path& path);

/// The names (not paths) of the folder's entries, sorted; empty when it cannot be read.
std::vector<std::string> listDirectory(const std::filesystem::path& path);

}  // namespace eng::app
