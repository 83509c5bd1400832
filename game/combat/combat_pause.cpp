// The level's pause and options page, restart, home and continue: handlers of the combat controller
// bound to the interface buttons.
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/core/ad_manager.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/core/start_game.h"
#include "game/fighters/body_helpers.h"
#include "game/view/audio_switch.h"
#include "game/view/music.h"

namespace knockabout {

namespace {

// Looks at each object's own flag, not its parents', and an empty list counts as hidden.
bool anyShown(const std::vector<eng::Ref<eng::GameObject>>& objects) {
    for (const auto& o : objects)
        if (o && o->activeSelf()) return true;
    return false;
}

}  // namespace

void combatControl::click() {
    if (source && !Buttons.empty() && Buttons[0]) source->playEffect(*Buttons[0], 0.2f);
}

void combatControl::storeCamSize() {
    if (cam) settings::store().setFloat(keys::cameraSize, cam->size);
}

// The time scale itself is the pause state; no separate flag is kept. Anything at 0.5 or below
// takes the resume branch.
void combatControl::PauseButton() {
    auto& t = world().time;
    if (t.timeScale > 0.5f) {
        eng::log::info("level paused");
        t.setTimeScale(0);
        if (PauseImage) PauseImage->color = {1, 1, 1, 1};
        showAll(UIControl, false);
        show(Parameter, true);
        show(HomeButton, true);
    } else {
        // Also the way out of a stun's slow motion: whatever ran slower, the game runs on at full speed.
        eng::log::info("level resumed");
        world().time.setTimeScale(1);
        if (PauseImage) PauseImage->color = {1, 1, 1, 0.5f};
        showAll(UIControl, true);
        show(HomeButton, false);
        show(Parameter, false);
        showOptions(false);
        // The slider changes only the live camera, so the size is written to the settings here,
        // when the page closes.
        storeCamSize();
    }
    click();
}

void combatControl::showOptions(bool on) {
    if (!on) {
        showAll(Son, false);
        showAll(Music, false);
        showAll(CamControl, false);
        show(DirIndicButton, false);
        return;
    }
    // Without a GameInstance both switches show as on.
    showSwitch(Son, !GI || GI->SoundEffect == 1);
    showSwitch(Music, !GI || GI->Music == 1);
    showAll(CamControl, true);
    // The inverse of camSizeFor: a size of 13 puts the slider at 0.5. Setting it without notifying
    // keeps the slider from calling back into CamChange.
    if (SlideCam && cam) SlideCam->setValueWithoutNotify((cam->size - 6) / 14);
    show(DirIndicButton, true);
    const bool aim = settings::store().getInt(keys::aimIndicator, defaults::aimIndicator) == 1;
    if (DirectionIndic) DirectionIndic->text = aim ? aimShown : aimHidden;
}

void combatControl::ParameterOpt() {
    // The sound switch stands for the whole options page: if any part of it shows, the page is
    // open and this press closes it.
    showOptions(!anyShown(Son));
    click();
}

AudioSwitch combatControl::audioSwitch() {
    // Built anew for each call from borrowed pointers and this controller, so it is meant to be
    // used at once and not kept.
    return {GI.get(), source.get(), [this] { click(); }, AudioSwitch::Click::after};
}

void combatControl::SoundChange(int on) { audioSwitch().sound(on, Son); }

void combatControl::MusicChange(int on) { audioSwitch().music(on, Music); }

void combatControl::CamChange(float value) {
    eng::log::info("camera size slider at ", value);
    // Slider values 0 to 1 give sizes 6 to 20. Nothing is stored while dragging; resuming,
    // restarting or going home does that.
    if (cam) cam->size = camSizeFor(value);
}

void combatControl::DefaultCamSize() {
    if (cam) cam->size = defaultCamSize;
    if (SlideCam) SlideCam->setValueWithoutNotify((defaultCamSize - 6) / 14);
    click();
}

void combatControl::aimAssist() {
    auto& store = settings::store();
    // The stored setting is the state being flipped; label, arrow object and store are all updated
    // from this one reading, so they stay in step.
    const bool wasShown = store.getInt(keys::aimIndicator, defaults::aimIndicator) == 1;
    if (DirectionIndic) DirectionIndic->text = wasShown ? aimHidden : aimShown;
    show(DirIndicObj, !wasShown);
    store.setInt(keys::aimIndicator, wasShown ? 0 : 1);
    click();
}

void combatControl::RestartLevel() {
    storeCamSize();
    if (InGameSoundManag* music = InGameSoundManag::instanceMusic(world())) music->FollowCam = false;
    // A pause leaves the scale at 0, so it goes back to 1 before the level is loaded again.
    world().time.setTimeScale(1);
    world().loadSceneAsync(world().sceneName());
}

void combatControl::home() {
    world().time.setTimeScale(1);
    // The level music object outlives scenes; the menu brings its own music.
    if (source) world().destroy(&source->gameObject());
    // Dropped right after its object is destroyed, so later calls such as click find no source and
    // stay silent.
    source.reset();
    world().loadSceneAsync(startScene);
    storeCamSize();
}

void combatControl::ContinueOption() {
    // The ad request comes shortly before the reload, since RestartLevel replaces the scene this
    // controller belongs to.
    invoke("showAd", 0.4f);
    invoke("RestartLevel", 0.5f);
    click();
}

void combatControl::showAd() { AdManager::showWhenLoaded(world()); }

}  // namespace knockabout
