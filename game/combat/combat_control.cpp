/*
 * Turns button presses into weapon changes, attacks and meditation, and keeps the player's two
 * weapon slots and stamina. A press picks a slot, equips that slot's power through the kPowers
 * table, and with a direction held enables the equipped attack, which then runs its own physics
 * steps. Equipping first takes the old weapon off and falls back to the bare fist, so a power that
 * cannot be built still leaves something to fight with. The physics step clamps and refills
 * stamina, updates the bar and buttons, and schedules the return to the sword once stamina runs
 * out. The delayed setup must run after the player's life has set itself up.
 */
#include "game/combat/combat_control.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/attack_class.h"
#include "game/combat/poses.h"
#include "game/combat/power_display.h"
#include "game/combat/punch_pl.h"
#include "game/combat/relays.h"
#include "game/combat/slice_pl.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/view/music.h"

namespace knockabout {

namespace {

// Parent of the weapon object: the head (this object if there is no head), this controller's
// object, or hand 1. Hand1Raised also shifts the object 1.5 up in the hand's local space.
enum class Mount { Head, Controller, Hand1, Hand1Raised };

/// What each power number equips: its template and data entries, where the object is attached, and
/// whether it is a hand weapon hinged to hand 1 whose relay serves the behaviour.
struct PowerEntry {
    // Index into weaponTypeAbility; an index past the end of that list means the fist fights.
    int templ;
    // Index into AbilityList; when that entry is absent the template keeps its own DataPunch.
    int data;
    Mount mount;
    bool joined;
};

// Indexed directly by power number, so the order of the rows matters. Row 0 only fills the place
// of "no power": equipPower returns before reading it. Power 5, for example, takes template 3 and
// data 4 and hangs on hand 1 without a hinge.
constexpr PowerEntry kPowers[13] = {
    {-1, -1, Mount::Controller, false}, {8, 9, Mount::Head, false},  // 1 kick boots
    {0, 1, Mount::Controller, true},                                 // 2 default sword
    {1, 2, Mount::Controller, true},                                 // 3 claws
    {2, 3, Mount::Controller, true},                                 // 4 gauntlet
    {3, 4, Mount::Hand1, false},                                     // 5 gun
    {4, 5, Mount::Hand1, false},                                     // 6 gun
    {5, 6, Mount::Hand1, false},                                     // 7 gun
    {6, 7, Mount::Hand1, false},                                     // 8 energy blast
    {7, 8, Mount::Hand1Raised, false},                               // 9 whip
    {9, 10, Mount::Controller, true},                                // 10 motorbike
    {10, 11, Mount::Controller, true},                               // 11 katana
    {11, 12, Mount::Controller, true},                               // 12 great sword
};

constexpr int kDefaultSword = 2;
constexpr int kKickBoots = 1;

}  // namespace

// The delayed calls in this code name "init", "outStamined" and "SelectNextAbility" as strings, so
// a method renamed here must be renamed at its invoke as well.
void combatControl::describe(eng::Describe<combatControl>& d) {
    d.field("AbilitiesNum", &combatControl::AbilitiesNum)
        .field("SelectedIcon", &combatControl::SelectedIcon)
        .field("availAb", &combatControl::availAb)
        .field("displayIcon", &combatControl::displayIcon)
        .field("playDir", &combatControl::playDir)
        .field("medit", &combatControl::medit)
        .field("punch", &combatControl::punch)
        .field("secAbility", &combatControl::secAbility)
        .field("SecondWeapon", &combatControl::SecondWeapon)
        .field("weaponTypeAbility", &combatControl::weaponTypeAbility)
        .field("AbilityList", &combatControl::AbilityList)
        .field("SecondPowerValue", &combatControl::SecondPowerValue)
        .field("PressSecond", &combatControl::PressSecond)
        .field("Press", &combatControl::Press)
        .field("stam", &combatControl::stam)
        .field("Control", &combatControl::Control)
        .field("PressTime", &combatControl::PressTime)
        .field("StamProgress", &combatControl::StamProgress)
        .field("StaminaBar", &combatControl::StaminaBar)
        .field("spProg", &combatControl::spProg)
        .field("tete", &combatControl::tete)
        .field("JoystickPress", &combatControl::JoystickPress)
        .field("noJoystickPress", &combatControl::noJoystickPress)
        .field("megaPowerNum", &combatControl::megaPowerNum)
        .field("GI", &combatControl::GI)
        .field("PowerButton", &combatControl::PowerButton)
        .field("IconPowerButton", &combatControl::IconPowerButton)
        .field("ContinueButton", &combatControl::ContinueButton)
        .field("UIControl", &combatControl::UIControl)
        .field("source", &combatControl::source)
        .field("cam", &combatControl::cam)
        .field("DirectionIndic", &combatControl::DirectionIndic)
        .field("DirIndicObj", &combatControl::DirIndicObj)
        .field("outStamina", &combatControl::outStamina)
        .field("swordAbNum", &combatControl::swordAbNum)
        .field("time", &combatControl::time)
        .field("PauseImage", &combatControl::PauseImage)
        .field("HomeButton", &combatControl::HomeButton)
        .field("Son", &combatControl::Son)
        .field("Music", &combatControl::Music)
        .field("Parameter", &combatControl::Parameter)
        .field("CamControl", &combatControl::CamControl)
        .field("SlideCam", &combatControl::SlideCam)
        .field("Buttons", &combatControl::Buttons)
        .field("DirIndicButton", &combatControl::DirIndicButton)
        .method("init", &combatControl::init)
        .method("outStamined", &combatControl::outStamined)
        .method("SelectNextAbility", &combatControl::SelectNextAbility)
        .method("SwitchAbility", &combatControl::SwitchAbility)
        .method("SetButtonIcon", &combatControl::SetButtonIcon)
        .method("UnEquipPower", &combatControl::UnEquipPower)
        .method("equipPower", &combatControl::equipPower)
        .method("onPress", &combatControl::onPress)
        .method("onRelease", &combatControl::onRelease)
        .method("setIconLstAbility", &combatControl::setIconLstAbility)
        .method("ActiveDisplay", &combatControl::ActiveDisplay)
        .method("PauseButton", &combatControl::PauseButton)
        .method("ParameterOpt", &combatControl::ParameterOpt)
        .method("SoundChange", &combatControl::SoundChange)
        .method("MusicChange", &combatControl::MusicChange)
        .method("CamChange", &combatControl::CamChange)
        .method("DefaultCamSize", &combatControl::DefaultCamSize)
        .method("aimAssist", &combatControl::aimAssist)
        .method("RestartLevel", &combatControl::RestartLevel)
        .method("home", &combatControl::home)
        .method("ContinueOption", &combatControl::ContinueOption)
        .method("showAd", &combatControl::showAd)
        .method("adShow", &combatControl::adShow);
}

// Setup is scheduled on the first enable only; a later disable and enable keeps the current
// weapon, slots and stamina.
void combatControl::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (!GI) GI = GameInstance::instance(world());
    availAb = 3;
    invoke("init", 0.02f);
}

void combatControl::init() {
    UnitLife* life =
        playDir ? playDir->Char ? playDir->Char.get() : playDir->getComponent<UnitLife>() : nullptr;
    // The player's own delayed reset of its life must come first, or it would undo the carried life.
    if (life && life->isInvoking("init")) {
        // Queues itself again and touches nothing until the life's own init is no longer pending.
        invoke("init", 0);
        return;
    }
    source = InGameSoundManag::shared(world(), source.get());
    megaPowerNum = 1;
    equipPower(kDefaultSword);
    if (GI) {
        stam = GI->energy;
        if (life) {
            // A carried value of 0.1 or less is replaced by 1, so the player does not start with
            // practically no life.
            life->MaxHp = GI->vie <= 0.1f ? 1 : GI->vie;
            life->ApplyDamage(0);
        }
        // SelectedIcon indexes the two slots without further checks, so a saved value is forced to
        // 0 or 1: a stored 5 becomes 1.
        SelectedIcon = std::clamp(GI->selectWeapon, 0, 1);
        AbilitiesNum = {GI->arme1, GI->arme2};
    }
    if (displayIcon) {
        const size_t s = size_t(SelectedIcon);
        if (s < displayIcon->SpIcons.size() && displayIcon->SpIcons[s])
            displayIcon->SpIcons[s]->color = selectedIcon;
        displayIcon->SetIcons();
    }
    SetButtonIcon();
    if (GI && source) {
        if (GI->Music != 1 || GI->Level == 79) {
            // Ends with the source stopped, whether or not it was playing before.
            source->play();
            source->stop();
        } else if (!source->isPlaying()) {
            // Reached only when the source is silent, so music that is already running is not
            // started again.
            source->play();
        }
        // The sound-effects switch is carried by the shared source's priority.
        if (GI->SoundEffect != 1) source->priority = eng::AudioSource::kEffectsOff;
    }
    if (InGameSoundManag* music = InGameSoundManag::instanceMusic(world())) {
        if (!cam) cam = eng::Camera::main(world());
        if (cam) music->camera = &cam->gameObject();
        music->CamFollow();
    }
    const bool aim = settings::store().getInt(keys::aimIndicator, defaults::aimIndicator) == 1;
    if (DirIndicObj) DirIndicObj->setActive(aim);
    if (DirectionIndic) DirectionIndic->text = aim ? aimShown : aimHidden;
}

// Tests enabled() rather than running(): an attack that was just switched on counts at once,
// before its first physics step has taken the body.
bool combatControl::attacking() const { return secAbility && secAbility->enabled(); }

// Any non-zero direction counts as aiming. This decides whether a press attacks or only selects or
// meditates.
bool combatControl::aimHeld() const { return playDir && playDir->direction.sqrMagnitude() != 0; }

bool combatControl::ownerStunned() const {
    if (!playDir) return false;
    const UnitLife* life = playDir->Char ? playDir->Char.get() : playDir->getComponent<UnitLife>();
    return life && life->stun;
}

// The floor of 0.002 lies just above the 0.001 at which fixedUpdate treats stamina as used up, so
// a cost paid here cannot by itself take the weapon away. With 0.1 left, a cost of 0.3 gives -0.2,
// which becomes 0.002.
void combatControl::spendStamina(float cost) {
    stam -= cost;
    if (stam <= 0.001f) stam = 0.002f;
}

// The order matters: the attack is aborted while its weapon still exists, then weaponRemove undoes
// the equipping, and only then is the object destroyed. The fist is the resting state and is
// neither aborted nor removed. SecondPowerValue still holds the old power here, which the kick
// boots test relies on; equipPower changes it afterwards.
void combatControl::UnEquipPower() {
    if (StepAttack* a = secAbility.get(); a && a != punch.get()) {
        // A weapon taken away in the middle of its attack must give the body back before it goes.
        if (a->running() || SecondPowerValue == kKickBoots) a->StunInCombat();
        a->weaponRemove();
    }
    if (SecondWeapon) world().destroy(SecondWeapon.get());
    SecondWeapon.reset();
    secAbility = punch.get();
}

// Each early return leaves the fist chosen by UnEquipPower in place. The number is recorded even
// then, so requestPower does not try the same power again on the next press.
void combatControl::equipPower(int n) {
    UnEquipPower();
    SecondPowerValue = n;
    // An empty slot holds 0 and ends here, which means bare fists.
    if (n < 1 || n > 12 || !playDir || !playDir->main_1) return;
    const PowerEntry& e = kPowers[n];
    const eng::TemplateRef* t =
        size_t(e.templ) < weaponTypeAbility.size() ? &weaponTypeAbility[size_t(e.templ)] : nullptr;
    if (!t || !*t) {
        // Powers whose weapon does not exist yet fight with the bare fist.
        eng::log::info("power ", n, " has no weapon yet: the fist fights");
        return;
    }
    eng::Rigidbody2D& hand = *playDir->main_1;
    eng::GameObject* parent = &gameObject();
    if (e.mount == Mount::Head && playDir->tete) parent = &playDir->tete->gameObject();
    if (e.mount == Mount::Hand1 || e.mount == Mount::Hand1Raised) parent = &hand.gameObject();
    eng::GameObject* obj = world().instantiate(*t, hand.position(), hand.rotation(), parent);
    if (e.mount == Mount::Hand1Raised) obj->transform.setLocalPosition({0, 1.5f});
    SecondWeapon = obj;
    StepAttack* a = obj->getComponentInChildren<StepAttack>(true);
    // SecondWeapon is already set, so the object without an attack is still destroyed at the next
    // change of weapon.
    if (!a) {
        eng::log::error(t->address, ": power ", n, " template has no attack behaviour");
        return;
    }
    secAbility = a;
    // The attack stays off until a press enables it. Owner, controller and data are bound before
    // weaponInit so that it can use them.
    a->setEnabled(false);
    a->playMove = playDir.get();
    a->bindController(this);
    if (size_t(e.data) < AbilityList.size() && AbilityList[size_t(e.data)])
        a->DataPunch = AbilityList[size_t(e.data)];
    // A hinged weapon follows hand 1 through its joint, and the first entry of its relay is
    // pointed at this attack so that hits reach it.
    if (e.joined) {
        if (auto* hj = obj->getComponentInChildren<eng::HingeJoint2D>(true)) hj->setConnectedBody(&hand);
        if (auto* relay = obj->getComponentInChildren<arme>(true)) {
            if (relay->Ability.empty()) relay->Ability.resize(1);
            relay->Ability[0] = a;
        }
    }
    // The sword's variant is set before weaponInit runs.
    if (n == kDefaultSword)
        if (auto* sword = dynamic_cast<slicePl*>(a)) sword->numAbility = swordAbNum;
    a->weaponInit();
}

// Asking for the power already held does nothing, so repeated presses of one button do not rebuild
// the weapon or break its attack. A different power goes through UnEquipPower, which aborts an
// attack in progress.
void combatControl::requestPower(int p) {
    if (p == SecondPowerValue) return;
    megaPowerNum = p;
    refreshBubble();
    equipPower(p);
}

void combatControl::refreshBubble() {
    if (displayIcon) displayIcon->SetIcons();
}

void combatControl::showBubble() {
    if (!displayIcon) return;
    for (size_t i = 0; i < displayIcon->SpIcons.size(); ++i)
        if (displayIcon->SpIcons[i])
            displayIcon->SpIcons[i]->color =
                int(i) == SelectedIcon ? selectedIcon : eng::Color{0.5f, 0.5f, 0.5f, 0.5f};
    ActiveDisplay(100);
}

// Without a head the bubble is shown wherever it last was.
void combatControl::ActiveDisplay(int t) {
    if (!displayIcon) return;
    displayIcon->Time = t;
    if (tete)
        displayIcon->transform().setPosition(tete->transform.position() + eng::Vec2{0, displayIcon->Height});
    displayIcon->gameObject().setActive(true);
}

// Button 2 stands for the default sword; other numbers choose a slot. The weapon change comes
// first and does not depend on aim or Combat. With aim held the press then attacks; without it,
// button 2 starts meditation and a slot button only equips.
void combatControl::onPress(int i) {
    if (!playDir) return;
    if (i != 2) {
        // The double modulo keeps negative numbers in range: -1 % 2 is -1, plus 2 is 1, so slot 1.
        // Button 3 also gives slot 1. With no power available the selection stays.
        if (availAb > 0) SelectedIcon = ((i % 2) + 2) % 2;
        SetButtonIcon();
        if (!aimHeld() || (displayIcon && displayIcon->Time > 0)) showBubble();
        requestPower(AbilitiesNum[size_t(SelectedIcon)]);
    } else {
        requestPower(kDefaultSword);
    }
    if (aimHeld()) {
        // A press in the middle of an attack starts nothing, but the button is down: the bike hops
        // on a new press while riding.
        if (playDir->Combat) {
            Press = PressSecond = JoystickPress = true;
            noJoystickPress = false;
            return;
        }
        if (StepAttack* a = secAbility.get()) {
            if (a->enabled()) {
                eng::log::info("combat: ", a->gameObject().name, " is already attacking");
            } else {
                // Enabling is all that starts an attack; its first step takes the body.
                a->setEnabled(true);
                PressTime = 0;
                // Subtracted directly, without spendStamina's floor, so this cost can empty the
                // bar: 0.002 becomes -0.008, which fixedUpdate clamps to 0 and answers with the
                // return to the sword. The default sword attacks for free here.
                if (SecondPowerValue != kDefaultSword) stam -= 0.01f;
                if (medit) medit->meditate = false;
            }
        }
        Press = PressSecond = JoystickPress = true;
        noJoystickPress = false;
    } else if (i == 2 && !playDir->Combat && !ownerStunned()) {
        Press = true;
        JoystickPress = false;
        noJoystickPress = true;
        if (medit) {
            // Held from the press: a release that comes before the move's first step ends it.
            medit->meditate = true;
            medit->setEnabled(true);
        }
        // Moves only the selection to the other slot; the sword requested above stays in hand
        // until a slot button is pressed.
        SwitchAbility();
        showBubble();
    }
}

// The button number is ignored: any release ends the press. The joystick flags stay as they were,
// and noJoystickPress tells whether this press was the one that meditates.
void combatControl::onRelease(int) {
    Press = PressSecond = false;
    if (noJoystickPress && medit) medit->meditate = false;
}

// An empty other slot cancels the move: with slots {5, 0} and slot 0 selected, the selection stays
// at 0.
void combatControl::SwitchAbility() {
    if (availAb > 0) {
        const int before = SelectedIcon;
        SelectedIcon = (SelectedIcon + 1) % 2;
        if (AbilitiesNum[size_t(SelectedIcon)] == 0) SelectedIcon = before;
    }
    SetButtonIcon();
}

void combatControl::setIconLstAbility(int i) {
    if (availAb > 0) SelectedIcon = ((i % 2) + 2) % 2;
    SetButtonIcon();
}

// Recounts the filled slots and moves the selection off an empty one. Slots {0, 7} with slot 0
// selected give availAb 1 and slot 1. If both are empty, availAb becomes 0 and the selection
// stays, which also stops later presses from changing it.
void combatControl::SelectNextAbility() {
    availAb = int(std::count_if(AbilitiesNum.begin(), AbilitiesNum.end(), [](int n) { return n != 0; }));
    if (AbilitiesNum[size_t(SelectedIcon)] == 0)
        for (size_t i = 0; i < AbilitiesNum.size(); ++i)
            if (AbilitiesNum[i] != 0) {
                SelectedIcon = int(i);
                break;
            }
    if (displayIcon)
        for (size_t i = 0; i < displayIcon->SpIcons.size(); ++i)
            if (displayIcon->SpIcons[i])
                displayIcon->SpIcons[i]->color = int(i) == SelectedIcon ? selectedIcon : eng::Color{};
    SetButtonIcon();
}

void combatControl::SetButtonIcon() {
    if (!displayIcon) return;
    // Stops at the shorter of the two lists, so they may differ in length.
    for (size_t i = 0; i < IconPowerButton.size() && i < displayIcon->SpImage.size(); ++i)
        if (IconPowerButton[i] && displayIcon->SpImage[i])
            IconPowerButton[i]->color = displayIcon->SpImage[i]->color;
}

// Keeps a power from filling both slots. With {5, 9} and slot 0 selected, taking 9 swaps to {9, 5}
// and leaves pickedNumber alone; taking 7 gives {7, 9} and sets pickedNumber to 5, the power given
// up, or 0 if the slot was empty. The weapon in hand does not change here; the next slot press
// equips it.
void combatControl::addNewAbility(int n, int& pickedNumber) {
    auto held = std::find(AbilitiesNum.begin(), AbilitiesNum.end(), n);
    int& selected = AbilitiesNum[size_t(SelectedIcon)];
    if (held != AbilitiesNum.end()) {
        std::swap(*held, selected);
        eng::log::info("combat: power ", n, " swapped into the selected slot");
    } else {
        pickedNumber = selected;
        selected = n;
        eng::log::info("combat: power ", n, " taken into slot ", SelectedIcon);
    }
    // Written to both the game instance, which init reads back, and the stored settings.
    if (GI) {
        GI->arme1 = AbilitiesNum[0];
        GI->arme2 = AbilitiesNum[1];
    }
    auto& store = settings::store();
    store.setInt(keys::slot1, AbilitiesNum[0]);
    store.setInt(keys::slot2, AbilitiesNum[1]);
    store.flushInBackground();
    invoke("SelectNextAbility", 0.1f);
}

// Disabling comes with hiding the bar because fixedUpdate would switch it on again while stamina
// remains.
void combatControl::endLevelControls() {
    setEnabled(false);
    if (StaminaBar) StaminaBar->setActive(false);
}

// Saves what init restores: both slots and the selected one.
void combatControl::keepWeapons(GameInstance& gi) const {
    if (AbilitiesNum.size() >= 2) {
        gi.arme1 = AbilitiesNum[0];
        gi.arme2 = AbilitiesNum[1];
    }
    gi.selectWeapon = SelectedIcon;
}

// Aborts the attack first so that the body is given back, then replaces the weapon with the sword.
void combatControl::outStamined() {
    eng::log::info("combat: out of stamina, back to the sword");
    if (StepAttack* a = secAbility.get()) {
        a->StunInCombat();
        a->setEnabled(false);
    }
    megaPowerNum = kDefaultSword;
    refreshBubble();
    equipPower(kDefaultSword);
}

void combatControl::fixedUpdate() {
    if (!playDir) return;
    PlayerDirection& pd = *playDir;
    const UnitLife* life = pd.Char ? pd.Char.get() : pd.getComponent<UnitLife>();
    const bool stunned = life && life->stun;
    if (life && life->InstantDeath && ContinueButton) ContinueButton->setActive(true);
    // Counts physics steps, not seconds, while a button is held.
    if (Press && (JoystickPress || noJoystickPress)) PressTime += 1;
    stam = std::clamp(stam, 0.0f, 1.0f);

    auto showButtons = [this](bool on) {
        showAll(PowerButton, on);
    };
    // Below 0.2 the power buttons are hidden only between attacks, so an attack that drains
    // stamina from 0.25 to 0.15 keeps its button until it ends.
    if (stam > 0.001f) {
        if (StaminaBar) StaminaBar->setActive(true);
        if (stam >= 0.2f)
            showButtons(true);
        else if (!attacking())
            showButtons(false);
    } else {
        if (StaminaBar) StaminaBar->setActive(false);
        if (time > 0 && !attacking()) showButtons(false);
        // outStamina lets the call be queued once instead of in every step of the one-second wait.
        // The sword and the fist need no stamina to stay equipped.
        if (SecondPowerValue != 0 && SecondPowerValue != kDefaultSword && !outStamina) {
            outStamina = true;
            invoke("outStamined", 1);
        }
    }
    if (StaminaBar && tete)
        StaminaBar->transform.setPosition(tete->transform.position() + eng::Vec2{0, 3.5f});
    if (StamProgress) {
        // Scale and offset work together to shrink the bar towards its left end. For an image
        // reaching 1 unit either side of its centre, stamina 0.4 puts the centre at -0.6 and the
        // edges at -1 and -0.2.
        StamProgress->transform.setLocalScale({stam, 1});
        StamProgress->transform.setLocalPosition({stam - 1, 0});
    }
    if (spProg) spProg->color = stam > 0.2f ? eng::Color{1, 1, 0, 1} : eng::Color{0, 0, 0, 1};

    const float dy = pd.direction.y;
    // Pushing the stick up launches the body with its sideways speed kept: dy 0.5 gives an upward
    // speed of 15. Combat, a stun or stunned arms prevent it.
    if (Control && dy > 0.4f && !pd.Combat && pd.stunBras <= 1 && !stunned && pd.rb2)
        pd.rb2->setVelocity({pd.rb2->velocity().x, 30 * dy});
    // Copied after the test above, so the launch uses the value of the previous step.
    Control = pd.control;

    // Refills only below 0.4 and between attacks, 0.001 a step, so an empty bar needs about 400
    // steps. Stamina above 0.4 does not grow here.
    if (time > 0 && stam < 0.4f && !attacking()) stam += 0.001f;
    if (UIControl.size() > 1 && UIControl[1]) UIControl[1]->setActive(!stunned);
    time += 1;
}

}  // namespace knockabout
