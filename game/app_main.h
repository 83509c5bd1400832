#pragma once

namespace knockabout {
/// Parses the command line and runs the game (windowed or headless). Returns the process exit code.
int runApp(int argc, char** argv);
}  // namespace knockabout
