/*
 * Keeps one process-wide switch and prints tagged lines to stderr; write itself does not test the
 * switch.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng::log {
namespace {
bool gEnabled = false;
}
void setEnabled(bool on) { gEnabled = on; }
bool enabled() { return gEnabled; }
void write(std::string_view level, std::string_view text) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(text.size()), text.data());
}
}  // namespace eng::log
