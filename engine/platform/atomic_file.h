#pragma once
// Replacing a file so that a crash or a full disk mid-write leaves the old file whole.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Writes `text` to a temp file beside `file`, syncs it, renames it over `file` and syncs the folder.
/// False with `error` set when the new text may not be on disk; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace eng
