/*
 * Switches the menu between its title page, the story's level page and the arcade menu by showing
 * and hiding groups of objects. Both play modes close the options on the way in, and HomeButton
 * undoes either of them.
 */
#include "game/shell/menu_manager.h"

#include "engine/core/log.h"
#include "engine/platform/app.h"
#include "game/fighters/body_helpers.h"
#include "game/shell/notice.h"

namespace knockabout {

void MenuManager::StoryMode() {
    confirmClick();
    show({&Title, &StoryButton, &ArcadeButton}, false);
    show({&LevelPannel, &Home}, true);
    colourLevelPage();
    ChangeSection(0);
    // This also brings NoAds back, which showOptions shows whenever the options are hidden.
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

void MenuManager::setDiscord() {
    // The log line and the notice are for failure only.
    if (eng::app::openLink(chatLink)) return;
    eng::log::warn("could not open the chat link '", chatLink, "'");
    if (notice) notice->show("No web browser could open the chat link");
}

}  // namespace knockabout
