// The default sword as a player meets it: the first slash of a new sword aims the arm, and after a
// stroke on flat ground the fighter is back on its feet within a second.
#include <cmath>

#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::slicePl;

class SwordFeel : public CombatWorld {
protected:
    float tilt() const { return std::abs(eng::wrap180(player()->rb->rotation())); }
};

TEST_F(SwordFeel, TheFirstSlashOfANewSwordAimsTheArm) {
    loadDuel(30);
    world->runSteps(50);
    slicePl& s = *sword();
    ASSERT_EQ(s.numAttack, 0);
    EXPECT_EQ(player()->arme.get(), s.rb.get()) << "the wind-up pulls back the blade the player holds";
    const float d2 = (s.rb->position() - player()->main_1->position()).sqrMagnitude();
    EXPECT_GT(d2, 3.8f) << "a settled sword's body stands where the first slash looks for it";
    EXPECT_LT(d2, 4.9f);

    // Aim down: the arm turns to atan2 - 90 = -180 during the wind-up of this very first slash.
    const float target = -180;
    auto off = [&] { return std::abs(eng::wrap180(player()->main_1->rotation() - target)); };
    player()->direction = {0, -1};
    cc()->onPress(2);
    const float before = off();
    while (s.time < s.DataPunch->PrepTime) world->runSteps(1);
    EXPECT_LT(off(), before * 0.5f) << "the hand turns toward the aim, from " << before << " degrees off";
}

TEST_F(SwordFeel, AfterAStrokeOnFlatGroundTheFighterStandsWithinASecond) {
    // Strokes as a hand-played player makes them: the stick held along the aim through the slash,
    // toward a fighter within the lunge's reach or at nothing, first and second strokes.
    struct Stroke {
        float enemyX;
        eng::Vec2 aim;
        int stroke;
    };
    const Stroke strokes[10] = {
        {3, {1, 0}, 0},    {5, {1, 0}, 0},      {8, {1, 0.3f}, 0},  {-4, {-1, 0}, 0},    {-7, {-1, -0.3f}, 0},
        {30, {1, 0}, 0},   {30, {-1, 0.3f}, 0}, {3, {1, 0}, 1},     {6, {1, -0.3f}, 1}, {-5, {-1, 0.2f}, 1},
    };
    int upright = 0;
    for (const Stroke& k : strokes) {
        loadDuel(k.enemyX);
        world->runSteps(50);
        sword()->numAbility = k.stroke;
        player()->direction = k.aim.normalized();
        cc()->onPress(2);
        world->runSteps(1);
        cc()->onRelease(2);
        ASSERT_GT(stepsUntilIdle(*sword(), 200), 0);
        player()->direction = {};
        float worst = 0;
        for (int i = 0; i < 50; ++i) {
            world->runSteps(1);
            worst = std::max(worst, tilt());
        }
        std::printf("enemy %.0f aim (%.1f, %.1f) stroke %d: tilt %.1f one second after the stroke, worst %.1f\n",
                    k.enemyX, k.aim.x, k.aim.y, k.stroke, tilt(), worst);
        if (tilt() < 20) ++upright;
    }
    EXPECT_GE(upright, 9);
}

TEST_F(SwordFeel, AfterAStrokeOfTheOtherBladesTheFighterStandsWithinASecond) {
    struct Stroke {
        int power;
        float enemyX;
        eng::Vec2 aim;
        bool charged;  ///< the button held until the charge
    };
    const Stroke strokes[] = {
        {11, 2.5f, {1, 0}, false}, {11, 30, {-1, 0.3f}, false}, {11, -3, {-1, 0}, false}, {11, 6, {1, 0}, true},
        {11, 30, {1, 0}, true},    {12, 1.5f, {1, 0}, false},   {12, 30, {1, 0.3f}, false}, {12, -2, {-1, 0}, false},
        {12, 1.5f, {1, 0}, true},  {12, 30, {-1, 0}, true},
    };
    int upright = 0, n = 0;
    for (const Stroke& k : strokes) {
        ++n;
        loadDuel(k.enemyX);
        world->runSteps(50);
        cc()->AbilitiesNum = {k.power, k.power};
        player()->direction = k.aim.normalized();
        cc()->onPress(0);
        if (k.charged) world->runSteps(32);
        cc()->onRelease(0);
        ASSERT_GT(stepsUntilIdle(*cc()->secAbility, 200), 0);
        player()->direction = {};
        world->runSteps(50);
        std::printf("power %d enemy %.1f aim (%.1f, %.1f)%s: tilt %.1f one second after the stroke\n", k.power,
                    k.enemyX, k.aim.x, k.aim.y, k.charged ? " charged" : "", tilt());
        if (tilt() < 20) ++upright;
    }
    EXPECT_GE(upright, n - 1);
}

}  // namespace
}  // namespace combat_test
