#pragma once
// A tiny log: off by default at run time (the game switches it off), on in tests and with --verbose.
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

/// Concatenates its arguments as text (the toolchain has no std::format).
template <class... A>
std::string cat(const A&... a) {
    std::ostringstream s;
    (s << ... << a);
    return s.str();
}

namespace log {

void setEnabled(bool on);
bool enabled();
void write(std::string_view level, std::string_view text);

template <class... A>
void info(const A&... a) {
    if (enabled()) write("info", cat(a...));
}
template <class... A>
void warn(const A&... a) {
    if (enabled()) write("warn", cat(a...));
}
/// Errors are written even when the log is off: they mean bad data or a broken contract.
template <class... A>
void error(const A&... a) {
    write("error", cat(a...));
}

}  // namespace log
}  // namespace eng
