/*
 * Opens and closes the options page, flips the sound, music and difficulty settings and handles
 * the exit button. The page keeps no flag of its own: whether Control is shown decides it, so a
 * tap on the options button reads that and does the opposite. Sound and music changes pass through
 * an AudioSwitch, while difficulty is changed and stored here.
 */
#include "game/shell/menu_manager.h"

#include "engine/core/log.h"
#include "engine/platform/app.h"
#include "engine/ui/graphics.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/body_helpers.h"
#include "game/view/audio_switch.h"

namespace knockabout {

namespace {
constexpr eng::Color easyColour{0.098f, 0.827f, 0.98f, 1};
constexpr eng::Color hardColour{0.98f, 0.527f, 0.098f, 1};
}  // namespace

bool MenuManager::optionsOpen() const { return shown(Control); }

void MenuManager::Parameter() {
    lightClick();
    eng::log::info(optionsOpen() ? "options closed" : "options opened");
    if (optionsOpen()) {
        showOptions(false);
        return;
    }
    // Only the value 1 counts as on; without a GameInstance both switches show as off.
    bool sound = GI && GI->SoundEffect == 1, music = GI && GI->Music == 1;
    // showOptions(true) would turn on both icons of each pair, so opening goes through showSwitch
    // with the current setting.
    showSwitch(Son, sound);
    showSwitch(Music, music);
    show({&Control, &GdprButon, &Exit}, true);
    show(NoAds, false);
}

void MenuManager::showOptions(bool on) {
    showAll(Son, on);
    showAll(Music, on);
    show({&Control, &GdprButon, &Exit}, on);
    // NoAds is always the opposite of the page: hidden while the options are open.
    show(NoAds, !on);
}

AudioSwitch MenuManager::audioSwitch() {
    return {GI.get(), source.get(), [this] { lightClick(); }, AudioSwitch::Click::before};
}

void MenuManager::SoundChange(int value) { audioSwitch().sound(value, Son); }

void MenuManager::MusicChange(int value) { audioSwitch().music(value, Music); }

void MenuManager::showDiffLeve() {
    if (!difficultyLevelTxt || !GI || difficultyTexts.size() < 2) return;
    // Levels other than 0 and 1 leave the label as it was.
    if (GI->difficultyLevel == 0) {
        difficultyLevelTxt->text = difficultyTexts[0];
        difficultyLevelTxt->color = easyColour;
    } else if (GI->difficultyLevel == 1) {
        difficultyLevelTxt->text = difficultyTexts[1];
        difficultyLevelTxt->color = hardColour;
    }
}

void MenuManager::changeDifficultyLevel() {
    GameInstance* gi = GameInstance::instance(world());
    if (!gi) return;
    // Any level but 0 goes back to 0, so an unexpected stored value recovers on the first tap.
    gi->difficultyLevel = gi->difficultyLevel == 0 ? 1 : 0;
    settings::storeNow(keys::difficulty, gi->difficultyLevel);
    showDiffLeve();
}

void MenuManager::ExitGame() { eng::app::requestQuit(); }

}  // namespace knockabout
