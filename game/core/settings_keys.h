#pragma once
// The stored settings: every key text and its default, in one place, so that every reader and writer
// uses the same text for a key.
#include "engine/core/math.h"

namespace knockabout::keys {

// Integers.
inline constexpr const char* difficulty = "difficulty";
/// Highest level index reached (the menu and the upgrade gate read it as such).
inline constexpr const char* level = "best_level";
inline constexpr const char* slot1 = "ability_slot_1";
inline constexpr const char* slot2 = "ability_slot_2";
inline constexpr const char* selectedSlot = "selected_slot";
inline constexpr const char* soundEffects = "sound_effects";
inline constexpr const char* music = "music";
inline constexpr const char* aimIndicator = "aim_indicator";

// Floats.
inline constexpr const char* energy = "energy";
inline constexpr const char* life = "life";
inline constexpr const char* cameraSize = "camera_size";
inline constexpr const char* joystickX = "joystick_x";
inline constexpr const char* joystickY = "joystick_y";
inline constexpr const char* buttonMainX = "button_main_x";
inline constexpr const char* buttonMainY = "button_main_y";
inline constexpr const char* button1X = "button_1_x";
inline constexpr const char* button1Y = "button_1_y";
inline constexpr const char* button2X = "button_2_x";
inline constexpr const char* button2Y = "button_2_y";

}  // namespace knockabout::keys

namespace knockabout::defaults {

inline constexpr int difficulty = 0;
inline constexpr int level = 0;
inline constexpr int slot1 = 1;
inline constexpr int slot2 = 5;
inline constexpr int selectedSlot = 0;
inline constexpr int soundEffects = 1;
inline constexpr int music = 1;
inline constexpr int aimIndicator = 1;
inline constexpr float energy = 0;
inline constexpr float life = 50;
inline constexpr float cameraSize = 11.4f;
inline constexpr eng::Vec2 joystick{348, -73};
inline constexpr eng::Vec2 buttonMain{-46.377f, 48.23f};
inline constexpr eng::Vec2 button1{-34.002f, 189};
inline constexpr eng::Vec2 button2{-188, 35.855f};

// Valid ranges, applied when a stored value is read.
inline constexpr int lastLevel = 89;
inline constexpr int lastPower = 12;
inline constexpr int lastSlot = 1;

}  // namespace knockabout::defaults
