/*
 * The menu's page for arranging the touch controls. Opening it copies the layout from GI to four
 * handles, LayoutHandle passes drags on to DragButton, and saving copies the handles' positions
 * back to GI and stores them. Until then a drag moves only the handle.
 */
#include "game/shell/menu_manager.h"

#include <iterator>

#include "engine/ui/canvas.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/fighters/body_helpers.h"
#include "game/shell/notice.h"

namespace knockabout {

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

// The order main, 1, 2, joystick is shared with GetButtonPos and the ButtonsPos list; a change in
// one must be made in all. The four entries are used untested because start() checks them through
// badLists.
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
    // A pivot 10 units left of the centre gives an offset of -10: with the pointer at 200 the
    // pivot goes to 190 and the centre to 200.
    eng::Vec2 pivotOffset = rect.screenPosition() - box.center();
    rect.setScreenPosition(pointer + pivotOffset);
    // Handles anchored towards the left get testNum added. It does not pile up over a drag, as the
    // line above sets the position afresh for each event.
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

// Stores the defaults at once, without a press on save.
void MenuManager::Default() {
    confirmClick();
    if (!GI) return;
    GI->DefaultControl();
    setButtonPos();
    GI->SaveControl();
    settings::store().flushInBackground();
    if (notice) notice->show("Default layout saved");
}

// Does not read the handles back, so moves that were not saved never reach GI.
void MenuManager::RemoveControlButton() {
    confirmClick();
    show(OptionButton, true);
    show(ButtonPannel, false);
    // Back to the whole title page, chat link and arcade button included.
    if (Page == 0) show({&Title, &StoryButton, &ArcadeButton, &discord}, true);
    showOptions(false);
    showAll(ArcadeMenu, false);
}

void LayoutHandle::describe(eng::Describe<LayoutHandle>& d) { d.field("menu", &LayoutHandle::menu); }

void LayoutHandle::onDrag(const eng::PointerEvent& e) {
    auto* rect = getComponent<eng::UIRect>();
    if (menu && rect) menu->DragButton(*rect, e.position);
}

}  // namespace knockabout
