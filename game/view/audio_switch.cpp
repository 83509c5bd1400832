/*
 * Carries out one switch of the options pages: the value goes to the game instance, the icon pair,
 * the audio source and the stored settings, in that order, with the click run before or after all
 * of it as clickAt says. A null instance, source or click is skipped and the rest still happens.
 */
#include "game/view/audio_switch.h"

#include "engine/audio/source.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"

namespace knockabout {

void showSwitch(const std::vector<eng::Ref<eng::GameObject>>& icons, bool on) {
    if (icons.size() > 0 && icons[0]) icons[0]->setActive(on);
    if (icons.size() > 1 && icons[1]) icons[1]->setActive(!on);
}

void AudioSwitch::sound(int value, const std::vector<eng::Ref<eng::GameObject>>& icons) const {
    if (clickAt == Click::before && click) click();
    if (gi) gi->SoundEffect = value;
    // 1 alone counts as on: a 2 would show the off icon, while gi and the setting keep the 2.
    const bool on = value == 1;
    showSwitch(icons, on);
    if (source) source->priority = on ? eng::AudioSource::kEffectsOn : eng::AudioSource::kEffectsOff;
    settings::storeNow(keys::soundEffects, value);
    if (clickAt == Click::after && click) click();
}

void AudioSwitch::music(int value, const std::vector<eng::Ref<eng::GameObject>>& icons) const {
    if (clickAt == Click::before && click) click();
    if (gi) gi->Music = value;
    const bool on = value == 1;
    showSwitch(icons, on);
    if (source) {
        if (on)
            source->play();
        else
            source->stop();
    }
    settings::storeNow(keys::music, value);
    if (clickAt == Click::after && click) click();
}

}  // namespace knockabout
