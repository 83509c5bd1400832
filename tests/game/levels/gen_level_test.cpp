// The level set-up: which level is played, its section, environments, music and colours.
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/audio/preload.h"
#include "engine/audio/source.h"
#include "game/core/settings_keys.h"
#include "game/levels/tile_grid.h"
#include "game/view/color_schemes.h"
#include "game/view/music.h"
#include "tests/game/levels/level_fixture.h"

namespace levels_test {
namespace {

using knockabout::GameInstance;
using knockabout::GenLevel;
using knockabout::InGameSoundManag;

// Plays chosen levels through GenLevel and checks the section, track, environments and colours
// that follow from the level index. setUp() stores the index as an override, then loads a small
// scene whose GenLevel reads it, so the override has to be written before the load. settle() must
// follow before a test looks at the music, because the track is made on another thread. Indices
// start at 0 and sections at 1, with ten levels to a section.
class LevelSetup : public LevelWorld {
protected:
    // The persistent state, the music object and the set-up; no environment unless asked.
    GenLevel* setUp(int level, bool instant = false) {
        // -1 means that no level is asked for, and the choice falls to the environment variable or
        // the store.
        GenLevel::levelOverride(*world) = level;
        // In the music list, entry n is music/n for 1 to 3, so a test can turn a track number
        // straight into an address.
        Json scene = Json::parse(R"({"objects": [
            {"name": "GameInstance", "components": [{"type": "GameInstance"}]},
            {"template": "template/view/music", "name": "Music"},
            {"name": "Lab1", "active": false}, {"name": "Lab2", "active": false},
            {"name": "LevelSetup", "components": [{"type": "GenLevel", "LabEnv": ["Lab1", "Lab2"],
                "levels": ["template/level/environment/0", "template/level/environment/1"],
                "music": ["", "music/1", "music/2", "music/3"]}]}]})");
        // Entry 4 is the LevelSetup object; putting another object ahead of it in the list would
        // send the flag to the wrong one.
        scene["objects"][4]["components"][0]["InstantLevel"] = instant;
        world->assets().add("scene/setup-test", scene);
        world->loadScene("scene/setup-test");
        return world->findObjectOfType<GenLevel>();
    }
    InGameSoundManag* music() const { return InGameSoundManag::instanceMusic(*world); }
    // 0.2 s of game, then frames until the track's synthesis (on a worker) has been picked up.
    void settle(GenLevel* g) {
        world->runSeconds(0.2f);
        // Sleeping gives the worker real time and the frame lets the set-up collect its result.
        // The limit of 20000 rounds, at least 20 s, turns a hang into the failure below.
        for (int i = 0; i < 20000 && g->musicPending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world->frame(0.02f);
        }
        EXPECT_FALSE(g->musicPending());
    }
};

struct SectionCase {
    int level, section, music;
};
// Lets GoogleTest name the level in its messages instead of dumping the struct's bytes.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.level; }

class SectionMusic : public LevelSetup, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionMusic, TheSectionPicksTheTrack) {
    const SectionCase c = GetParam();
    GenLevel* g = setUp(c.level);
    settle(g);
    EXPECT_EQ(GameInstance::levelData(*world), c.level);
    EXPECT_EQ(g->choiceLevel, c.level);
    EXPECT_EQ(g->section, c.section);
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->lastSelectMusic, c.music);
    EXPECT_EQ(music()->source()->clip.address, eng::cat("music/", c.music));
    EXPECT_TRUE(music()->source()->isPlaying());
}

// The section is level / 10 + 1 in whole numbers, so 9 and 10, and 69 and 70, sit on either side
// of a border. Sections 7 and 8 share track 3, which shows that a new section need not bring a new
// track.
INSTANTIATE_TEST_SUITE_P(Levels, SectionMusic,
                         ::testing::Values(SectionCase{0, 1, 1}, SectionCase{9, 1, 1}, SectionCase{10, 2, 2},
                                           SectionCase{20, 3, 3}, SectionCase{69, 7, 3},
                                           SectionCase{70, 8, 3}, SectionCase{89, 9, 2}),
                         [](const auto& p) { return eng::cat("level", p.param.level); });

TEST_F(LevelSetup, TheNextLevelOfTheSameTrackLoadsNoMusic) {
    struct Step {
        int level;
        int loads;  // music loads the set-up starts
        int track;  // then playing
    };
    // The music object outlives each scene, as between two levels of the game.
    const Step steps[] = {{10, 1, 2}, {11, 0, 2}, {19, 0, 2}, {20, 1, 3}, {69, 0, 3}, {70, 0, 3}, {80, 1, 2}};
    InGameSoundManag* first = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(eng::cat("level index ", s.level));
        GenLevel* g = setUp(s.level);
        settle(g);
        // Each scene brings a Music object of its own, so comparing with the first pointer shows
        // that the old one stayed in charge.
        if (!first) first = music();
        EXPECT_EQ(music(), first);
        // The count belongs to the GenLevel of the scene just loaded, so it is per level and not a
        // running total.
        EXPECT_EQ(g->musicLoadsStarted(), s.loads);
        EXPECT_EQ(music()->lastSelectMusic, s.track);
        EXPECT_EQ(music()->source()->clip.address, eng::cat("music/", s.track));
        EXPECT_TRUE(music()->source()->isPlaying());
    }
}

TEST_F(LevelSetup, TheBootMakesTheFirstSectionsTrackAndStartsTheOthers) {
    // The shipped scenes: the boot's preload names the tracks the game scene's set-up plays.
    world->loadScene("scene/game");
    GenLevel* g = world->findObjectOfType<GenLevel>();
    ASSERT_NE(g, nullptr);
    // A copy, because g belongs to the world that newWorld() replaces below.
    const std::vector<std::string> music = g->music;
    std::vector<std::string> rest;
    // Gathers the tracks of sections 2 to 9 that differ from the first section's. A track shared
    // by several sections is listed more than once, which does no harm to the lookups.
    for (int s = 2; s <= 9; ++s)
        if (GenLevel::musicIndexOf(s) != GenLevel::musicIndexOf(1)) rest.push_back(music.at(size_t(GenLevel::musicIndexOf(s))));
    newWorld();
    world->loadScene("scene/boot");
    auto* pre = world->findObjectOfType<eng::AudioPreload>();
    ASSERT_NE(pre, nullptr);
    // The menu's music and the first section's track are made at boot, before anything plays.
    EXPECT_EQ(pre->now, (std::vector<std::string>{"music/menu", music.at(size_t(GenLevel::musicIndexOf(1)))}));
    for (const std::string& r : rest) {
        // Only presence in the later list matters here, not the order.
        EXPECT_NE(std::find(pre->later.begin(), pre->later.end(), r), pre->later.end()) << r;
        EXPECT_TRUE(world->assets().has(r));
    }
}

TEST_F(LevelSetup, WithMusicOffTheTrackIsSetButNotPlayed) {
    // Stored before the set-up runs, so that it finds the music already off. Level 30 is in
    // section 4, which takes track 1.
    knockabout::settings::store().setInt(knockabout::keys::music, 0);
    settle(setUp(30));
    EXPECT_EQ(music()->source()->clip.address, "music/1");
    EXPECT_FALSE(music()->source()->isPlaying());
}

struct EnvCase {
    int level;
    bool second;
};
void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.level; }

class Environments : public LevelSetup, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(Environments, TheSecondComesAtIndex80Only) {
    setUp(GetParam().level, true);
    world->runSeconds(0.1f);
    EXPECT_NE(world->find("Environment0"), nullptr);
    EXPECT_EQ(world->find("Environment1") != nullptr, GetParam().second);
    EXPECT_NE(world->find("Lab1"), nullptr) << "the set-up switches its two scene objects on";
    EXPECT_NE(world->find("Lab2"), nullptr);
}

// 79 and 81 are there to show that the second environment belongs to index 80 alone, not to every
// level from 80 on.
INSTANTIATE_TEST_SUITE_P(Levels, Environments,
                         ::testing::Values(EnvCase{79, false}, EnvCase{80, true}, EnvCase{81, false}),
                         [](const auto& p) { return eng::cat("level", p.param.level); });

TEST_F(LevelSetup, TheLevelIndexComesFromTheStoreTheAppOrTheEnvironmentInRange) {
    struct Case {
        const char* what;
        int override_;
        const char* env;
        int played;
        const char* log;
    };
    // The app's level wins over the variable (42 over 7), and the variable over the store. A value
    // that is not a number falls back to the stored 17, and 120 is cut to the last index, 89.
    const Case cases[] = {
        {"the stored level", -1, nullptr, 17, "level index 17"},
        {"the app's --level", 42, "7", 42, "level index 42"},
        {"KNOCKABOUT_LEVEL", -1, "7", 7, "level index 7"},
        {"a bad KNOCKABOUT_LEVEL", -1, "x7", 17, "KNOCKABOUT_LEVEL='x7' is not a level index"},
        {"an index past the last level", 120, nullptr, 89, "level index 120 is outside 0-89; playing 89"},
    };
    // Set once for all cases: the fourth still finds 17 after 42 and 7 were played, so an
    // asked-for level must not overwrite the stored one.
    knockabout::settings::store().setInt(knockabout::keys::level, 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newWorld();
        if (c.env)
            ::setenv("KNOCKABOUT_LEVEL", c.env, 1);
        else
            ::unsetenv("KNOCKABOUT_LEVEL");
        // Capturing starts before the load, so messages written while the scene is set up are
        // caught as well.
        testing::internal::CaptureStderr();
        setUp(c.override_);
        world->frame(0.02f);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GameInstance::levelData(*world), c.played);
        EXPECT_EQ(world->findObjectOfType<GenLevel>()->section, c.played / 10 + 1);
        // An asked-for level is taken once and played on from.
        EXPECT_EQ(GameInstance::instance(*world)->Level, c.played);
        EXPECT_EQ(GenLevel::levelOverride(*world), -1);
        // The variable has to be gone after use, or the next set-up would be sent to the same
        // level again. When the app's level won, its state is not checked.
        if (c.override_ < 0) {
            EXPECT_EQ(::getenv("KNOCKABOUT_LEVEL"), nullptr);
        }
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
    ::unsetenv("KNOCKABOUT_LEVEL");
}

TEST_F(LevelSetup, ALevelTakesItsSectionsColours) {
    for (int level : {0, 25, 88}) {
        SCOPED_TRACE(eng::cat("level index ", level));
        newWorld();
        knockabout::MapGenerator* mg = playLevel(level);
        // The colours are read only once the game reports ready, since the map, tiles and line are
        // still being made before that.
        ASSERT_TRUE(runUntil([&] { return knockabout::GameManage::instance(*world)->GAME_READY; }));
        // The colour sets are numbered by section: level 25 takes colorenv/3 and level 88 takes
        // colorenv/9.
        const auto* c = world->assets().load<knockabout::ColorEnv>(eng::cat("colorenv/", level / 10 + 1));
        EXPECT_EQ(mg->mapC->color, c->Terrain);
        ASSERT_EQ(mg->spHex.size(), 1u);
        EXPECT_EQ(mg->spHex[0]->color, c->Hecagon[1]);
        auto* tiles =
            world->find(knockabout::MapGenerator::tileMapName)->getComponent<knockabout::TileGrid>();
        EXPECT_EQ(tiles->color, c->Hecagon[0]);
        ASSERT_TRUE(mg->in);
        const eng::LineRenderer& line = *mg->in;
        ASSERT_EQ(line.colors.size(), line.positions.size());
        EXPECT_EQ(line.colors.front(), c->background2.evaluate(0));
        // The gradient runs along the line's points from 0 to 1; the third colour at one half fits
        // five points, 2 / 4 = 0.5.
        EXPECT_EQ(line.colors[2], c->background2.evaluate(0.5f));
        EXPECT_EQ(line.colors.back(), c->background2.evaluate(1));
    }
}

}  // namespace
}  // namespace levels_test
