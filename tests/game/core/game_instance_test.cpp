/*
 * Checks how GameInstance moves the persistent state between its fields, the settings store and
 * the file on disk. Creating an instance fills its fields from the store, SaveControl and
 * DefaultControl change only the store, and saveJeux writes the state and flushes it to the file.
 * Tests therefore prepare the store or file before calling boot(), and read the file separately to
 * see what was really saved. The remaining tests cover range limits, duplicate instances, a
 * restart and the log switch.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/core/settings_keys.h"
#include "tests/game/core/core_fixture.h"

using knockabout::GameInstance;
namespace keys = knockabout::keys;

namespace core_test {
namespace {

class GameInstanceTest : public CoreWorld {
protected:
    // The instance is ready as soon as the scene is loaded, with no step run. Anything it should
    // read at creation must be in place before this call.
    GameInstance* boot() {
        loadScene("scene/a", eng::Json::array({gameInstanceObject()}));
        return GameInstance::instance(*world);
    }
};

// Every stored setting of the persistent state: its key, its default, and a distinct value that a
// previous launch may have stored under it.
struct Setting {
    const char* key;
    // Chooses setInt or setFloat when the table is written out; the numbers themselves are held as
    // double so that one table serves both kinds.
    bool isInt;
    double def;
    double stored;
    std::function<double(const GameInstance&)> field;
};

// A new row needs a stored value that differs from its default, or a key that is never read would
// go unnoticed. It must also lie within the accepted range: level 37 is below the limit of 89, and
// slot value 11 below 12, so neither is changed on the way in.
const std::vector<Setting>& allSettings() {
    static const std::vector<Setting> table = {
        {keys::difficulty, true, 0, 1, [](const GameInstance& g) { return g.difficultyLevel; }},
        {keys::level, true, 0, 37, [](const GameInstance& g) { return g.Level; }},
        {keys::slot1, true, 1, 9, [](const GameInstance& g) { return g.arme1; }},
        {keys::slot2, true, 5, 11, [](const GameInstance& g) { return g.arme2; }},
        {keys::selectedSlot, true, 0, 1, [](const GameInstance& g) { return g.selectWeapon; }},
        {keys::soundEffects, true, 1, 0, [](const GameInstance& g) { return g.SoundEffect; }},
        {keys::music, true, 1, 0, [](const GameInstance& g) { return g.Music; }},
        {keys::energy, false, 0, 0.75, [](const GameInstance& g) { return g.energy; }},
        {keys::life, false, 50, 83.5, [](const GameInstance& g) { return g.vie; }},
        {keys::joystickX, false, 348, 300, [](const GameInstance& g) { return g.JoystickPos.x; }},
        {keys::joystickY, false, -73, -60, [](const GameInstance& g) { return g.JoystickPos.y; }},
        {keys::buttonMainX, false, -46.377, -40, [](const GameInstance& g) { return g.ButtonMain.x; }},
        {keys::buttonMainY, false, 48.23, 50, [](const GameInstance& g) { return g.ButtonMain.y; }},
        {keys::button1X, false, -34.002, -30, [](const GameInstance& g) { return g.Button1.x; }},
        {keys::button1Y, false, 189, 180, [](const GameInstance& g) { return g.Button1.y; }},
        {keys::button2X, false, -188, -170, [](const GameInstance& g) { return g.Button2.x; }},
        {keys::button2Y, false, 35.855, 30, [](const GameInstance& g) { return g.Button2.y; }},
    };
    return table;
}

TEST_F(GameInstanceTest, AnEmptyStoreGivesEveryDefault) {
    GameInstance* gi = boot();
    ASSERT_NE(gi, nullptr);
    for (const auto& s : allSettings()) EXPECT_FLOAT_EQ(float(s.field(*gi)), float(s.def)) << s.key;
}

TEST_F(GameInstanceTest, EachSettingIsReadFromItsOwnKey) {
    {
        // A separate store writes the file and is gone before the game opens it, as if an earlier
        // launch had left it behind.
        eng::KeyValueStore s(settingsFile);
        for (const auto& e : allSettings())
            e.isInt ? s.setInt(e.key, int(e.stored)) : s.setFloat(e.key, float(e.stored));
        ASSERT_TRUE(s.flush());
    }
    // Must come before boot(), because the instance takes its values from whichever store is open
    // at that moment.
    knockabout::settings::useFile(settingsFile);
    GameInstance* gi = boot();
    for (const auto& s : allSettings()) EXPECT_FLOAT_EQ(float(s.field(*gi)), float(s.stored)) << s.key;
}

TEST_F(GameInstanceTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    struct Case {
        const char* key;
        int stored;
        int expected;
        int GameInstance::*field;
    };
    // The limits are 0 to 89 for the level, 0 to 12 for the slots and 0 to 1 for the selected
    // slot. Values on a limit, such as level 89 and slot 0, must pass unchanged.
    const std::vector<Case> cases = {
        {keys::level, -3, 0, &GameInstance::Level},          {keys::level, 120, 89, &GameInstance::Level},
        {keys::level, 89, 89, &GameInstance::Level},         {keys::slot1, 13, 12, &GameInstance::arme1},
        {keys::slot1, -1, 0, &GameInstance::arme1},          {keys::slot1, 0, 0, &GameInstance::arme1},
        {keys::slot2, 99, 12, &GameInstance::arme2},         {keys::selectedSlot, 2, 1, &GameInstance::selectWeapon},
        {keys::selectedSlot, -5, 0, &GameInstance::selectWeapon},
    };
    GameInstance* gi = boot();
    for (const auto& c : cases) {
        // The value goes into the store that is already open, so the clamp made when a file is
        // opened plays no part and initJeux has to bring it into range itself: 120 becomes 89.
        knockabout::settings::store().setInt(c.key, c.stored);
        gi->initJeux();
        EXPECT_EQ(gi->*c.field, c.expected) << c.key << " stored as " << c.stored;
    }
}

// A stored file with values the game cannot use: each is clamped when the store opens, with one
// log line naming its key, and the next save writes the clamped value.
TEST_F(GameInstanceTest, OutOfRangeStoredValuesAreClampedWithOneLineEach) {
    {
        eng::KeyValueStore s(settingsFile);
        s.setInt(keys::difficulty, 99);
        s.setFloat(keys::life, -100);
        // A valid value among the bad ones: it must be kept and add no log line, which is why
        // three stored settings give only two lines.
        s.setInt(keys::music, 0);
        ASSERT_TRUE(s.flush());
    }
    testing::internal::CaptureStderr();
    knockabout::settings::useFile(settingsFile);
    std::string log = testing::internal::GetCapturedStderr();
    // Counts the occurrences of a text in the log; given a newline, it counts the lines.
    auto lines = [&](const std::string& what) {
        int n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(lines("\n"), 2) << log;
    EXPECT_EQ(lines("settings: difficulty = 99 is out of range"), 1) << log;
    EXPECT_EQ(lines("settings: life = -100 is out of range"), 1) << log;
    GameInstance* gi = boot();
    // Each value goes to the nearest limit: 99 comes down to 2, and -100 comes up to 1.
    EXPECT_EQ(gi->difficultyLevel, 2);
    EXPECT_FLOAT_EQ(gi->vie, 1);
    EXPECT_EQ(gi->Music, 0);
}

TEST_F(GameInstanceTest, SaveJeuxWritesTheLevelOnlyWhenHigher) {
    struct Case {
        int stored;
        int level;
        int expected;
    };
    // The file should end with the higher of the two levels. Stored 5 while playing 3 keeps 5, and
    // stored 3 while playing 5 moves up to 5; slot and life are overwritten in either case.
    for (const Case& c : std::vector<Case>{{5, 3, 5}, {3, 5, 5}, {4, 4, 4}, {0, 89, 89}}) {
        knockabout::settings::store().setInt(keys::level, c.stored);
        // Only the first round boots. Later rounds reuse the living instance, so its fields are
        // set by hand after the store is prepared.
        GameInstance* gi = GameInstance::instance(*world) ? GameInstance::instance(*world) : boot();
        gi->Level = c.level;
        gi->arme1 = 7;
        gi->vie = 12.5f;
        gi->saveJeux();
        auto disk = onDisk();
        EXPECT_EQ(disk.getInt(keys::level, -1), c.expected) << "stored " << c.stored << ", playing " << c.level;
        EXPECT_EQ(disk.getInt(keys::slot1, -1), 7);
        EXPECT_FLOAT_EQ(disk.getFloat(keys::life, -1), 12.5f);
        EXPECT_EQ(gi->Level, c.level) << "the live copy keeps the level being played";
    }
}

TEST_F(GameInstanceTest, SaveJeuxWritesTheWholeStateAndIsTheOnlyFlush) {
    GameInstance* gi = boot();
    gi->difficultyLevel = 1;
    gi->Level = 12;
    gi->arme1 = 4;
    gi->arme2 = 0;
    gi->selectWeapon = 1;
    gi->energy = 0.4f;
    gi->vie = 33;
    gi->SoundEffect = 0;
    gi->Music = 0;
    gi->JoystickPos = {1, 2};
    gi->SaveControl();
    // Replaces the {1, 2} layout just put in the store, so the default position is what the flush
    // at the end must carry.
    gi->DefaultControl();
    EXPECT_FALSE(fs::exists(settingsFile)) << "only saveJeux touches the file";

    gi->saveJeux();
    auto disk = onDisk();
    // The fallback of -1 marks a missing key, so settings saved as 0 still prove that they were
    // written.
    EXPECT_EQ(disk.getInt(keys::difficulty, -1), 1);
    EXPECT_EQ(disk.getInt(keys::level, -1), 12);
    EXPECT_EQ(disk.getInt(keys::slot1, -1), 4);
    EXPECT_EQ(disk.getInt(keys::slot2, -1), 0);
    EXPECT_EQ(disk.getInt(keys::selectedSlot, -1), 1);
    EXPECT_FLOAT_EQ(disk.getFloat(keys::energy, -1), 0.4f);
    EXPECT_FLOAT_EQ(disk.getFloat(keys::life, -1), 33);
    EXPECT_EQ(disk.getInt(keys::soundEffects, -1), 0);
    EXPECT_EQ(disk.getInt(keys::music, -1), 0);
    // The layout written earlier without a flush goes out with it.
    EXPECT_FLOAT_EQ(disk.getFloat(keys::joystickX, -1), knockabout::defaults::joystick.x);
}

TEST_F(GameInstanceTest, ControlLayoutRoundTrip) {
    GameInstance* gi = boot();
    gi->JoystickPos = {10, 11};
    gi->ButtonMain = {12, 13};
    gi->Button1 = {14, 15};
    gi->Button2 = {16, 17};
    gi->SaveControl();
    // Cleared so that the position can only come back from the store.
    gi->JoystickPos = {};
    gi->GetControl();
    EXPECT_EQ(gi->JoystickPos, eng::Vec2(10, 11));
    EXPECT_EQ(gi->Button2, eng::Vec2(16, 17));

    // Has to replace the stored layout as well as the fields: otherwise GetControl would bring
    // back {10, 11} from the earlier save.
    gi->DefaultControl();
    gi->JoystickPos = {};
    gi->GetControl();
    EXPECT_EQ(gi->JoystickPos, knockabout::defaults::joystick);
    EXPECT_EQ(gi->ButtonMain, knockabout::defaults::buttonMain);
    EXPECT_EQ(gi->Button1, knockabout::defaults::button1);
    EXPECT_EQ(gi->Button2, knockabout::defaults::button2);
}

TEST_F(GameInstanceTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsState) {
    GameInstance* first = boot();
    first->Level = 42;  // in memory only
    first->vie = 7;
    // Any value other than 10 will do; it makes the reset by the second instance visible.
    GameInstance::bossModulo(*world) = 3;
    loadScene("scene/b", eng::Json::array({gameInstanceObject()}));
    // The duplicate is checked for after a step, which gives it time to be removed.
    world->runSteps(1);
    EXPECT_EQ(GameInstance::instance(*world), first);
    EXPECT_EQ(GameInstance::bossModulo(*world), 10) << "every creation sets it again";
    auto all = world->findObjectsOfType<GameInstance>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    // The store still has no level, so a fresh read would have given 0; 42 shows that the first
    // instance was left alone.
    EXPECT_EQ(first->Level, 42);
    EXPECT_FLOAT_EQ(first->vie, 7);
    EXPECT_TRUE(first->gameObject().persistent());
}

TEST_F(GameInstanceTest, SavedStateComesBackAfterARestart) {
    GameInstance* gi = boot();
    gi->Level = 9;
    gi->energy = 0.6f;
    gi->arme2 = 10;
    gi->saveJeux();
    world.reset();

    // Opening the file again makes the values come from disk, not from what the previous run held
    // in memory.
    knockabout::settings::useFile(settingsFile);
    world = testing_support::emptyWorld();
    gi = boot();
    EXPECT_EQ(gi->Level, 9);
    EXPECT_FLOAT_EQ(gi->energy, 0.6f);
    EXPECT_EQ(gi->arme2, 10);
}

TEST_F(GameInstanceTest, TheFirstInstanceSwitchesTheLogOffUnlessTold) {
    for (bool keep : {true, false}) {
        // The first instance outlives scene changes, so each round needs a new world for boot() to
        // create a first instance again.
        world.reset();
        world = testing_support::emptyWorld();
        eng::log::setEnabled(true);
        // Set before boot(), since the option is consulted when the instance is created.
        world->state<knockabout::LaunchOptions>().keepLog = keep;
        boot();
        EXPECT_EQ(eng::log::enabled(), keep);
    }
    // The switch does not belong to a world and would stay off after the last round, silencing the
    // log that other tests capture.
    eng::log::setEnabled(true);
}

}  // namespace
}  // namespace core_test
