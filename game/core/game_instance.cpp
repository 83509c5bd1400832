/*
 * Copies the stored settings into the one surviving object and writes them back on request. awake
 * claims the world's slot, and only the winner starts the ads and reads the store through
 * initJeux, which finishes with GetControl. The fields are plain copies, so changing one does not
 * touch the store until a save method runs. Saving is split: saveJeux covers progress, weapons and
 * sound, SaveControl the positions of the on-screen controls, and a caller that changes both sets
 * must call both.
 */
#include "game/core/game_instance.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/ad_manager.h"
#include "game/core/launch_options.h"
#include "game/core/settings.h"
#include "game/core/single_instance.h"

namespace knockabout {

void GameInstance::describe(eng::Describe<GameInstance>& d) {
    d.field("difficultyLevel", &GameInstance::difficultyLevel)
        .field("Level", &GameInstance::Level)
        .field("arme1", &GameInstance::arme1)
        .field("arme2", &GameInstance::arme2)
        .field("energy", &GameInstance::energy)
        .field("vie", &GameInstance::vie)
        .field("selectWeapon", &GameInstance::selectWeapon)
        .field("SoundEffect", &GameInstance::SoundEffect)
        .field("Music", &GameInstance::Music)
        .field("JoystickPos", &GameInstance::JoystickPos)
        .field("ButtonMain", &GameInstance::ButtonMain)
        .field("Button1", &GameInstance::Button1)
        .field("Button2", &GameInstance::Button2)
        .method("initJeux", &GameInstance::initJeux)
        .method("saveJeux", &GameInstance::saveJeux)
        .method("GetControl", &GameInstance::GetControl)
        .method("SaveControl", &GameInstance::SaveControl)
        .method("DefaultControl", &GameInstance::DefaultControl);
}

GameInstance::~GameInstance() {
    // A world torn down at once skips onDestroy; the slot must not outlive its object.
    world().clearService(this);
}

void GameInstance::awake() {
    // Set before the claim, so a duplicate's awake also puts the world's value back to 10.
    bossModulo(world()) = 10;
    if (claimFirstInstance(*this)) {
        // The ad controller is optional: with none in the world the game state still loads.
        if (AdManager* ads = world().findObjectOfType<AdManager>()) ads->InitAd();
        initJeux();
        // The log goes off last, so what InitAd logs during its call can still be written.
        if (!world().state<LaunchOptions>().keepLog) eng::log::setEnabled(false);
    }
}

void GameInstance::onDestroy() { world().clearService(this); }

void GameInstance::report(eng::Json& out) const {
    // A duplicate stays silent, so the entry describes the instance the game actually uses.
    if (instance(world()) != this) return;
    out["GameInstance"] = {{"Level", Level},   {"levelData", levelData(world())},   {"arme1", arme1},
                           {"arme2", arme2},   {"selectWeapon", selectWeapon},      {"vie", vie},
                           {"energy", energy}, {"difficultyLevel", difficultyLevel}};
}

void GameInstance::initJeux() {
    auto& s = settings::store();
    // A hand-edited or older file may hold values the game cannot index with: bring them into range.
    difficultyLevel = s.getInt(keys::difficulty, defaults::difficulty);
    // A stored level of -3 becomes 0, and one above lastLevel becomes lastLevel. The weapon slots
    // and the selected slot below are bounded the same way.
    Level = std::clamp(s.getInt(keys::level, defaults::level), 0, defaults::lastLevel);
    arme1 = std::clamp(s.getInt(keys::slot1, defaults::slot1), 0, defaults::lastPower);
    arme2 = std::clamp(s.getInt(keys::slot2, defaults::slot2), 0, defaults::lastPower);
    energy = s.getFloat(keys::energy, defaults::energy);
    vie = s.getFloat(keys::life, defaults::life);
    selectWeapon = std::clamp(s.getInt(keys::selectedSlot, defaults::selectedSlot), 0, defaults::lastSlot);
    SoundEffect = s.getInt(keys::soundEffects, defaults::soundEffects);
    Music = s.getInt(keys::music, defaults::music);
    GetControl();
}

// With 7 stored as the level, saving at Level 3 leaves the 7 and saving at Level 8 writes 8. The
// Level field itself is not changed, so it can differ from the store until initJeux reads it
// again.
void GameInstance::saveJeux() {
    auto& s = settings::store();
    s.setInt(keys::difficulty, difficultyLevel);
    // The level key holds the best level reached, never lowered by replaying an earlier one.
    if (s.getInt(keys::level, defaults::level) < Level) s.setInt(keys::level, Level);
    s.setInt(keys::slot1, arme1);
    s.setInt(keys::slot2, arme2);
    s.setFloat(keys::energy, energy);
    s.setFloat(keys::life, vie);
    s.setInt(keys::selectedSlot, selectWeapon);
    s.setInt(keys::soundEffects, SoundEffect);
    s.setInt(keys::music, Music);
    // Requested after the last set, so one flush covers the whole group.
    s.flushInBackground();
}

void GameInstance::GetControl() {
    auto& s = settings::store();
    // Each coordinate has its own key and default, so a missing one falls back alone: with only
    // joystickX stored, y still comes from defaults::joystick.
    JoystickPos = {s.getFloat(keys::joystickX, defaults::joystick.x), s.getFloat(keys::joystickY, defaults::joystick.y)};
    ButtonMain = {s.getFloat(keys::buttonMainX, defaults::buttonMain.x),
                  s.getFloat(keys::buttonMainY, defaults::buttonMain.y)};
    Button1 = {s.getFloat(keys::button1X, defaults::button1.x), s.getFloat(keys::button1Y, defaults::button1.y)};
    Button2 = {s.getFloat(keys::button2X, defaults::button2.x), s.getFloat(keys::button2Y, defaults::button2.y)};
}

void GameInstance::SaveControl() {
    // The positions go into the store without a flush request; saveJeux is the method that makes
    // one.
    auto& s = settings::store();
    s.setFloat(keys::joystickX, JoystickPos.x);
    s.setFloat(keys::joystickY, JoystickPos.y);
    s.setFloat(keys::buttonMainX, ButtonMain.x);
    s.setFloat(keys::buttonMainY, ButtonMain.y);
    s.setFloat(keys::button1X, Button1.x);
    s.setFloat(keys::button1Y, Button1.y);
    s.setFloat(keys::button2X, Button2.x);
    s.setFloat(keys::button2Y, Button2.y);
}

void GameInstance::DefaultControl() {
    JoystickPos = defaults::joystick;
    ButtonMain = defaults::buttonMain;
    Button1 = defaults::button1;
    Button2 = defaults::button2;
    // Saving at once makes the reset replace the stored layout too, so a later GetControl returns
    // the defaults and not the player's old positions.
    SaveControl();
}

}  // namespace knockabout
