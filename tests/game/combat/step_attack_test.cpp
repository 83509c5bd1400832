// The shared step machine, through the two attacks built on it: the aim, contact resolution, the
// ending of an attack whatever its data or re-timing, and the attack data's loader.
#include <string>

#include "engine/assets/assets.h"
#include "game/view/color_schemes.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::StepAttack;

// Runs the same checks on the sword and the fist through their common StepAttack interface. A test
// loads a duel, picks the attack by name, sets the player's direction and then starts the attack,
// whose first step takes the aim. From there it advances the world step by step, hands in contacts
// or alters the data and the counter, and expects the attack to go idle within a bounded number of
// steps. The remaining tests cover the data itself: what the loader must refuse and which assets
// must load.
class StepAttackTest : public CombatWorld {
protected:
    /// Starts the attack as the controller does and lets it take its first step.
    void startAttack(StepAttack& a) {
        a.setEnabled(true);
        world->runSteps(1);
    }
    StepAttack* attackNamed(const std::string& name) {
        if (name == "PunchPl") {
            // The fist has to be equipped before it is fetched; a name other than PunchPl gives
            // the sword.
            cc()->equipPower(kFistPower);
            return fist();
        }
        return sword();
    }
};

TEST_F(StepAttackTest, AZeroAimStrikesAlongTheZeroVectorNotAStaleOne) {
    for (const char* name : {"slicePl", "PunchPl"}) {
        SCOPED_TRACE(name);
        loadDuel(30);
        StepAttack& a = *attackNamed(name);
        // This first attack leaves (1, 0) in dirHit, so a second one that kept the old aim would
        // be caught below.
        player()->direction = {1, 0};
        startAttack(a);
        EXPECT_EQ(a.dirHit, (eng::Vec2{1, 0}));
        ASSERT_GT(stepsUntilIdle(a, 80), 0);

        player()->direction = {0, 0};
        startAttack(a);
        EXPECT_EQ(a.dirHit, (eng::Vec2{0, 0}));
        ASSERT_GT(stepsUntilIdle(a, 80), 0) << "a zero aim still runs its timeline";
    }
}

TEST_F(StepAttackTest, OfTwoContactsInOneStepTheLastIsResolved) {
    for (const char* name : {"slicePl", "PunchPl"}) {
        SCOPED_TRACE(name);
        loadDuel(30);
        // The enemies stand on opposite sides, at 30 and -30, so the contacts that count are the
        // two handed in by hand.
        auto* second =
            world->instantiate("template/fighter/enemy", {-30, 0})->getComponent<knockabout::UnitLife>();
        world->runSteps(1);
        StepAttack& a = *attackNamed(name);
        player()->direction = {1, 0};
        startAttack(a);
        while (a.time < a.DataPunch->PrepTime) world->runSteps(1);
        ASSERT_TRUE(a.running());

        // Both calls fall between the same two world steps. A contact is only noted here and takes
        // effect in the next step, which is why the second call can replace the first.
        a.contactEnnemy(enemy(), *enemyBody("Chest"));
        a.contactEnnemy(second, *second->gameObject().find("Chest")->getComponent<eng::Rigidbody2D>());
        world->runSteps(1);
        // MaxHp is the health that blows reduce and MAXHPt the full amount, so equal values mean
        // an unhurt fighter.
        EXPECT_EQ(enemy()->MaxHp, enemy()->MAXHPt) << "the first contact was overwritten";
        EXPECT_LT(second->MaxHp, second->MAXHPt) << "the last contact is the one resolved";
    }
}

// Data the loader refuses, and a re-timed counter, must not leave an attack running.
struct Broken {
    const char* what;
    // Written straight into a copy of the data, past the loader, so a value of 1 reaches the
    // attack although the loader rejects it.
    int recoveryTime;
    int jumpTo;  ///< > 0: the counter is set to this step in the middle of the strike
};

class AnAttackAlwaysEnds : public StepAttackTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(AnAttackAlwaysEnds, WhateverItsCountdown) {
    const Broken& b = GetParam();
    for (const char* name : {"slicePl", "PunchPl"}) {
        SCOPED_TRACE(name);
        loadDuel(30);
        StepAttack& a = *attackNamed(name);
        knockabout::Punch data = *a.DataPunch;
        data.RecoveryTime = b.recoveryTime;
        // The attack now reads the local copy and the loaded asset stays as it was. The copy must
        // live for as long as the attack is stepped.
        a.DataPunch.ptr = &data;
        player()->direction = {1, 0};
        startAttack(a);
        a.hitthings = true;  // a hit: the recovery countdown runs
        if (b.jumpTo > 0) {
            while (a.time < data.PrepTime) world->runSteps(1);
            // Jumping to 40 skips the counter values in between, so an ending that waited for one
            // exact value would never come.
            a.time = b.jumpTo;
        }
        // The limit is one whole timeline plus five steps of slack; with no recovery it is
        // AttackTime + 5.
        EXPECT_GT(stepsUntilIdle(a, data.AttackTime + data.RecoveryTime + 5), 0) << b.what;
        EXPECT_FALSE(player()->Combat);
    }
}

INSTANTIATE_TEST_SUITE_P(Countdowns, AnAttackAlwaysEnds,
                         ::testing::Values(Broken{"no recovery at all", 0, 0},
                                           Broken{"a recovery of one step", 1, 0},
                                           Broken{"a counter re-timed past the strike's end", 6, 40}));

struct BadPunch {
    // The field the error message has to name, not merely the one the patch changes.
    const char* field;
    const char* json;
};

class PunchLoader : public CombatWorld, public ::testing::WithParamInterface<BadPunch> {};

TEST_P(PunchLoader, RejectsDataThatWouldLeaveAnAttackRunning) {
    const BadPunch& b = GetParam();
    eng::Json j =
        eng::Json::parse(R"({"PrepTime": 5, "HitboxTime": 4, "AttackTime": 12, "RecoveryTime": 6})");
    // A merge patch replaces the keys it names and keeps the rest. With AttackTime patched to 0,
    // the other three stay at 5, 4 and 6, so the refusal can be put down to that one field.
    j.merge_patch(eng::Json::parse(b.json));
    world->assets().add("punch/broken", j);
    try {
        world->assets().load<knockabout::Punch>("punch/broken");
        // FAIL returns from the test and does not throw, so the handler below sees only what load
        // threw.
        FAIL() << "accepted " << b.json;
    } catch (const eng::LoadError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("punch/broken"), std::string::npos) << msg;
        // The leading colon and space tie the name to its place in the message; a mention of the
        // field elsewhere would not do.
        EXPECT_NE(msg.find(std::string(": ") + b.field), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(BadFields, PunchLoader,
                         ::testing::Values(BadPunch{"RecoveryTime", R"({"RecoveryTime": 1})"},
                                           BadPunch{"RecoveryTime", R"({"RecoveryTime": -3})"},
                                           BadPunch{"AttackTime", R"({"AttackTime": 0})"},
                                           BadPunch{"PrepTime", R"({"PrepTime": -1})"},
                                           BadPunch{"HitboxTime", R"({"HitboxTime": -2})"},
                                           BadPunch{"sounds", R"({"sounds": ["sound/none"]})"}));

// The counterpart to the refusals above: the game's own data must get through the same typed
// loading.
TEST_F(CombatWorld, TheCombatDataAssetsLoad) {
    for (const char* address : {"punch/sword", "punch/fist"})
        EXPECT_NO_THROW(world->assets().load<knockabout::Punch>(address)) << address;
    EXPECT_NO_THROW(world->assets().load<knockabout::ArmeSO>("weapon/sword"));
    for (const char* address : {"colors/enemy", "colors/player"})
        EXPECT_NO_THROW(world->assets().load<knockabout::colorEnnemy>(address)) << address;
}

}  // namespace
}  // namespace combat_test
