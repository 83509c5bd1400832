#pragma once
// The game's stored settings: named ints and floats in one JSON file.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

/// Each key holds one int or one float. Changes stay in memory until a save (flush() or
/// flushInBackground()) replaces the file atomically, so a crash mid-save leaves the previous
/// settings in place.
class KeyValueStore {
  public:
    /// Loads `file`. A missing file means every key has its default. Whatever could be read from a
    /// damaged one is kept and saved over it once a copy of it is kept aside (".corrupt-N"); when that
    /// save fails the damaged file stays where it is, for the next start to read again.
    explicit KeyValueStore(std::filesystem::path file);
    /// Waits for a save still running in the background, so it lands before the program ends.
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    /// `def` when the key is missing or holds a float.
    int getInt(std::string_view key, int def) const;
    /// `def` when the key is missing or holds an int.
    float getFloat(std::string_view key, float def) const;
    void setInt(std::string_view key, int value);
    /// JSON has no NaN or infinity, so those are refused (logged) and the key is left as it was.
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes every value to the file, after any background save still queued. False (and logged)
    /// when the values may not be safely on disk; a failed write leaves the old file as it was.
    bool flush();
    /// flush() on a worker thread, for saves made while the game runs: no frame waits on the disk.
    /// The values are taken now; a newer save queued before an older one is written replaces it.
    /// Failures are logged.
    void flushInBackground();
    /// Returns once no background save is queued or being written.
    void waitForSaves();

    const std::filesystem::path& file() const { return file_; }

    /// Replaces the write of a save's bytes to its file descriptor (it returns 0 or an errno), so
    /// tests can fill the disk; null restores the real write.
    using WriteFn = int (*)(int fd, std::string_view text);
    static void setWriteForTesting(WriteFn write);

  private:
    using Value = std::variant<int, float>;

    struct Writer;

    void load();
    bool snapshot(std::string& text) const;
    /// Logs what went wrong unless `failure` takes the text.
    static bool writeText(const std::filesystem::path& file, const std::string& text, std::string* failure = nullptr);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<Writer> writer_;  // made by the first background save
};

}  // namespace eng
