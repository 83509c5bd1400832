// The shipped menu scene, driven as a player drives it: presses on its buttons through the interface's
// event system, keys, and drags of the layout handles.
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/shell/check_update.h"
#include "game/shell/menu_manager.h"
#include "game/view/color_schemes.h"
#include "tests/engine/render/render_support.h"
#include "tests/fixtures/game_test.h"

using knockabout::GameInstance;
using knockabout::MenuManager;
namespace keys = knockabout::keys;
namespace defaults = knockabout::defaults;

namespace {

// Fixture that runs each test against a real world holding the menu scene. The helpers look
// objects up by path in the current `world` at every call, because open() and relaunch() replace
// it; a reference taken before such a call belongs to the old world and must not be used after it.
class Menu : public testing_support::GameTest {
protected:
    void TearDown() override {
        // The audio device is set globally, not per world, so one installed by a test has to be
        // taken out here or the next test would inherit it.
        eng::audio::setDevice(nullptr);
        GameTest::TearDown();
    }

    /// A fresh launch into the menu with `best` as the stored best level.
    MenuManager& open(int best = 0) {
        // Stored before the world is built, since the menu takes its best level from the store
        // while starting up. The value is a zero-based level index: 23 means that levels 1 to 24
        // are open.
        knockabout::settings::store().setInt(keys::level, best);
        return relaunch();
    }
    /// A new world on what the store holds on disk, as the next launch of the game sees it.
    MenuManager& relaunch(bool fromDisk = false) {
        // The old world goes first, so the two launches never exist side by side.
        world.reset();
        // Reopening the file drops whatever was only in memory, so just the values the menu really
        // saved survive. Without it, values set straight on the store, as open() does, carry over.
        if (fromDisk) knockabout::settings::useFile(settingsFile);
        world = testing_support::gameWorld();
        world->loadScene("scene/menu");
        // Enough for the menu to start, yet short enough that the delayed update check is still
        // inactive, which the shipped-scene test relies on.
        world->runSteps(2);
        return *menu();
    }
    MenuManager* menu() { return world->find("Menu")->getComponent<MenuManager>(); }
    /// Found whether shown or not.
    eng::GameObject* at(const std::string& path) {
        // The first segment picks a root by name and the rest is searched below it:
        // "Canvas/Notice/Text" looks for "Notice/Text" under the root "Canvas". A path with no
        // slash, such as "Menu", gives the root itself.
        size_t slash = path.find('/');
        eng::GameObject* o = nullptr;
        for (eng::GameObject* root : world->roots())
            if (root->name == path.substr(0, slash))
                o = slash == std::string::npos ? root : root->find(path.substr(slash + 1));
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing path is
        // reported here by name.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Asks about the whole chain of parents, so an object on a hidden page counts as hidden even
    // if its own flag is on.
    bool visible(const std::string& path) { return at(path)->activeInHierarchy(); }
    eng::UiEventSystem& events() { return *world->findObjectOfType<eng::UiEventSystem>(); }
    /// A press and release at the centre of the object's rect, one frame each.
    void click(const std::string& path) {
        // Worked out once and used for both events, so the release lands where the press did even
        // if the press has changed the page.
        eng::Vec2 p = at(path)->getComponent<eng::UIRect>()->screenRect().center();
        events().pointerDown(0, p);
        world->runSteps(1);
        events().pointerUp(0, p);
        world->runSteps(1);
    }
    void pressEscape() {
        // Down and up each get a step of their own, so the key is seen as pressed in one frame and
        // is up again before the next press.
        world->input().keyEvent(eng::key::Escape, true);
        world->runSteps(1);
        world->input().keyEvent(eng::key::Escape, false);
        world->runSteps(1);
    }
    /// Grabs the object at its centre and drags it to a screen point.
    void drag(const std::string& path, eng::Vec2 to) {
        eng::Vec2 from = at(path)->getComponent<eng::UIRect>()->screenRect().center();
        events().pointerDown(0, from);
        // Two moves of half the distance each, so the deltas add up to the full path: from (100,
        // 100) to (300, 200) the pointer passes (200, 150) and each delta is (100, 50).
        events().pointerMove(0, (from + to) * 0.5f, (to - from) * 0.5f);
        events().pointerMove(0, to, (to - from) * 0.5f);
        events().pointerUp(0, to);
        world->runSteps(1);
    }
    eng::Color colourOf(const std::string& path) { return at(path)->getComponent<eng::UIImage>()->color; }
    // `s` is the section number as shown to the player, counted from 1. Expected colours come from
    // the same assets the game loads, so a change of palette does not break the tests.
    eng::Color sectionColour(int s) {
        return world->assets().load<knockabout::ColorEnv>("colorenv/" + std::to_string(s))->colors[1];
    }
};

::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    // Positions that went through screen and anchor arithmetic pick up rounding, so each axis may
    // be off by just under a thousandth.
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// `k` is the place on the page, 1 to 10, and not a level index; the same ten buttons serve each
// section.
std::string levelButton(int k) { return "Canvas/LevelPannel/Level" + std::to_string(k); }

TEST_F(Menu, TheLevelPageColoursExactlyTheLevelsReachedInEachSection) {
    struct Case {
        int best, section, maxSection, coloured;
        bool previous, next;
    };
    // A section holds ten levels, so best 23 gives 23 / 10 + 1 = 3 sections, and section 3 colours
    // 23 - 20 + 1 = 4 buttons. Best 95 would give section 10 but stops at 9, and a negative best
    // counts as 0.
    for (Case c :
         {Case{0, 1, 1, 1, false, false}, Case{23, 1, 3, 10, false, true}, Case{23, 2, 3, 10, true, true},
          Case{23, 3, 3, 4, true, false}, Case{95, 9, 9, 10, true, false}, Case{-4, 1, 1, 1, false, false}}) {
        SCOPED_TRACE("best " + std::to_string(c.best) + ", section " + std::to_string(c.section));
        MenuManager& m = open(c.best);
        click("Canvas/StoryButton");
        // The page opens on section 1, so section 3 takes two presses and section 1 takes none.
        for (int s = 1; s < c.section; ++s) click("Canvas/LevelPannel/Next");
        EXPECT_EQ(m.Maxsection, c.maxSection);
        EXPECT_EQ(m.section, c.section);
        EXPECT_EQ(m.SectionNum->text, std::to_string(c.section));
        EXPECT_EQ(m.SectionNum->color, sectionColour(c.section));
        EXPECT_EQ(visible("Canvas/LevelPannel/Previous"), c.previous);
        EXPECT_EQ(visible("Canvas/LevelPannel/Next"), c.next);
        // The button and its number label are coloured separately, so both are checked against the
        // same expected colour.
        for (int k = 1; k <= 10; ++k) {
            eng::Color want = k <= c.coloured ? sectionColour(c.section) : MenuManager::greyed;
            EXPECT_EQ(colourOf(levelButton(k)), want) << "button " << k;
            EXPECT_EQ(at(levelButton(k) + "/Num")->getComponent<eng::UILabel>()->color, want)
                << "label " << k;
        }
    }
}

TEST_F(Menu, AGreyedOrUnknownButtonStaysInTheMenu) {
    open(0);
    click("Canvas/StoryButton");
    // With best 0 only index 0, button 1, is open, which makes button 2 the first locked one.
    click(levelButton(2));
    // A level starts some frames after its press, so looking at the scene name at once could miss
    // a change.
    world->runSeconds(0.2f);
    EXPECT_EQ(world->sceneName(), "scene/menu");
    EXPECT_EQ(GameInstance::instance(*world)->Level, 0);

    // Bindings outside 1 to 10 would name levels that do not exist, even with every level open.
    MenuManager& all = open(95);
    // Eight steps lead from section 1 to section 9, the last one.
    for (int s = 1; s < 9; ++s) all.ChangeSection(1);
    // Called directly, since no button on the page carries these numbers. The lock alone would let
    // them through: in section 9 button 0 works out as index 79, button 11 as 90 and button -3 as
    // 76, all below 95.
    for (int button : {0, 11, -3}) all.ChoseLevel(button);
    // In section 1 button 0 works out as index -1, the one case here below the first level.
    all.section = 1;
    all.ChoseLevel(0);
    world->runSeconds(0.2f);
    EXPECT_EQ(world->sceneName(), "scene/menu");
}

TEST_F(Menu, TapsThatChangeNothingElseOnScreenAnswerWithANoticeThatGoesAway) {
    struct Case {
        const char* what;
        std::function<void(MenuManager&)> tap;
        const char* text;
    };
    const Case cases[] = {
        {"a locked level",
         [&](MenuManager&) {
             click("Canvas/StoryButton");
             click(levelButton(4));
         },
         "Level 4 is locked: levels 1 to 3 are open"},
        {"the layout saved",
         [&](MenuManager&) {
             click("Canvas/OptionButton");
             click("Canvas/Control/Layout");
             click("Canvas/ButtonPannel/Save");
         },
         "Layout saved"},
        {"a chat link no browser opens",
         [&](MenuManager& m) {
             m.chatLink = "mailto:nobody";  // refused like a desktop without a browser opener
             click("Canvas/ChatLink");
         },
         "No web browser could open the chat link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh launch, so no notice or open page is left from the case before.
        // Best index 2 opens three levels, which the notice counts from 1.
        MenuManager& m = open(2);
        EXPECT_FALSE(visible("Canvas/Notice"));
        c.tap(m);
        ASSERT_TRUE(visible("Canvas/Notice"));
        EXPECT_EQ(at("Canvas/Notice/Text")->getComponent<eng::UILabel>()->text, c.text);
        // The label's text could be right while nothing reaches the screen, so the frame is drawn
        // and its pixels are counted.
        eng::Image shot = render_support::drawToImage(*world, 1280, 720);
        eng::UiBox b = at("Canvas/Notice")->getComponent<eng::UIRect>()->screenRect();
        int light = 0;
        for (int y = int(b.min.y); y < int(b.max().y); ++y)
            for (int x = int(b.min.x); x < int(b.max().x); ++x) {
                // Rects count y from the bottom and image rows from the top, so y = 0 reads row
                // 719 of 720.
                auto p = shot.at(x, shot.height - 1 - y);
                // Only pixels bright in all three channels count, which picks out the light text
                // from a darker panel.
                light += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        EXPECT_GT(light, 100) << "the text is drawn";
        world->runSeconds(3);
        EXPECT_FALSE(visible("Canvas/Notice")) << "gone after a moment";
    }
}

TEST_F(Menu, ButtonSevenOfSectionTwoPlaysLevelIndexSixteen) {
    open(23);
    click("Canvas/StoryButton");
    click("Canvas/LevelPannel/Next");
    click(levelButton(7));
    world->runSeconds(0.3f);
    ASSERT_EQ(world->sceneName(), "scene/game");
    // Section 2 starts at index 10 and button 7 is the seventh from there: 10 + 7 - 1 = 16.
    EXPECT_EQ(GameInstance::instance(*world)->Level, 16);
    EXPECT_EQ(GameInstance::levelData(*world), 16);
}

TEST_F(Menu, TurningSoundOffClicksFirstThenSilencesAndStoresIt) {
    auto owned = std::make_unique<eng::NullAudioDevice>();
    // Taken before the pointer is moved away. The audio system owns the device from then on, and
    // the reference stays good until TearDown replaces it.
    eng::NullAudioDevice& dev = *owned;
    eng::audio::setDevice(std::move(owned));
    // Opened after the device is in place, so everything the menu plays is recorded.
    MenuManager& m = open();
    uint64_t light = world->assets().load<eng::AudioClip>("sound/click_light")->id();
    auto lightClicks = [&] {
        return std::count_if(dev.plays.begin(), dev.plays.end(), [&](auto& p) { return p.clip == light; });
    };
    click("Canvas/OptionButton");
    ASSERT_TRUE(visible("Canvas/SoundOn"));
    EXPECT_FALSE(visible("Canvas/SoundOff"));
    // Opening the options page may already have clicked, so later counts are compared with this
    // one and not with zero.
    auto before = lightClicks();
    click("Canvas/SoundOn");
    EXPECT_EQ(lightClicks(), before + 1) << "the click sounds under the old setting";
    EXPECT_FLOAT_EQ(dev.plays.back().volume, MenuManager::lightVolume * m.source->volume());
    EXPECT_EQ(m.source->priority, eng::AudioSource::kEffectsOff);
    EXPECT_EQ(GameInstance::instance(*world)->SoundEffect, 0);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(onDisk().getInt(keys::soundEffects, -1), 0);
    EXPECT_TRUE(visible("Canvas/SoundOff"));
    EXPECT_FALSE(visible("Canvas/SoundOn"));

    click("Canvas/SoundOff");
    EXPECT_EQ(lightClicks(), before + 1) << "effects were off when it was pressed";
    EXPECT_EQ(m.source->priority, eng::AudioSource::kEffectsOn);
    EXPECT_EQ(onDisk().getInt(keys::soundEffects, -1), 1);

    // Off on the next launch too, and the music with it.
    click("Canvas/SoundOn");
    click("Canvas/MusicOn");
    EXPECT_FALSE(m.source->isPlaying());
    EXPECT_EQ(onDisk().getInt(keys::music, -1), 0);
    // `m` died with the old world, so the checks go on with `next`. The recording device is not
    // part of the world and stays in use.
    MenuManager& next = relaunch(true);
    EXPECT_EQ(next.source->priority, eng::AudioSource::kEffectsOff);
    EXPECT_FALSE(next.source->isPlaying());
    click("Canvas/OptionButton");
    EXPECT_TRUE(visible("Canvas/SoundOff"));
    EXPECT_TRUE(visible("Canvas/MusicOff"));
    click("Canvas/MusicOff");
    EXPECT_TRUE(next.source->isPlaying());
}

TEST_F(Menu, DifficultyTogglesAndIsStoredAtEachPress) {
    MenuManager& m = open();
    click("Canvas/OptionButton");
    const std::string row = "Canvas/Control/Difficulty";
    EXPECT_EQ(m.difficultyLevelTxt->text, "NORMAL");
    click(row);
    EXPECT_EQ(GameInstance::instance(*world)->difficultyLevel, 1);
    EXPECT_EQ(onDisk().getInt(keys::difficulty, -1), 1);
    EXPECT_EQ(m.difficultyLevelTxt->text, "HARD");
    EXPECT_EQ(m.difficultyLevelTxt->color, (eng::Color{0.98f, 0.527f, 0.098f, 1}));
    click(row);
    EXPECT_EQ(onDisk().getInt(keys::difficulty, -1), 0);
    EXPECT_EQ(m.difficultyLevelTxt->color, (eng::Color{0.098f, 0.827f, 0.98f, 1}));

    // Only 0 and 1 have a label. The 5 stays in the in-memory store, where the next launch finds
    // it.
    knockabout::settings::store().setInt(keys::difficulty, 5);
    MenuManager& odd = open();
    EXPECT_EQ(odd.difficultyLevelTxt->text, "NORMAL") << "an unknown level leaves the label as authored";
    click("Canvas/OptionButton");
    click(row);
    // A press on the unknown level goes to 0 and not on to 6, so one press brings the stored value
    // back into range.
    EXPECT_EQ(GameInstance::instance(*world)->difficultyLevel, 0);
    EXPECT_EQ(onDisk().getInt(keys::difficulty, -1), 0);
}

TEST_F(Menu, EveryWayBackRestoresTheWholeTitlePage) {
    open(30);
    // Checks both what must be shown and what must be hidden, and names the first object that is
    // wrong. A page left open behind the title would fail it as well.
    auto titleShown = [&] {
        for (const char* p : {"Canvas/Title", "Canvas/StoryButton", "Canvas/ArcadeButton",
                              "Canvas/OptionButton", "Canvas/ChatLink", "Canvas/NoAds"})
            if (!visible(p)) return testing::AssertionFailure() << p << " is hidden";
        for (const char* p : {"Canvas/LevelPannel", "Canvas/Home", "Canvas/ArcadePage", "Canvas/ButtonPannel",
                              "Canvas/Control", "Canvas/Exit"})
            if (visible(p)) return testing::AssertionFailure() << p << " is shown";
        return testing::AssertionSuccess();
    };
    // Run once on the untouched launch, so that later failures are known to come from the way
    // back.
    EXPECT_TRUE(titleShown());

    click("Canvas/StoryButton");
    EXPECT_TRUE(visible("Canvas/LevelPannel"));
    EXPECT_FALSE(visible("Canvas/Title"));
    EXPECT_FALSE(visible("Canvas/ChatLink"));
    click("Canvas/Home");
    EXPECT_TRUE(titleShown()) << "after the level page";

    click("Canvas/ArcadeButton");
    EXPECT_TRUE(visible("Canvas/ArcadePage"));
    pressEscape();
    EXPECT_TRUE(titleShown()) << "after the arcade page";

    click("Canvas/OptionButton");
    EXPECT_TRUE(visible("Canvas/Exit"));
    EXPECT_FALSE(visible("Canvas/NoAds"));
    click("Canvas/Control/Layout");
    EXPECT_TRUE(visible("Canvas/ButtonPannel"));
    for (const char* p :
         {"Canvas/Title", "Canvas/StoryButton", "Canvas/OptionButton", "Canvas/ChatLink", "Canvas/Control"})
        EXPECT_FALSE(visible(p)) << p;
    // Back leads straight to the title page and not to the options page the editor was opened
    // from.
    click("Canvas/ButtonPannel/Back");
    EXPECT_TRUE(titleShown()) << "after the layout editor";

    // The editor opened from the level page comes back to the title page too; Escape closes each page.
    click("Canvas/StoryButton");
    click("Canvas/OptionButton");
    click("Canvas/Control/Layout");
    pressEscape();
    EXPECT_TRUE(titleShown()) << "after the editor over the level page";
    click("Canvas/OptionButton");
    pressEscape();
    EXPECT_TRUE(titleShown()) << "after Escape on the options page";
}

TEST_F(Menu, TheLayoutEditorsPlacesSurviveARestartAndLandWhereTheGameDrawsTheControls) {
    open();
    click("Canvas/OptionButton");
    click("Canvas/Control/Layout");
    const std::string handles = "Canvas/ButtonPannel/Controls/";
    struct Handle {
        const char* name;
        eng::Vec2 stored;
    };
    // Compared exactly: stored positions are the anchored positions of the handles, with no
    // conversion between them.
    for (Handle h : {Handle{"MainButton", defaults::buttonMain}, Handle{"Button1", defaults::button1},
                     Handle{"Button2", defaults::button2}, Handle{"MoveStick", defaults::joystick}})
        EXPECT_EQ(at(handles + h.name)->getComponent<eng::UIRect>()->anchoredPosition, h.stored) << h.name;
    drag(handles + "MainButton", {900, 300});
    // drag() takes hold of the centre, so the centre must end up under the finger.
    EXPECT_TRUE(
        near(at(handles + "MainButton")->getComponent<eng::UIRect>()->screenRect().center(), {900, 300}));
    drag(handles + "MoveStick", {260, 330});
    // The finger holds the stick itself, not the corner of its area.
    EXPECT_TRUE(near(at(handles + "MoveStick/LeftStick")->getComponent<eng::UIRect>()->screenRect().center(),
                     {260, 330}));
    // Copied out before the relaunch, which destroys the handles.
    eng::Vec2 mainAt = at(handles + "MainButton")->getComponent<eng::UIRect>()->anchoredPosition;
    eng::Vec2 stickAt = at(handles + "MoveStick")->getComponent<eng::UIRect>()->anchoredPosition;
    eng::UiBox mainBox = at(handles + "MainButton")->getComponent<eng::UIRect>()->screenRect();
    click("Canvas/ButtonPannel/Save");

    relaunch(true);
    EXPECT_EQ(GameInstance::instance(*world)->ButtonMain, mainAt);
    EXPECT_EQ(GameInstance::instance(*world)->JoystickPos, stickAt);
    // This handle was never dragged, so saving the others must leave it at its default.
    EXPECT_EQ(GameInstance::instance(*world)->Button1, defaults::button1);

    // The level's own button is drawn where the editor showed it.
    at("Menu")->getComponent<MenuManager>()->ChoseLevel(1);
    world->runSeconds(0.3f);
    ASSERT_EQ(world->sceneName(), "scene/game");
    // Corner and size are both compared, since a button of another size could still share the
    // centre.
    eng::UiBox inGame = world->find("Canvas/Controls/MainButton")->getComponent<eng::UIRect>()->screenRect();
    EXPECT_TRUE(near(inGame.min, mainBox.min));
    EXPECT_TRUE(near(inGame.size, mainBox.size));
}

TEST_F(Menu, DefaultPutsBackAndStoresTheEightDefaults) {
    open();
    click("Canvas/OptionButton");
    click("Canvas/Control/Layout");
    drag("Canvas/ButtonPannel/Controls/Button2", {700, 400});
    click("Canvas/ButtonPannel/Save");
    // Makes sure the disk really holds a moved position; otherwise the checks below would pass
    // even if Default stored nothing.
    ASSERT_NE(onDisk().getFloat(keys::button2X, 0), defaults::button2.x);
    click("Canvas/ButtonPannel/Default");
    EXPECT_EQ(at("Canvas/ButtonPannel/Controls/Button2")->getComponent<eng::UIRect>()->anchoredPosition,
              defaults::button2);
    // Read with no further press on Save, so Default has to write the values itself. The fallback
    // of -999 below exposes a key that is missing.
    eng::KeyValueStore disk = onDisk();
    struct Key {
        const char* key;
        float want;
    };
    for (Key k :
         {Key{keys::joystickX, defaults::joystick.x}, Key{keys::joystickY, defaults::joystick.y},
          Key{keys::buttonMainX, defaults::buttonMain.x}, Key{keys::buttonMainY, defaults::buttonMain.y},
          Key{keys::button1X, defaults::button1.x}, Key{keys::button1Y, defaults::button1.y},
          Key{keys::button2X, defaults::button2.x}, Key{keys::button2Y, defaults::button2.y}})
        EXPECT_EQ(disk.getFloat(k.key, -999), k.want) << k.key;
}

TEST_F(Menu, TheShippedSceneSetsEverythingTheMenuReadsAndStartsTheUpdateCheck) {
    MenuManager& m = open();
    // A braced list of pointers compiles only if they share one type, so fields of other types are
    // checked separately below.
    for (auto* r :
         {&m.checkUpdateAndroid, &m.Title, &m.StoryButton, &m.ArcadeButton, &m.LevelPannel, &m.OptionButton,
          &m.Home, &m.Control, &m.GdprButon, &m.Exit, &m.ButtonPannel, &m.NoAds, &m.discord})
        EXPECT_TRUE(*r) << "a scene object of MenuManager is not set";
    for (auto* list : {&m.Music, &m.Son, &m.SectionFleche, &m.ArcadeMenu})
        for (auto& r : *list) EXPECT_TRUE(r);
    for (auto& r : m.ButtonsPos) EXPECT_TRUE(r);
    for (auto& r : m.ButtonsLevels) EXPECT_TRUE(r);
    for (auto& r : m.LevelsNum) EXPECT_TRUE(r);
    for (auto& a : m.colorsEnviron) EXPECT_TRUE(a);
    for (auto& a : m.Buttons) EXPECT_TRUE(a);
    EXPECT_TRUE(m.Section && m.SectionNum && m.difficultyLevelTxt && m.source && m.GI);
    // The menu must hold this world's own game instance, since the other tests read its changes
    // there.
    EXPECT_EQ(m.GI.get(), GameInstance::instance(*world));
    EXPECT_TRUE(m.enabled()) << "the scene's lists have the lengths the menu indexes";
    EXPECT_EQ(m.adressableSceneGame, "scene/game");
    EXPECT_TRUE(m.source->isPlaying());

    EXPECT_FALSE(m.checkUpdateAndroid->activeSelf());
    ASSERT_TRUE(m.checkUpdateAndroid->getComponent<knockabout::CheckUpdate>()) << "the update check itself";
    // The check was still inactive after the two steps of open() and must be on 0.06 seconds
    // later, so it is started with a short delay.
    world->runSeconds(0.06f);
    EXPECT_TRUE(m.checkUpdateAndroid->activeSelf());
}

TEST_F(Menu, ASceneWithoutTenLevelButtonsIsRefusedWithTheFieldNamed) {
    // A copy, registered below under another name, so the shipped scene stays as it is.
    eng::Json scene = world->assets().json("scene/menu");
    // Erasing index 9 removes the tenth entry and leaves nine, one short of what the menu indexes.
    for (auto& o : scene["objects"])
        if (o["name"] == "Menu")
            for (auto& c : o["components"])
                if (c["type"] == "MenuManager") c["ButtonsLevels"].erase(9);
    world->assets().add("scene/menu-short", scene);
    // Capturing starts before the load, so the message is caught whether it comes while loading or
    // in the first steps.
    testing::internal::CaptureStderr();
    world->loadScene("scene/menu-short");
    // Well past the moment when a working menu has started its update check, so finding it
    // inactive below shows that the refused menu did nothing.
    EXPECT_NO_THROW(world->runSeconds(0.2f));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ButtonsLevels has 9 entries, expected 10"), std::string::npos) << err;
    EXPECT_FALSE(menu()->enabled());
    EXPECT_FALSE(menu()->checkUpdateAndroid->activeSelf());
}

TEST_F(Menu, TheTitleAndLevelPagesDraw) {
    // The title page as the executable draws it.
    std::string file = (dir / "menu.png").string();
    // Dummy video and audio with software rendering let the executable run without a screen or
    // sound card. The single quotes keep paths with spaces in one piece for the shell.
    std::string cmd = "KNOCKABOUT_DATA='" + dir.string() +
                      "' SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '" +
                      KNOCKABOUT_BIN + "' --scene scene/menu --seconds 0.5 --screenshot '" + file + "'";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status and not the exit code. A run ended by a signal becomes -1,
    // which fails below and is not mistaken for the skip code 3.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3) GTEST_SKIP() << "SDL video cannot start on this machine";
    ASSERT_EQ(code, 0);
    eng::Image title = eng::readPng(file);
    // Rects from the world in this process are used as pixel positions in this picture, so its
    // size has to match.
    ASSERT_EQ(title.width, 1280);
    using render_support::colorOf;
    // Hides the position check of the same name inside this test. The tolerance of 0.02 is about 5
    // steps of 255 per channel, and alpha is ignored.
    auto near = [](eng::Color a, eng::Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // Image rows run from the top; rects from the bottom.
    auto pixel = [](const eng::Image& img, eng::Vec2 p) {
        return colorOf(img.at(int(p.x), img.height - 1 - int(p.y)));
    };

    open(23);
    auto faceOf = [&](const std::string& path) {
        eng::GameObject* face = at(path + "/Face");
        return std::pair{face->getComponent<eng::UIRect>()->screenRect(),
                         face->getComponent<eng::UIImage>()->color};
    };
    auto [storyBox, storyColour] = faceOf("Canvas/StoryButton");
    // A few pixels in from the corner, where the plain face shows without its edge or its label.
    EXPECT_TRUE(near(pixel(title, storyBox.min + eng::Vec2{8, 8}), storyColour));
    auto [chatBox, chatColour] = faceOf("Canvas/ChatLink");
    EXPECT_TRUE(near(pixel(title, chatBox.min + eng::Vec2{4, 4}), chatColour));

    // The level page of section 3 with levels 20 to 23 open, drawn here.
    click("Canvas/StoryButton");
    click("Canvas/LevelPannel/Next");
    click("Canvas/LevelPannel/Next");
    // Drawn before the optional pictures, which leave the level page.
    eng::Image levels = render_support::drawToImage(*world, 1280, 720);
    eng::writePng((dir / "levels.png").string(), levels);
    // KNOCKABOUT_KEEP_SHOTS=folder keeps the pictures, the options page and the editor with them.
    if (const char* keep = std::getenv("KNOCKABOUT_KEEP_SHOTS")) {
        eng::writePng(std::string(keep) + "/menu_title.png", title);
        eng::writePng(std::string(keep) + "/menu_levels.png", levels);
        click("Canvas/OptionButton");
        eng::writePng(std::string(keep) + "/menu_options.png",
                      render_support::drawToImage(*world, 1280, 720));
        click("Canvas/Control/Layout");
        eng::writePng(std::string(keep) + "/menu_layout.png", render_support::drawToImage(*world, 1280, 720));
        click("Canvas/ButtonPannel/Back");
    }
    // The first and last open buttons, then the first and last locked ones: with best 23, section
    // 3 has 23 - 20 + 1 = 4 open.
    for (int k : {1, 4, 5, 10}) {
        // Works even if the block above has gone back to the title page, since at() also finds
        // hidden objects.
        eng::UiBox frame = at(levelButton(k))->getComponent<eng::UIRect>()->screenRect();
        // Two pixels in from the left edge at half height, which hits the frame and misses the
        // number in the middle.
        eng::Color drawn = pixel(levels, frame.min + eng::Vec2{2, frame.size.y / 2});
        if (k <= 4)
            EXPECT_TRUE(near(drawn, sectionColour(3)))
                << "button " << k << ": " << render_support::hex(drawn);
        else  // grey at 40% over the backdrop: darker than the section colour and not it
            EXPECT_FALSE(near(drawn, sectionColour(3))) << "button " << k;
    }
}

}  // namespace
