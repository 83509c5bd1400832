#pragma once
// Replacing a file so that a crash or a full disk mid-write leaves the old file whole.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Writes `text` to a temp file beside `file`, syncs it, renames it over `file` and syncs the folder.
/// False with `error` set when the new text may not be on disk; the old file is then untouched.
/// The mode a replacement of `file` gets: the old file's (a level file stays 0644), else what creating
/// it would give. mkostemp makes temp files 0600.
mode_t replacementMode(const std::filesystem::path& file);

bool writeFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace eng
