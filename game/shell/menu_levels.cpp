/*
 * The level page: moves between sections, colours their buttons and starts the chosen level. Every
 * button number is turned into a level index with the current section, and MaxLevel decides what
 * is open.
 */
#include "game/shell/menu_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "game/core/game_instance.h"
#include "game/core/settings_keys.h"
#include "game/fighters/body_helpers.h"
#include "game/shell/notice.h"
#include "game/view/color_schemes.h"

namespace knockabout {

void MenuManager::ChangeSection(int step) {
    lightClick();
    // Stays on the first or last open section when stepped past it; the arrow for that direction
    // is hidden as well.
    section = std::clamp(section + step, 1, Maxsection);
    show(SectionFleche[0], section > 1);
    show(SectionFleche[1], section < Maxsection);
    if (SectionNum) SectionNum->text = std::to_string(section);
    colourLevelPage();
}

void MenuManager::colourLevelPage() {
    // Sections count from 1, the colour list from 0.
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
        // Players see levels counted from 1: a MaxLevel of 4 means levels 1 to 5 are open.
        if (notice) notice->show(eng::cat("Level ", index + 1, " is locked: levels 1 to ", MaxLevel + 1, " are open"));
        return;
    }
    // A second press while the scene loads must not change the level already chosen. GI->Level is
    // set before the load starts, because the level is identified by it there.
    if (loading_) return;
    if (GI) GI->Level = index;
    loading_ = true;
    world().loadSceneAsync(adressableSceneGame);
}

}  // namespace knockabout
