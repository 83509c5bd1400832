/*
 * Sets up the main menu, handles its Escape key and plays its click sounds. start() first checks
 * the lists the scene must fill, then init() reads the stored progress and sound settings, and a
 * short delay later checks() switches on the update check. GI, MaxLevel and section, set here, are
 * what the level and layout pages work from. GI can be null, so its users test it.
 */
#include "game/shell/menu_manager.h"

#include <algorithm>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/body_helpers.h"
#include "game/shell/notice.h"
#include "game/view/color_schemes.h"

namespace knockabout {

// The strings are the names by which scene data and button bindings reach these members, spelling
// included, so renaming one cuts off whatever uses it. "checks" is also called by name, from
// start().
void MenuManager::describe(eng::Describe<MenuManager>& d) {
    d.field("checkUpdateAndroid", &MenuManager::checkUpdateAndroid)
        .field("checkUpdateIOS", &MenuManager::checkUpdateIOS)
        .field("Page", &MenuManager::Page)
        .field("Title", &MenuManager::Title)
        .field("StoryButton", &MenuManager::StoryButton)
        .field("ArcadeButton", &MenuManager::ArcadeButton)
        .field("LevelPannel", &MenuManager::LevelPannel)
        .field("OptionButton", &MenuManager::OptionButton)
        .field("Home", &MenuManager::Home)
        .field("Music", &MenuManager::Music)
        .field("Son", &MenuManager::Son)
        .field("Control", &MenuManager::Control)
        .field("GdprButon", &MenuManager::GdprButon)
        .field("Exit", &MenuManager::Exit)
        .field("GI", &MenuManager::GI)
        .field("ButtonPannel", &MenuManager::ButtonPannel)
        .field("ButtonsPos", &MenuManager::ButtonsPos)
        .field("colorsEnviron", &MenuManager::colorsEnviron)
        .field("ButtonsLevels", &MenuManager::ButtonsLevels)
        .field("LevelsNum", &MenuManager::LevelsNum)
        .field("Section", &MenuManager::Section)
        .field("SectionNum", &MenuManager::SectionNum)
        .field("difficultyLevelTxt", &MenuManager::difficultyLevelTxt)
        .field("MaxLevel", &MenuManager::MaxLevel)
        .field("Maxsection", &MenuManager::Maxsection)
        .field("section", &MenuManager::section)
        .field("SectionFleche", &MenuManager::SectionFleche)
        .field("testNum", &MenuManager::testNum)
        .field("NoAds", &MenuManager::NoAds)
        .field("source", &MenuManager::source)
        .field("Buttons", &MenuManager::Buttons)
        .field("ArcadeMenu", &MenuManager::ArcadeMenu)
        .field("discord", &MenuManager::discord)
        .field("notice", &MenuManager::notice)
        .field("chatLink", &MenuManager::chatLink)
        .field("difficultyTexts", &MenuManager::difficultyTexts)
        .field("adressableSceneGame", &MenuManager::adressableSceneGame)
        .method("init", &MenuManager::init)
        .method("showDiffLeve", &MenuManager::showDiffLeve)
        .method("changeDifficultyLevel", &MenuManager::changeDifficultyLevel)
        .method("StoryMode", &MenuManager::StoryMode)
        .method("ArcadeModes", &MenuManager::ArcadeModes)
        .method("HomeButton", &MenuManager::HomeButton)
        .method("ChangeSection", &MenuManager::ChangeSection)
        .method("ChoseLevel", &MenuManager::ChoseLevel)
        .method("Parameter", &MenuManager::Parameter)
        .method("SoundChange", &MenuManager::SoundChange)
        .method("MusicChange", &MenuManager::MusicChange)
        .method("ControlButton", &MenuManager::ControlButton)
        .method("setButtonPos", &MenuManager::setButtonPos)
        .method("GetButtonPos", &MenuManager::GetButtonPos)
        .method("SaveButtons", &MenuManager::SaveButtons)
        .method("Default", &MenuManager::Default)
        .method("RemoveControlButton", &MenuManager::RemoveControlButton)
        .method("setDiscord", &MenuManager::setDiscord)
        .method("ExitGame", &MenuManager::ExitGame)
        .method("checks", &MenuManager::checks);
}

// Returns the first problem found, or an empty string when the menu can run. Sizes are compared
// first, then the entries of the two lists whose elements are used without a null test. Unset
// entries in ButtonsLevels or LevelsNum are let through, as colourLevelPage skips them.
std::string MenuManager::badLists() const {
    auto count = [](const char* field, size_t have, size_t want) -> std::string {
        if (have == want) return {};
        return std::string(field) + " has " + std::to_string(have) + " entries, expected " +
               std::to_string(want);
    };
    for (std::string why :
         {count("Music", Music.size(), 2), count("Son", Son.size(), 2),
          count("ButtonsPos", ButtonsPos.size(), 4),
          count("colorsEnviron", colorsEnviron.size(), sectionCount),
          count("ButtonsLevels", ButtonsLevels.size(), levelsPerPage),
          count("LevelsNum", LevelsNum.size(), levelsPerPage),
          count("SectionFleche", SectionFleche.size(), 2), count("Buttons", Buttons.size(), 2),
          count("difficultyTexts", difficultyTexts.size(), 2)})
        if (!why.empty()) return why;
    for (size_t i = 0; i < colorsEnviron.size(); ++i)
        if (!colorsEnviron[i]) return "colorsEnviron " + std::to_string(i) + " is not set";
    for (size_t i = 0; i < ButtonsPos.size(); ++i)
        if (!ButtonsPos[i]) return "ButtonsPos " + std::to_string(i) + " is not set";
    return {};
}

void MenuManager::start() {
    // The lists are indexed by section, button and handle number: a scene that does not fill them
    // would read past their ends, so such a menu stops here with the field named.
    if (std::string why = badLists(); !why.empty()) {
        eng::log::error("MenuManager on '", gameObject().path(), "': ", why);
        // Leaves the menu without init(), so GI, MaxLevel and the sections are not set up from the
        // store.
        setEnabled(false);
        return;
    }
    // 0 is the title page; RemoveControlButton tests for it when it decides what to show again.
    Page = 0;
    init();
    invoke("checks", 0.05f);
    eng::log::info("menu ready (scene ", world().sceneName(), ")");
}

// Escape acts as the back button. The pages are tested from the innermost outwards and only the
// first match is left, so the layout page goes before the options, and those before the level or
// arcade page. On the title page nothing happens.
void MenuManager::update() {
    if (!world().input().keyDown(eng::key::Escape)) return;
    if (shown(ButtonPannel))
        RemoveControlButton();
    else if (optionsOpen())
        Parameter();
    else if (shown(LevelPannel) || std::any_of(ArcadeMenu.begin(), ArcadeMenu.end(), shown))
        HomeButton();
}

void MenuManager::init() {
    GI = GameInstance::instance(world());
    // The stored best level; a hand-edited value outside the levels that exist is brought into them.
    MaxLevel = std::clamp(settings::store().getInt(keys::level, defaults::level), 0, defaults::lastLevel);
    // With a bossModulo of 10, a MaxLevel of 23 opens 23 / 10 + 1 = 3 sections. The upper bound
    // matters: colorsEnviron has exactly sectionCount entries and is indexed by section - 1, so a
    // higher section would read past its end.
    Maxsection = std::clamp(MaxLevel / GameInstance::bossModulo(world()) + 1, 1, sectionCount);
    // The menu opens on the first section, however far the player has come.
    section = 1;
    if (source) {
        source->play();
        // The music goes on only when GI exists and its Music is 1; without a GI the menu is
        // silent.
        if (!GI || GI->Music != 1) source->stop();
        // The effects switch is kept in the source's priority, not in a flag of its own.
        // Campaign::checkSwitch reads the same mark on the level's music source.
        if (GI && GI->SoundEffect == 0) source->priority = eng::AudioSource::kEffectsOff;
    }
    showDiffLeve();
}

// Switches on the object for the update check; CheckUpdate::start then makes the request.
void MenuManager::checks() { show(checkUpdateAndroid, true); }

// Buttons holds the confirm sound at 0 and the light one at 1. badLists checks only that there are
// two entries, not that they are set, so each is tested before it is played.
void MenuManager::confirmClick() {
    if (source && Buttons[0]) source->playEffect(*Buttons[0], confirmVolume);
}

void MenuManager::lightClick() {
    if (source && Buttons[1]) source->playEffect(*Buttons[1], lightVolume);
}

}  // namespace knockabout
