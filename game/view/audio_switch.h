#pragma once
// The sound-effects and music switches that the menu's and the level's options pages share. Each page
// has a pair of icons per switch (element 0 "on", element 1 "off"), one audio source for its clicks
// and music, and its own click.
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class AudioSource;
}

namespace knockabout {

class GameInstance;

/// Icon 0 shown when `on`, icon 1 otherwise; missing icons are skipped.
void showSwitch(const std::vector<eng::Ref<eng::GameObject>>& icons, bool on);

struct AudioSwitch {
    /// The menu clicks first, under the old setting; the level's page clicks last, so its click
    /// sounds only when effects come on.
    enum class Click { before, after };

    GameInstance* gi = nullptr;
    eng::AudioSource* source = nullptr;
    std::function<void()> click;
    Click clickAt = Click::before;

    /// Sound effects on (1) or off (0): GI.SoundEffect, the icons, the source's priority, the setting.
    void sound(int value, const std::vector<eng::Ref<eng::GameObject>>& icons) const;
    /// Music on (1) or off (0): GI.Music, the icons, the source played or stopped, the setting.
    void music(int value, const std::vector<eng::Ref<eng::GameObject>>& icons) const;
};

}  // namespace knockabout
