#pragma once
// The player's combat controller: two ability slots of power numbers (1-12, 0 empty), the equipped
// power's weapon and attack, the buttons, stamina and its bar over the head, the jump, and the fall
// back to the default sword when stamina runs out.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/combat/punch.h"
#include "game/fighters/level_controls.h"

namespace knockabout {

class PlayerDirection;
class PowerDisplay;
class Medite;
class PunchPl;
class StepAttack;
class GameInstance;
struct AudioSwitch;

class combatControl : public LevelControls {
public:
    static void describe(eng::Describe<combatControl>& d);

    std::vector<int> AbilitiesNum{0, 0};
    int SelectedIcon = 0;
    int availAb = 0;
    eng::Ref<PowerDisplay> displayIcon;
    eng::Ref<PlayerDirection> playDir;
    eng::Ref<Medite> medit;
    eng::Ref<PunchPl> punch;
    eng::Ref<StepAttack> secAbility;
    eng::Ref<eng::GameObject> SecondWeapon;
    std::vector<eng::TemplateRef> weaponTypeAbility;
    std::vector<eng::Asset<Punch>> AbilityList;
    int SecondPowerValue = 0;
    bool PressSecond = false;
    bool Press = false;
    float stam = 0;
    bool Control = false;
    int PressTime = 0;
    eng::Ref<eng::GameObject> StamProgress;
    eng::Ref<eng::GameObject> StaminaBar;
    eng::Ref<eng::ShapeRenderer> spProg;
    eng::Ref<eng::GameObject> tete;
    bool JoystickPress = false;
    bool noJoystickPress = false;
    int megaPowerNum = 0;
    eng::Ref<GameInstance> GI;
    std::vector<eng::Ref<eng::GameObject>> PowerButton;
    std::vector<eng::Ref<eng::UIImage>> IconPowerButton;
    eng::Ref<eng::GameObject> ContinueButton;
    std::vector<eng::Ref<eng::GameObject>> UIControl;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::UILabel> DirectionIndic;
    eng::Ref<eng::GameObject> DirIndicObj;
    // The pause and options page (combat_pause.cpp).
    eng::Ref<eng::UIImage> PauseImage;
    eng::Ref<eng::GameObject> HomeButton;
    std::vector<eng::Ref<eng::GameObject>> Son;
    std::vector<eng::Ref<eng::GameObject>> Music;
    eng::Ref<eng::GameObject> Parameter;
    std::vector<eng::Ref<eng::GameObject>> CamControl;
    eng::Ref<eng::UISlider> SlideCam;
    std::vector<eng::Asset<eng::AudioClip>> Buttons;
    eng::Ref<eng::GameObject> DirIndicButton;
    bool outStamina = false;
    int swordAbNum = 0;
    int time = 0;

    static constexpr eng::Color selectedIcon{0, 1, 0.9f, 1};
    static constexpr const char* aimShown = "Aim guide on";
    static constexpr const char* aimHidden = "Aim guide off";

    void equipPower(int n);
    void UnEquipPower();
    /// A power-up of power n was picked up; `pickedNumber` is the pick-up's own number, which may take
    /// the selected slot's old power so that it can be picked up again.
    void addNewAbility(int n, int& pickedNumber);
    /// Button i: 0 and 1 the ability buttons, 2 the main button.
    void onPress(int i);
    void onRelease(int i);
    void SwitchAbility();
    void setIconLstAbility(int i);
    void SelectNextAbility();
    void SetButtonIcon();
    /// Shows the slot bubble for t steps.
    void ActiveDisplay(int t);
    void outStamined();
    void init();
    /// The way most moves spend stamina: a cost that would leave 0.001 or less leaves 0.002, so such
    /// a move always starts and never empties the stamina by itself.
    void spendStamina(float cost);
    /// The equipped attack is running.
    bool attacking() const;

    void endLevelControls() override;
    void keepWeapons(GameInstance& gi) const override;
    float energy() const override { return stam; }

    // Pause, options, restart, home and continue (bound to the level's interface buttons).
    void PauseButton();
    void ParameterOpt();
    void SoundChange(int on);
    void MusicChange(int on);
    void CamChange(float value);
    void DefaultCamSize();
    void aimAssist();
    void RestartLevel();
    void home();
    void ContinueOption();
    void showAd();
    void adShow() {}

    /// Camera size from the slider: value × 14 + 6.
    static float camSizeFor(float slider) { return slider * 14 + 6; }
    static constexpr float defaultCamSize = 13;

    void onEnable() override;
    void fixedUpdate() override;

private:
    void requestPower(int p);
    void showBubble();
    void refreshBubble();
    bool aimHeld() const;
    bool ownerStunned() const;
    void click();
    /// The options page's sound and music switches click after switching and store without flushing.
    AudioSwitch audioSwitch();
    void storeCamSize();
    void showOptions(bool on);
    bool enabledOnce_ = false;
};

}  // namespace knockabout
