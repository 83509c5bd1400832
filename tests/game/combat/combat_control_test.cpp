// The player's combat controller: equipping every power number, the buttons, stamina and the
// carried state at the start of a level.
#include <string>

#include "game/combat/poses.h"
#include "game/combat/power_display.h"
#include "game/core/game_instance.h"
#include "game/core/settings_keys.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::combatControl;

/// What each power number equips: its behaviour, where its object hangs ("controller", "hand", or
/// null for the fist), whether arm 1 is left to the body and whether hand 1 steers a weapon (a gun
/// only turns the hand while it shoots).
struct Equip {
    const char* behaviour;
    const char* mount;
    bool arm1Free;
    // Read only for rows with a mount. The fist rows keep the default true, but their branch
    // expects `controlArme` to be false.
    bool weaponHand = true;
};
// The index is the power number, so the order of the rows matters and the loop bound of 13 must
// grow with the table.
const Equip equips[14] = {
    {"PunchPl", nullptr, true},          {"Hit_one1", "head", true, false},    // 0, 1 kick boots
    {"slicePl", "controller", false},    {"GriffePl", "controller", false},    // 2 sword, 3 claws
    {"GantPl", "controller", true},      {"ShotPl", "hand", true, false},      // 4 gauntlet, 5 gun
    {"ShotPl", "hand", true, false},     {"ShotPl", "hand", true, false},      // 6, 7 guns
    {"energyBlast", "hand", true, false}, {"fouetPl", "hand", false},          // 8 blast, 9 whip
    {"MotorPl", "controller", true, false}, {"KatanaPl", "controller", false},  // 10 bike, 11 katana
    {"GreatSwordPl", "controller", false}, {"PunchPl", nullptr, true},         // 12 great sword, 13
};

// One controller goes through all the numbers in turn, so each equip also has to undo the one
// before it. Number 13 comes right after the great sword, which shows that falling back to the
// fist releases both the arm and the weapon hand.
TEST_F(CombatWorld, EveryPowerNumberEquipsSomethingThatFights) {
    loadDuel(30);
    combatControl& c = *cc();
    for (int n = 0; n <= 13; ++n) {
        SCOPED_TRACE(n);
        // Both slots hold n, so the press on button 0 further down fights with the power under
        // test instead of equipping another.
        c.AbilitiesNum = {n, n};
        c.equipPower(n);
        world->runSteps(1);
        EXPECT_EQ(c.SecondPowerValue, n);
        ASSERT_NE(c.secAbility.get(), nullptr);
        const Equip& e = equips[n];
        EXPECT_EQ(std::string(c.secAbility->type()->name), e.behaviour);
        if (e.mount) {
            ASSERT_TRUE(c.SecondWeapon);
            const std::string mount = e.mount;
            eng::GameObject* parent = mount == "hand"   ? &player()->main_1->gameObject()
                                      : mount == "head" ? &player()->tete->gameObject()
                                                        : &c.gameObject();
            EXPECT_EQ(c.SecondWeapon->parent(), parent);
            EXPECT_EQ(player()->controlArme, e.weaponHand) << "weaponInit takes hand 1 as a weapon hand";
            EXPECT_EQ(player()->controlBras, e.arm1Free);
        } else {
            // For numbers whose weapon does not exist yet, and those that name none, the fist fights.
            EXPECT_EQ(c.secAbility.get(), fist());
            EXPECT_FALSE(c.SecondWeapon);
            EXPECT_FALSE(player()->controlArme) << "the last weapon's weaponRemove gave the hand back";
            EXPECT_TRUE(player()->controlBras);
        }
        // The stick must be off centre, since a centred one makes the button select and equip
        // without attacking.
        player()->direction = {1, 0};
        c.onPress(0);
        c.onRelease(0);
        EXPECT_TRUE(c.attacking());
        // A positive count means the attack ended within 120 steps. Waiting for it also keeps the
        // next equip from cutting into a running attack.
        EXPECT_GT(stepsUntilIdle(*c.secAbility, 120), 0);
    }
}

TEST_F(CombatWorld, SwappingWeaponsInTheMiddleOfASlashGivesTheBodyBack) {
    loadDuel(30);
    player()->direction = {1, 0};
    cc()->onPress(2);
    world->runSteps(8);
    // Proves the slash is still running, so the swap below interrupts it instead of following it.
    ASSERT_TRUE(player()->Combat);
    cc()->AbilitiesNum = {kFistPower, kFistPower};
    // With the stick centred the press only equips the fist. A new punch would set `Combat` again
    // and hide whether the slash had let go.
    player()->direction = {};
    cc()->onPress(0);
    world->runSteps(2);
    EXPECT_FALSE(player()->Combat);
    EXPECT_TRUE(player()->controlBras);
    EXPECT_FALSE(player()->controlArme);
}

TEST_F(CombatWorld, AnAbilityButtonWithTheStickCentredOnlySelectsAndEquips) {
    loadDuel(30);
    combatControl& c = *cc();
    // Different powers in the two slots show which one was read: button 1 gives slot 1 with power
    // 2, then button 0 gives slot 0 with power 3.
    c.AbilitiesNum = {3, 2};
    player()->direction = {};
    c.onPress(1);
    EXPECT_EQ(c.SelectedIcon, 1);
    EXPECT_EQ(c.SecondPowerValue, 2);
    c.onPress(0);
    EXPECT_EQ(c.SelectedIcon, 0);
    EXPECT_EQ(c.SecondPowerValue, 3);
    EXPECT_FALSE(c.attacking());
    EXPECT_FALSE(c.Press);
}

TEST_F(CombatWorld, TheMainButtonWithTheStickCentredMeditatesAndSwitchesTheSlot) {
    loadDuel(30);
    combatControl& c = *cc();
    c.AbilitiesNum = {3, 4};
    // A known starting slot, so the switch to 1 can be told from a slot that was already selected.
    c.SelectedIcon = 0;
    player()->direction = {};
    c.onPress(2);
    EXPECT_TRUE(c.medit->enabled());
    EXPECT_TRUE(c.noJoystickPress);
    EXPECT_EQ(c.SelectedIcon, 1);
    EXPECT_FALSE(c.attacking());
    // Meditation is held for a few steps before the release, and its end is checked after further
    // steps, not in the call itself.
    world->runSteps(3);
    c.onRelease(2);
    world->runSteps(3);
    EXPECT_FALSE(c.medit->enabled());
}

struct StaminaCase {
    float stam, cost, left;
};

class Stamina : public CombatWorld, public ::testing::WithParamInterface<StaminaCase> {};

// No step runs between setting the stamina and spending it, so the cost alone accounts for the
// result.
TEST_P(Stamina, ACostThatWouldLeaveAThousandthOrLessLeavesTwo) {
    loadDuel(30);
    cc()->stam = GetParam().stam;
    cc()->spendStamina(GetParam().cost);
    EXPECT_NEAR(cc()->stam, GetParam().left, 1e-6f);
}

// The remainder decides, not the cost: 0.001 - 0 is raised to 0.002 though nothing was spent, and
// 0.05 - 0.3 is negative and lands there too. In the last case 0.1015 - 0.1 leaves 0.0015, which
// is above a thousandth and stays, even though it is below the floor value.
INSTANTIATE_TEST_SUITE_P(Floor, Stamina,
                         ::testing::Values(StaminaCase{0.5f, 0.1f, 0.4f}, StaminaCase{0.001f, 0.0f, 0.002f},
                                           StaminaCase{0.0105f, 0.01f, 0.002f},
                                           StaminaCase{0.05f, 0.3f, 0.002f},
                                           StaminaCase{0.1015f, 0.1f, 0.0015f}));

TEST_F(CombatWorld, OutOfStaminaFallsBackToTheSwordOncePerLevel) {
    loadDuel(30);
    combatControl& c = *cc();
    // Starts from a gun, so that the later change to power 2 is visible.
    c.equipPower(5);
    c.stam = 0.001f;  // counts as empty
    world->runSteps(1);
    EXPECT_TRUE(c.outStamina);
    world->runSeconds(1.1f);
    EXPECT_EQ(c.SecondPowerValue, 2);
    c.equipPower(5);
    c.stam = 0;
    // Longer than the 1.1 s in which the first fall-back came, so a second one would have shown by
    // now.
    world->runSeconds(1.5f);
    EXPECT_EQ(c.SecondPowerValue, 5) << "the fall-back happens once per level";
}

class CarriedState : public CombatWorld {
protected:
    // The order matters: the stored values and the game instance must be in place before the scene
    // loads, because the controller takes its life, stamina and slots from them when it starts.
    void loadWith(float life, float energy) {
        auto& s = knockabout::settings::store();
        s.setFloat(knockabout::keys::life, life);
        s.setFloat(knockabout::keys::energy, energy);
        s.setInt(knockabout::keys::slot1, 4);
        s.setInt(knockabout::keys::slot2, 9);
        s.setInt(knockabout::keys::selectedSlot, 1);
        world->build(
            eng::Json::parse(R"({"name": "GameInstance", "components": [{"type": "GameInstance"}]})"),
            "test state");
        world->loadScene("scenario/sword-duel");
        // Switched off before the steps below, so it takes no part in them while the carried
        // values are checked.
        world->find("Duel")->setActive(false);
        world->runSteps(3);
    }
};

TEST_F(CarriedState, TheStoredLifeStandsAfterThePlayersOwnReset) {
    loadWith(37, 0.6f);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 37) << "the controller's init runs after UnitLife.init";
    EXPECT_FLOAT_EQ(cc()->stam, 0.6f);
    EXPECT_EQ(cc()->AbilitiesNum, (std::vector<int>{4, 9}));
    EXPECT_EQ(cc()->SelectedIcon, 1);
    // The selected slot 1 holds power 9, yet the sword is in hand: the stored slot is restored as
    // a selection without being equipped.
    EXPECT_EQ(cc()->SecondPowerValue, 2) << "every level starts with the default sword";
}

TEST_F(CarriedState, AStoredLifeOfATenthOrLessStartsAtOne) {
    // Exactly the limit, so this also shows that a tenth itself counts as too little.
    loadWith(0.1f, 0);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 1);
}

}  // namespace
}  // namespace combat_test
