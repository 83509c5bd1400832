#include "game/shell/menu_manager.h"

#include <algorithm>
#include <initializer_list>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/body_helpers.h"
#include "game/levels/color_schemes.h"
#include "game/shell/notice.h"
#include "game/view/audio_switch.h"

namespace knockabout {
namespace {

void show(std::initializer_list<const eng::Ref<eng::GameObject>*> objects, bool on) {
    for (auto* o : objects) knockabout::show(*o, on);
}

bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

constexpr eng::Color easyColour{0.098f, 0.827f, 0.98f, 1};
constexpr eng::Color hardColour{0.98f, 0.527f, 0.098f, 1};

}  // namespace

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
        setEnabled(false);
        return;
    }
    Page = 0;
    init();
    invoke("checks", 0.05f);
    eng::log::info("menu ready (scene ", world().sceneName(), ")");
}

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
    GI = GameInstance::instance ? GameInstance::instance : world().findObjectOfType<GameInstance>();
    // The stored best level; a hand-edited value outside the levels that exist is brought into them.
    MaxLevel = std::clamp(settings::store().getInt(keys::level, defaults::level), 0, defaults::lastLevel);
    Maxsection = std::clamp(MaxLevel / GameInstance::bossModulo + 1, 1, sectionCount);
    section = 1;
    if (source) {
        source->play();
        if (!GI || GI->Music != 1) source->stop();
        if (GI && GI->SoundEffect == 0) source->priority = eng::AudioSource::kEffectsOff;
    }
    showDiffLeve();
}

void MenuManager::showDiffLeve() {
    if (!difficultyLevelTxt || !GI || difficultyTexts.size() < 2) return;
    if (GI->difficultyLevel == 0) {
        difficultyLevelTxt->text = difficultyTexts[0];
        difficultyLevelTxt->color = easyColour;
    } else if (GI->difficultyLevel == 1) {
        difficultyLevelTxt->text = difficultyTexts[1];
        difficultyLevelTxt->color = hardColour;
    }
}

void MenuManager::changeDifficultyLevel() {
    GameInstance* gi = GameInstance::instance;
    if (!gi) return;
    gi->difficultyLevel = gi->difficultyLevel == 0 ? 1 : 0;
    store(keys::difficulty, gi->difficultyLevel);
    showDiffLeve();
}

void MenuManager::StoryMode() {
    confirmClick();
    show({&Title, &StoryButton, &ArcadeButton}, false);
    show({&LevelPannel, &Home}, true);
    colourLevelPage();
    ChangeSection(0);
    showOptions(false);
    show(discord, false);
}

void MenuManager::ArcadeModes() {
    confirmClick();
    show({&Title, &StoryButton, &ArcadeButton}, false);
    showAll(ArcadeMenu, true);
    show(Home, true);
    ChangeSection(0);
    showOptions(false);
}

void MenuManager::HomeButton() {
    lightClick();
    // The whole title page comes back, the arcade button and the chat link too.
    show({&Title, &StoryButton, &ArcadeButton, &OptionButton, &discord}, true);
    show({&LevelPannel, &Home}, false);
    showAll(ArcadeMenu, false);
    Page = 0;
}

void MenuManager::ChangeSection(int step) {
    lightClick();
    section = std::clamp(section + step, 1, Maxsection);
    show(SectionFleche[0], section > 1);
    show(SectionFleche[1], section < Maxsection);
    if (SectionNum) SectionNum->text = std::to_string(section);
    colourLevelPage();
}

void MenuManager::colourLevelPage() {
    const eng::Color c = colorsEnviron[size_t(section - 1)]->colors[1];
    if (SectionNum) SectionNum->color = c;
    for (int k = 0; k < levelsPerPage; ++k) {
        bool locked = levelIndex(k + 1, section) > MaxLevel;
        if (locked) eng::log::info("level button ", k, " locked");
        eng::Color col = locked ? greyed : c;
        if (ButtonsLevels[size_t(k)]) ButtonsLevels[size_t(k)]->color = col;
        if (LevelsNum[size_t(k)]) LevelsNum[size_t(k)]->color = col;
    }
}

void MenuManager::ChoseLevel(int button) {
    int index = levelIndex(button, section);
    // A binding outside 1 to 10 would name a level that does not exist.
    if (button < 1 || button > levelsPerPage || index < 0 || index > defaults::lastLevel ||
        index > MaxLevel) {
        eng::log::info("level ", index, " is not open (best level reached ", MaxLevel, ")");
        if (notice) notice->show(eng::cat("Level ", index + 1, " is locked: levels 1 to ", MaxLevel + 1, " are open"));
        return;
    }
    if (loading_) return;
    if (GI) GI->Level = index;
    loading_ = true;
    world().loadSceneAsync(adressableSceneGame);
}

bool MenuManager::optionsOpen() const { return shown(Control); }

void MenuManager::Parameter() {
    lightClick();
    eng::log::info(optionsOpen() ? "options closed" : "options opened");
    if (optionsOpen()) {
        showOptions(false);
        return;
    }
    bool sound = GI && GI->SoundEffect == 1, music = GI && GI->Music == 1;
    showSwitch(Son, sound);
    showSwitch(Music, music);
    show({&Control, &GdprButon, &Exit}, true);
    show(NoAds, false);
}

void MenuManager::showOptions(bool on) {
    showAll(Son, on);
    showAll(Music, on);
    show({&Control, &GdprButon, &Exit}, on);
    show(NoAds, !on);
}

AudioSwitch MenuManager::audioSwitch() {
    return {GI.get(), source.get(), [this] { lightClick(); }, AudioSwitch::Click::before, true};
}

void MenuManager::SoundChange(int value) { audioSwitch().sound(value, Son); }

void MenuManager::MusicChange(int value) { audioSwitch().music(value, Music); }

void MenuManager::ControlButton() {
    lightClick();
    show(ButtonPannel, true);
    showAll(Son, false);
    showAll(Music, false);
    show({&Control, &GdprButon, &Exit, &StoryButton, &Title, &LevelPannel, &Home, &OptionButton,
          &ArcadeButton, &discord},
         false);
    showAll(ArcadeMenu, false);
    setButtonPos();
}

void MenuManager::setButtonPos() {
    if (!GI) return;
    const eng::Vec2 layout[] = {GI->ButtonMain, GI->Button1, GI->Button2, GI->JoystickPos};
    for (size_t i = 0; i < std::size(layout); ++i) ButtonsPos[i]->anchoredPosition = layout[i];
}

void MenuManager::GetButtonPos() {
    if (!GI) return;
    GI->ButtonMain = ButtonsPos[0]->anchoredPosition;
    GI->Button1 = ButtonsPos[1]->anchoredPosition;
    GI->Button2 = ButtonsPos[2]->anchoredPosition;
    GI->JoystickPos = ButtonsPos[3]->anchoredPosition;
}

void MenuManager::DragButton(eng::UIRect& rect, eng::Vec2 pointer) {
    // The handles keep the game's anchors and pivots (their positions mean the same there), so the
    // pivot is put where the rect's centre must go.
    eng::UiBox box = rect.screenRect();
    eng::Vec2 pivotOffset = rect.screenPosition() - box.center();
    rect.setScreenPosition(pointer + pivotOffset);
    if (rect.anchorMin.x <= 0.4f) rect.anchoredPosition = rect.anchoredPosition + testNum;
}

void MenuManager::SaveButtons() {
    confirmClick();
    GetButtonPos();
    if (!GI) return;
    GI->SaveControl();
    settings::store().flushInBackground();
    if (notice) notice->show("Layout saved");
}

void MenuManager::Default() {
    confirmClick();
    if (!GI) return;
    GI->DefaultControl();
    setButtonPos();
    GI->SaveControl();
    settings::store().flushInBackground();
    if (notice) notice->show("Default layout saved");
}

void MenuManager::RemoveControlButton() {
    confirmClick();
    show(OptionButton, true);
    show(ButtonPannel, false);
    // Back to the whole title page, chat link and arcade button included.
    if (Page == 0) show({&Title, &StoryButton, &ArcadeButton, &discord}, true);
    showOptions(false);
    showAll(ArcadeMenu, false);
}

void MenuManager::setDiscord() {
    if (eng::app::openLink(chatLink)) return;
    eng::log::warn("could not open the chat link '", chatLink, "'");
    if (notice) notice->show("No web browser could open the chat link");
}

void MenuManager::ExitGame() { eng::app::requestQuit(); }

void MenuManager::checks() { show(checkUpdateAndroid, true); }

void MenuManager::confirmClick() {
    if (source && Buttons[0]) source->playEffect(*Buttons[0], confirmVolume);
}

void MenuManager::lightClick() {
    if (source && Buttons[1]) source->playEffect(*Buttons[1], lightVolume);
}

void MenuManager::store(const char* key, int value) {
    auto& s = settings::store();
    s.setInt(key, value);
    s.flushInBackground();
}

void LayoutHandle::describe(eng::Describe<LayoutHandle>& d) { d.field("menu", &LayoutHandle::menu); }

void LayoutHandle::onDrag(const eng::PointerEvent& e) {
    auto* rect = getComponent<eng::UIRect>();
    if (menu && rect) menu->DragButton(*rect, e.position);
}

}  // namespace knockabout
