/*
 * Tests KeyValueStore, a settings file of ints and floats, and the app functions for folders and
 * links. Most store tests follow one path: change values in a store, save, let the store end, then
 * load the same file in a new store and compare. Others put damaged files, odd file types, held
 * locks, a full disk or a killed process in the way, then check the values, the log on stderr and
 * the exact folder contents. Each test works in its own temp folder, and the tests that change
 * environment variables restore them.
 */
#include "engine/platform/kvstore.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/app.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test (tests run in parallel processes), removed afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the chosen name over the X characters in place, so it needs this writable
        // string, which then holds the real path.
        std::string name = (fs::temp_directory_path() / "knockabout-test-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempDir() {
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Gives the exact bytes, nul bytes included. A file that cannot be opened reads as an empty
// string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed before the function returns and a store
// can open the file at once.
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Sorted because directory_iterator promises no order, which lets tests compare against a fixed
// list.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The log writes to stderr.
template <class F>
std::string stderrOf(F&& f) {
    // GoogleTest allows one stderr capture at a time, so f must not call stderrOf or reload, which
    // captures too.
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

int errorLines(const std::string& log) {
    int n = 0;
    for (std::size_t at = log.find("[error]"); at != std::string::npos; at = log.find("[error]", at + 1)) ++n;
    return n;
}

class KeyValueStoreTest : public testing::Test {
  protected:
    // Loads the file, expecting it to be a good one.
    KeyValueStore reload() {
        // The optional lets the store be built inside the captured call and still be handed out
        // afterwards. A single logged character fails the test, so a plain reload also proves that
        // the file was undamaged.
        std::optional<KeyValueStore> kv;
        EXPECT_EQ(stderrOf([&] { kv.emplace(file); }), "");
        return std::move(*kv);
    }

    // Must stay above file, whose initialiser uses it; members are initialised in the order they
    // are declared.
    TempDir dir;
    fs::path file = dir / "settings.json";
};

TEST_F(KeyValueStoreTest, ValuesSurviveAReload) {
    // Quotes and the backslash need escaping in JSON, and the last two bytes are one UTF-8
    // character, so the key tests both writing and parsing.
    const std::string odd = "name with \"quotes\", \\ and \xc3\xa9";
    {
        KeyValueStore kv(file);
        kv.setInt("lives", 3);
        kv.setInt("lives", 5);
        kv.setInt("lowest", INT_MIN);
        kv.setInt("highest", INT_MAX);
        kv.setFloat("volume", 0.8f);
        kv.setFloat(odd, -1.25f);
        ASSERT_TRUE(kv.flush());
    }
    KeyValueStore kv = reload();
    EXPECT_EQ(kv.file(), file);
    EXPECT_EQ(kv.getInt("lives", 0), 5);
    EXPECT_EQ(kv.getInt("lowest", 0), INT_MIN);
    EXPECT_EQ(kv.getInt("highest", 0), INT_MAX);
    EXPECT_EQ(kv.getFloat("volume", 0), 0.8f);
    EXPECT_EQ(kv.getFloat(odd, 0), -1.25f);
    EXPECT_TRUE(kv.hasKey("volume"));
    EXPECT_FALSE(kv.hasKey("missing"));
    EXPECT_EQ(kv.getInt("missing", 42), 42);
}

// Saves made while the game runs go to a worker. Whatever order the calls come in, the file ends
// with the newest values: a queued older save never lands over a newer one, the store's end waits
// for the last one, and a synchronous save after them wins.
TEST_F(KeyValueStoreTest, BackgroundSavesLandInOrderAndBeforeTheStoreEnds) {
    struct Case {
        const char* what;
        void (*run)(KeyValueStore&);
        int expected;
    };
    const Case cases[] = {
        {"many queued saves, then the store ends",
         [](KeyValueStore& kv) {
             // Queues saves faster than they need to land. The last value set is 200, so that is
             // what the file must hold once the store has ended.
             for (int i = 1; i <= 200; ++i) {
                 kv.setInt("round", i);
                 kv.flushInBackground();
             }
         },
         200},
        {"a synchronous save after queued ones",
         [](KeyValueStore& kv) {
             for (int i = 1; i <= 50; ++i) {
                 kv.setInt("round", i);
                 kv.flushInBackground();
             }
             kv.setInt("round", 1000);
             ASSERT_TRUE(kv.flush());
         },
         1000},
        {"a change after the last save is not written",
         [](KeyValueStore& kv) {
             // Waiting puts 7 in the file before 8 is set. Ending the store finishes queued saves
             // but doesn't start a new one, so 8 is lost.
             kv.setInt("round", 7);
             kv.flushInBackground();
             kv.waitForSaves();
             kv.setInt("round", 8);
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without a file, so a number left by the case before can't pass as this
        // one's result.
        fs::remove(file);
        {
            // The inner scope ends the store, and with it the wait for queued saves, before the
            // file is read back.
            KeyValueStore kv(file);
            c.run(kv);
        }
        EXPECT_EQ(reload().getInt("round", -1), c.expected);
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"}) << "no temp file left";
    }
}

TEST_F(KeyValueStoreTest, FloatsRoundTripBitForBit) {
    using L = std::numeric_limits<float>;
    // Edge cases for text conversion: both zeros, the smallest subnormals, the limits, the
    // neighbour of 1, and 16777216, which is 2^24, where floats stop holding every whole number.
    std::vector<float> values = {
        0.1f,     1.f / 3,  -0.0f,       0.0f,         L::denorm_min(),          -L::denorm_min(),
        L::min(), L::max(), L::lowest(), L::epsilon(), std::nextafter(1.f, 2.f), 16777216.f,
        2.0f,     1e-30f,   123456.79f};
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    while (values.size() < 3000) {
        // Takes 32 random bits as a float, which covers the whole exponent range. Infinities and
        // NaN are skipped because the store refuses them. The 15 values above plus 2985 random
        // ones make 3000.
        float f = std::bit_cast<float>(std::uint32_t(rng()));
        if (std::isfinite(f)) values.push_back(f);
    }
    {
        KeyValueStore kv(file);
        for (std::size_t i = 0; i < values.size(); ++i) kv.setFloat(std::to_string(i), values[i]);
        ASSERT_TRUE(kv.flush());
    }
    KeyValueStore kv = reload();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // NaN as the default makes a missing key fail, since no stored value is NaN.
        float back = kv.getFloat(std::to_string(i), L::quiet_NaN());
        // Compares bits because -0.0f == 0.0f holds, so a lost sign would slip through a plain
        // comparison.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i]))
            << "wrote " << values[i] << ", read " << back;
    }
}

TEST_F(KeyValueStoreTest, AKeyHoldsOneTypeAtATime) {
    // Runs on the live store and again on the reloaded one, so the rule must hold both in memory
    // and in the file.
    auto check = [](const KeyValueStore& kv) {
        EXPECT_EQ(kv.getInt("speed", -1), -1);
        EXPECT_EQ(kv.getFloat("speed", -1), 2.5f);
        EXPECT_EQ(kv.getFloat("rounds", -1), -1);
        EXPECT_EQ(kv.getInt("rounds", -1), 7);
        // A whole float must stay a float on disk, not come back as an int.
        EXPECT_EQ(kv.getInt("scale", -1), -1);
        EXPECT_EQ(kv.getFloat("scale", -1), 2.0f);
    };
    {
        KeyValueStore kv(file);
        // A set of the other type replaces the old value: speed goes from int to float and rounds
        // from float to int. Reading with the wrong type gives the default, not a converted
        // number.
        kv.setInt("speed", 4);
        kv.setFloat("speed", 2.5f);
        kv.setFloat("rounds", 0.5f);
        kv.setInt("rounds", 7);
        kv.setFloat("scale", 2.0f);
        check(kv);
        ASSERT_TRUE(kv.flush());
    }
    check(reload());
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        KeyValueStore kv(file);
        kv.setInt("a", 1);
        kv.setFloat("b", 2);
        kv.setInt("c", 3);
        kv.deleteKey("b");
        // Deleting a key that isn't there must leave the others alone.
        kv.deleteKey("missing");
        EXPECT_FALSE(kv.hasKey("b"));
        EXPECT_EQ(kv.getFloat("b", -1), -1);
        ASSERT_TRUE(kv.flush());
    }
    {
        KeyValueStore kv = reload();
        EXPECT_EQ(kv.getInt("a", 0), 1);
        EXPECT_FALSE(kv.hasKey("b"));
        EXPECT_EQ(kv.getInt("c", 0), 3);
        // deleteAll changes memory only; the flush below carries the empty state to the file.
        kv.deleteAll();
        EXPECT_FALSE(kv.hasKey("a"));
        ASSERT_TRUE(kv.flush());
    }
    KeyValueStore kv = reload();
    EXPECT_FALSE(kv.hasKey("a"));
    EXPECT_FALSE(kv.hasKey("c"));
}

TEST_F(KeyValueStoreTest, NothingIsWrittenBeforeFlush) {
    // The store ends inside the captured call, so the empty log and the empty folder also cover
    // its destructor.
    std::string log = stderrOf([&] {
        KeyValueStore kv(file);
        EXPECT_EQ(kv.getInt("lives", 3), 3);
        kv.setInt("lives", 9);
        kv.setFloat("volume", 0.5f);
        kv.deleteKey("lives");
    });
    EXPECT_EQ(log, "") << "a missing file is the normal first run";
    EXPECT_TRUE(entries(dir.path()).empty());

    {
        KeyValueStore kv(file);
        kv.setInt("lives", 1);
        ASSERT_TRUE(kv.flush());
    }
    // Kept as bytes, so that even a rewrite with equal values but another layout would show.
    const std::string saved = readBytes(file);
    {
        KeyValueStore kv = reload();
        kv.setInt("lives", 2);
        kv.deleteAll();
    }
    EXPECT_EQ(readBytes(file), saved);
}

TEST_F(KeyValueStoreTest, FlushLeavesNoTempFile) {
    KeyValueStore kv(file);
    kv.setInt("lives", 1);
    ASSERT_TRUE(kv.flush());
    // The second save replaces an existing file, where the first one created it.
    kv.setInt("lives", 2);
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"});
}

TEST_F(KeyValueStoreTest, ASaveInProgressKeepsItsTempFileWhenAnotherStoreOpens) {
    // Two game processes share one settings file: one's start must not take the other's save in
    // progress for a leftover. A save holds a lock on its temp file; a leftover has none.
    const fs::path temp = fs::path(file.string() + ".tmp-AbC123");
    { std::ofstream(temp) << "{}"; }
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // flock belongs to this open descriptor, so a store that opens the temp file separately meets
    // the lock even in the same process. Closing fd releases it.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    {
        KeyValueStore other(file);
    }
    EXPECT_TRUE(fs::exists(temp)) << "a temp file someone holds is left alone";
    ::close(fd);
    {
        KeyValueStore later(file);
    }
    EXPECT_FALSE(fs::exists(temp)) << "once nobody holds it, it is a leftover";
}

TEST_F(KeyValueStoreTest, AFailedFlushLeavesNoTempFile) {
    // A folder where the file should be: the final rename cannot replace it.
    fs::create_directories(file / "inside");
    std::string log = stderrOf([&] {
        KeyValueStore kv(file);
        kv.setInt("lives", 1);
        EXPECT_FALSE(kv.flush());
    });
    // At least one and not exactly one: opening a store over a folder already logs an error, and
    // the failed save may add its own.
    EXPECT_GE(errorLines(log), 1);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

TEST_F(KeyValueStoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    KeyValueStore kv(file);
    kv.setFloat("volume", 0.5f);
    std::string log = stderrOf([&] {
        // A refused value leaves the key as it was: volume keeps 0.5 and gain is never created.
        kv.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        kv.setFloat("gain", std::numeric_limits<float>::infinity());
    });
    EXPECT_EQ(errorLines(log), 2);
    EXPECT_EQ(kv.getFloat("volume", -1), 0.5f);
    EXPECT_FALSE(kv.hasKey("gain"));
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(reload().getFloat("volume", -1), 0.5f);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"});
}

// A damaged file on a full disk: the salvaged values cannot be written, so the damaged file must stay
// where the next start finds it, and once there is space again that start saves what it salvages.
TEST_F(KeyValueStoreTest, ADamagedFileOnAFullDiskKeepsItsValuesForTheNextStart) {
    // The text breaks off after a second "ints" name. The three values before the break are
    // complete and can be salvaged.
    const std::string damaged = R"({"ints": {"best_level": 12, "difficulty": 1}, "floats": {"life": 40.5}, "ints": )";
    writeBytes(file, damaged);
    // Makes every write by a store fail with the disk-full error. The hook is static and shared by
    // all stores, so it must be taken out again before the next start below.
    KeyValueStore::setWriteForTesting([](int, std::string_view) { return ENOSPC; });
    std::string log = stderrOf([&] {
        KeyValueStore kv(file);
        EXPECT_EQ(kv.getInt("best_level", 0), 12) << "what was read is used all the same";
        EXPECT_EQ(kv.getFloat("life", 0), 40.5f);
    });
    KeyValueStore::setWriteForTesting(nullptr);
    EXPECT_EQ(errorLines(log), 1) << log;
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"}) << "no copy aside, no temp file";
    // The salvage could not be saved, so the only full copy of the values is the damaged file,
    // which must be untouched.
    EXPECT_EQ(readBytes(file), damaged);

    // With space again, this start repeats the salvage: it keeps the damaged bytes under the
    // corrupt-1 name and writes a good file in their place.
    stderrOf([&] {
        KeyValueStore kv(file);
        EXPECT_EQ(kv.getInt("difficulty", 0), 1);
    });
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"settings.json", "settings.json.corrupt-1"}));
    EXPECT_EQ(readBytes(dir / "settings.json.corrupt-1"), damaged);
    // reload also demands an empty log, so the file is now a good one and not merely readable.
    KeyValueStore later = reload();
    EXPECT_EQ(later.getInt("best_level", 0), 12);
    EXPECT_EQ(later.getInt("difficulty", 0), 1);
    EXPECT_EQ(later.getFloat("life", 0), 40.5f);
}

TEST_F(KeyValueStoreTest, EarlierSetAsideFilesAreNeverReplaced) {
    for (const char* bytes : {"first", "second"}) {
        writeBytes(file, bytes);
        // The store loads and ends within the call, which is enough to set the file aside. The
        // second round damages the same path again and so needs a new name for its copy.
        stderrOf([&] { KeyValueStore kv(file); });
    }
    // Compares contents rather than names: if the second copy had replaced the first, only
    // "second" would be left.
    std::set<std::string> kept;
    for (const auto& name : entries(dir.path()))
        if (name != "settings.json") kept.insert(readBytes(dir / name));
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second"}));
}

// Whatever sits at the settings path, the boot neither blocks nor reads without end, and the
// first save puts a regular file there.
TEST_F(KeyValueStoreTest, OnlyARegularFileIsRead) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"link to a good file", [&] {
             writeBytes(dir / "other.json", R"({"ints": {"lives": 3}})");
             fs::create_symlink(dir / "other.json", file);
         }},
        {"folder", [&] { fs::create_directory(file); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Removes what the last case made. remove_all deletes a symlink itself and doesn't follow
        // it to its target.
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        make();
        std::optional<KeyValueStore> kv;
        std::string log = stderrOf([&] { kv.emplace(file); });
        EXPECT_EQ(errorLines(log), 1) << log;
        EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
        // Even the link to a good file gives the default and not the 3 stored behind it, since a
        // link doesn't count as a regular file.
        EXPECT_EQ(kv->getInt("lives", -1), -1);
        kv->setInt("lives", 4);
        if (fs::is_directory(file)) continue;  // nothing may replace a folder
        ASSERT_TRUE(kv->flush());
        // symlink_status doesn't follow links, so a save written through the link would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(reload().getInt("lives", -1), 4);
    }
}

TEST_F(KeyValueStoreTest, ASaveKeepsTheFileMode) {
    writeBytes(file, R"({"ints": {"lives": 3}})");
    // A save puts a new file in place by renaming, so the mode must be carried over from the old
    // one on purpose.
    fs::permissions(file, fs::perms(0640));
    KeyValueStore kv = reload();
    kv.setInt("lives", 4);
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
}

// Saves killed at any moment leave the old file or the new one, and the next start removes what
// they left behind.
TEST_F(KeyValueStoreTest, AKillDuringASaveLeavesOldOrNewAndNoTempFile) {
    {
        // Round 0 is on disk before the first kill, so a child killed before its first save still
        // leaves an old file to find.
        KeyValueStore kv(file);
        kv.setInt("round", 0);
        ASSERT_TRUE(kv.flush());
    }
    std::mt19937 rng(7);
    // Each child gets between 1000 and 20999 microseconds, about 1 to 21 ms, before the kill, so
    // the kills fall at varied points of its work.
    for (int kill = 0; kill < 20; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves in an endless loop until it is killed, so it never returns into the
            // test runner.
            KeyValueStore kv(file);
            for (int i = 1;; ++i) {
                // Gives all 200 keys the same number as round. If key199 and round differ after a
                // reload, the file mixes two saves.
                for (int k = 0; k < 200; ++k) kv.setInt("key" + std::to_string(k), i);
                kv.setInt("round", i);
                kv.flush();
            }
        }
        ::usleep(useconds_t(1000 + rng() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so its file locks are gone and this start may remove its
        // leftovers. reload also fails if the file needed salvage.
        KeyValueStore kv = reload();
        EXPECT_GE(kv.getInt("round", -1), 0) << "kill " << kill;
        if (kv.getInt("round", 0) > 0) {
            EXPECT_EQ(kv.getInt("key199", -1), kv.getInt("round", 0)) << "a whole save";
        }
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"}) << "kill " << kill;
    }
}

// One damaged input with what a load must make of it. Keys in neither the readable nor the lost
// group are left unchecked.
struct DamagedFile {
    const char* name;
    std::string bytes;
    std::map<std::string, int> ints;  // what can still be read
    std::map<std::string, float> floats;
    std::vector<std::string> lost;  // keys in the file that must come back as defaults
};
// GoogleTest finds this by argument lookup and prints the short name in place of a value that may
// hold megabytes.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public KeyValueStoreTest, public testing::WithParamInterface<DamagedFile> {
  protected:
    // The defaults -77 and -7.5 occur in none of the cases, so a default can't pass for a value
    // that was read.
    static void expectReadable(const KeyValueStore& kv, const DamagedFile& c) {
        for (const auto& [key, value] : c.ints) EXPECT_EQ(kv.getInt(key, -77), value) << key;
        for (const auto& [key, value] : c.floats) EXPECT_EQ(kv.getFloat(key, -7.5f), value) << key;
        for (const auto& key : c.lost) {
            EXPECT_FALSE(kv.hasKey(key)) << key;
            EXPECT_EQ(kv.getInt(key, -77), -77) << key;
            EXPECT_EQ(kv.getFloat(key, -7.5f), -7.5f) << key;
        }
    }
};

TEST_P(DamagedFileTest, KeepsWhatCanBeReadAndSetsTheFileAside) {
    const DamagedFile& c = GetParam();
    writeBytes(file, c.bytes);

    std::optional<KeyValueStore> kv;
    std::string log = stderrOf([&] { kv.emplace(file); });
    // One error and one newline together mean that the whole log is a single line, however many
    // entries of the file were bad.
    EXPECT_EQ(errorLines(log), 1) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    expectReadable(*kv, c);

    // Set aside at load time, bytes intact, and what was read saved at once: the next start sees it.
    std::vector<std::string> names = entries(dir.path());
    // Sorting puts settings.json before the longer name that starts with it, so the second entry
    // is the copy set aside.
    ASSERT_EQ(names.size(), 2u);
    ASSERT_EQ(names[0], "settings.json");
    const fs::path aside = dir / names[1];
    EXPECT_EQ(readBytes(aside), c.bytes);
    expectReadable(reload(), c);

    // Saving again from the store that did the salvage must neither lose values nor create a
    // second copy.
    ASSERT_TRUE(kv->flush());
    expectReadable(reload(), c);
    EXPECT_EQ(entries(dir.path()).size(), 2u);
    EXPECT_EQ(readBytes(aside), c.bytes);
}

// Each row gives name, bytes, readable ints, readable floats and lost keys. The range cases sit
// one step outside an int, 2147483648 and -2147483649, and 1e39 is above the largest float, about
// 3.4e38. LargerThanOneMiB adds 2 << 20 = 2,097,152 spaces to valid JSON, so its size alone costs
// it the values. Texts with a nul byte are built as std::string with a length or by joining, since
// a plain literal would end at the nul.
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedFileTest,
    testing::Values(
        // The cut "12" could be the start of "123": it must not be taken.
        DamagedFile{"Truncated", R"({"ints": {"lives": 3, "rounds": 12)", {{"lives", 3}}, {}, {"rounds"}},
        DamagedFile{"TruncatedAfterASection",
                    R"({"ints": {"lives": 3}, "floats": {"volume": 0.5, "music": 0.2)",
                    {{"lives", 3}},
                    {{"volume", 0.5f}},
                    {"music"}},
        DamagedFile{"TrailingBytes", R"({"ints": {"lives": 3}} {"ints": {"rounds": 4}})", {{"lives", 3}}, {}, {"rounds"}},
        DamagedFile{"NulThenGarbage", std::string(R"({"ints": {"lives": 3}})") + '\0' + R"({"ints": {"rounds": 4}})", {{"lives", 3}}, {}, {"rounds"}},
        DamagedFile{"LargerThanOneMiB", R"({"ints": {"lives": 3}})" + std::string(2 << 20, ' '), {}, {}, {"lives"}},
        DamagedFile{"GarbageBytes", std::string("\x7f\x00\xff\xfe{\"ints\"", 11), {}, {}, {}},
        DamagedFile{"Empty", "", {}, {}, {}},
        DamagedFile{"OneValueOfTheWrongType",
                    R"({"ints": {"lives": 3, "rounds": "five"}, "floats": {"volume": 0.5}})",
                    {{"lives", 3}},
                    {{"volume", 0.5f}},
                    {"rounds"}},
        DamagedFile{
            "FloatAmongTheInts", R"({"ints": {"lives": 2.5, "rounds": 3}})", {{"rounds", 3}}, {}, {"lives"}},
        DamagedFile{"IntOutOfRange",
                    R"({"ints": {"big": 2147483648, "small": -2147483649, "rounds": 3}})",
                    {{"rounds", 3}},
                    {},
                    {"big", "small"}},
        DamagedFile{"FloatOutOfRange",
                    R"({"floats": {"huge": 1e39, "volume": 0.5}})",
                    {},
                    {{"volume", 0.5f}},
                    {"huge"}},
        DamagedFile{
            "NestedValues",
            R"({"ints": {"pad": [1, {"x": 2}], "rounds": 3}, "floats": {"gain": {"x": 1.0}, "volume": 0.5}})",
            {{"rounds", 3}},
            {{"volume", 0.5f}},
            {"pad", "gain", "x"}},
        DamagedFile{"NullValue", R"({"ints": {"none": null, "rounds": 3}})", {{"rounds", 3}}, {}, {"none"}},
        DamagedFile{"SectionOfTheWrongType",
                    R"({"ints": [1, 2], "floats": {"volume": 0.5}})",
                    {},
                    {{"volume", 0.5f}},
                    {}},
        DamagedFile{"NotAnObject", R"([{"ints": {"lives": 3}}])", {}, {}, {"lives"}},
        DamagedFile{"TrailingGarbage", R"({"ints": {"lives": 3}} }x)", {{"lives", 3}}, {}, {}},
        DamagedFile{"UnknownEntry",
                    R"({"ints": {"lives": 3}, "strings": {"name": 4}})",
                    {{"lives", 3}},
                    {},
                    {"name"}},
        DamagedFile{"SameKeyTwice",
                    R"({"ints": {"lives": 3}, "floats": {"volume": 0.5, "lives": 0.25}})",
                    {},
                    {{"volume", 0.5f}},
                    {}}),
    [](const testing::TestParamInfo<DamagedFile>& p) { return std::string(p.param.name); });

// Restores the environment variables a test changes.
class EnvGuard {
  public:
    explicit EnvGuard(std::initializer_list<const char*> names) {
        // Copies each value, as a later setenv may invalidate the pointer from getenv. nullopt
        // records a variable that was unset, which differs from one set to an empty string.
        for (const char* name : names) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~EnvGuard() {
        // Goes through set, so a variable that didn't exist before is removed again and not left
        // empty.
        for (const auto& [name, value] : saved_) set(name.c_str(), value);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(App, DataFolderPrefersItsOwnVariableThenXdgThenHome) {
    struct Case {
        std::optional<std::string> own, xdg;
        std::string expected;
    };
    // An empty variable counts as unset, and a relative XDG path is passed over in favour of HOME.
    // The app's own variable is used as given, while the other two get the knockabout subfolder
    // added.
    const std::vector<Case> cases = {
        {"/own", "/xdg", "/own"},
        {std::nullopt, "/xdg", "/xdg/knockabout"},
        {"", "/xdg", "/xdg/knockabout"},
        {std::nullopt, std::nullopt, "/home/.local/share/knockabout"},
        {std::nullopt, "relative/xdg", "/home/.local/share/knockabout"},
    };
    // Must be made before the first change, and it outlives the loop, so the old values return
    // even if a check fails.
    EnvGuard guard{"KNOCKABOUT_DATA", "XDG_DATA_HOME", "HOME"};
    for (const Case& c : cases) {
        // A new folder per case means that an existing result folder was made by dataFolder and
        // not by an earlier case.
        TempDir dir;
        // Paths starting with '/' are placed inside the temp folder.
        auto place = [&](const std::optional<std::string>& v) {
            // Drops the leading slash, because joining an absolute path would discard the temp
            // folder. "/xdg" becomes xdg inside it; unset, empty and relative values pass through
            // unchanged.
            return v && v->starts_with('/') ? std::optional((dir.path() / v->substr(1)).string()) : v;
        };
        EnvGuard::set("KNOCKABOUT_DATA", place(c.own));
        EnvGuard::set("XDG_DATA_HOME", place(c.xdg));
        EnvGuard::set("HOME", place("/home"));
        const fs::path expected = *place(c.expected);
        EXPECT_EQ(app::dataFolder(), expected) << c.expected;
        EXPECT_TRUE(fs::is_directory(expected)) << c.expected;
    }
}

TEST(App, CreateAndListDirectories) {
    TempDir dir;
    // Neither level exists yet, so the missing parent has to be created too.
    EXPECT_TRUE(app::createDirectory(dir / "replays" / "2024"));
    EXPECT_TRUE(fs::is_directory(dir / "replays" / "2024"));
    EXPECT_TRUE(app::createDirectory(dir / "replays")) << "already there";
    for (const char* name : {"b.txt", "a", "C"}) writeBytes(dir / name, "x");

    // Files and folders are listed together by bare name in byte order, which puts the capital C
    // before a.
    EXPECT_EQ(app::listDirectory(dir.path()), (std::vector<std::string>{"C", "a", "b.txt", "replays"}));
    EXPECT_EQ(app::listDirectory(dir / "replays"), std::vector<std::string>{"2024"});
    EXPECT_TRUE(app::listDirectory(dir / "missing").empty());
    // An existing folder counts as success, an existing file does not, and nothing can be made
    // below a file.
    EXPECT_FALSE(app::createDirectory(dir / "a")) << "a file is in the way";
    EXPECT_FALSE(app::createDirectory(dir / "a" / "sub"));
}

TEST(App, OpenLinkRefusesAnythingButWebLinks) {
    // A stand-in launcher that always succeeds, so a wrongly accepted URL shows as true.
    TempDir dir;
    fs::create_directories(dir / "bin");
    writeBytes(dir / "bin" / "xdg-open", "#!/bin/sh\nexit 0\n");
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    EnvGuard guard{"PATH"};
    const char* path = std::getenv("PATH");
    EnvGuard::set("PATH", (dir / "bin").string() + (path ? ":" + std::string(path) : ""));

    // Many of these are near misses of a web link: a single slash, no host, httpx, a leading
    // space, or a space or line break inside. The last would look like an option to the launcher.
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@example.com",
          "example.com", "http:/example.com", "https://", "http:///etc/passwd", "httpx://example.com",
          " https://example.com", "https://example.com/a b", "https://example.com/\n--help", "--help"})
        EXPECT_FALSE(app::openLink(url)) << url;
}

}  // namespace
}  // namespace eng
