// The executable: a window, or --headless for tests and scripted runs.
#include "game/app_main.h"

int main(int argc, char** argv) { return knockabout::runApp(argc, argv); }
