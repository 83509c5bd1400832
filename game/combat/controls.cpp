/*
 * Carries input to the player and shows it on screen. Each frame ControlPlayer writes the chosen
 * stick's output into the player's direction, and AimAssist reads that same field in lateUpdate,
 * after the updates, so the arrow follows the current frame's aim. UIButtonsDes stands apart and
 * lays out the buttons once after the start.
 */
#include "game/combat/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"
#include "game/core/game_instance.h"
#include "game/core/play_state.h"
#include "game/fighters/player_direction.h"
#include "game/view/joystick.h"

namespace knockabout {

void ControlPlayer::describe(eng::Describe<ControlPlayer>& d) {
    d.field("playDir", &ControlPlayer::playDir)
        .field("leftJoystick", &ControlPlayer::leftJoystick)
        .field("rightJoystick", &ControlPlayer::rightJoystick);
}

void ControlPlayer::update() {
    if (!playDir) return;
    // The two sticks have different types, so one branch is cast to their common base.
    Joystick* stick = playDir->DroiteGauche ? static_cast<Joystick*>(rightJoystick.get()) : leftJoystick.get();
    if (!stick) return;
    // In the editor the same keys move the camera and step the level.
    if (!world().state<PlayState>().editor) stick->followKeys(world().input());
    playDir->direction = stick->GetInputDirection() * gain;
}

void UIButtonsDes::describe(eng::Describe<UIButtonsDes>& d) {
    d.field("GI", &UIButtonsDes::GI).field("ButtonsPos", &UIButtonsDes::ButtonsPos).method("init", &UIButtonsDes::init);
}

// The call is made by name, so the string must match the method registered in describe.
void UIButtonsDes::start() { invoke("init", 0.02f); }

void UIButtonsDes::init() {
    GI = GameInstance::instance(world());
    if (!GI) return;
    // The order must match ButtonsPos. The loop stops at the shorter of the two lists, and empty
    // entries are skipped.
    const eng::Vec2 layout[] = {GI->ButtonMain, GI->Button1, GI->Button2, GI->JoystickPos};
    for (size_t i = 0; i < ButtonsPos.size() && i < std::size(layout); ++i)
        if (ButtonsPos[i]) ButtonsPos[i]->anchoredPosition = layout[i];
}

void AimAssist::describe(eng::Describe<AimAssist>& d) {
    d.field("spAimAssist", &AimAssist::spAimAssist)
        .field("playDir", &AimAssist::playDir)
        .field("attTrans", &AimAssist::attTrans)
        .field("speed", &AimAssist::speed);
}

void AimAssist::lateUpdate() {
    if (!spAimAssist || !playDir) return;
    eng::Transform& arrow = spAimAssist->transform();
    if (attTrans) {
        // Capped at the whole gap, so a long frame lands on the body instead of swinging past it.
        float t = std::clamp(speed * world().time.deltaTime, 0.0f, 1.0f);
        eng::Vec2 p = arrow.position();
        arrow.setPosition(p + (attTrans->transform.position() - p) * t);
    }
    eng::Vec2 dir = playDir->direction;
    bool aiming = dir.sqrMagnitude() != 0;
    spAimAssist->setEnabled(aiming);
    // A direction of (0, 1) turns the arrow to 90 degrees. With no aim it is hidden and keeps its
    // last angle.
    if (aiming) arrow.setRotation(std::atan2(dir.y, dir.x) * eng::kRad2Deg);
}

}  // namespace knockabout
