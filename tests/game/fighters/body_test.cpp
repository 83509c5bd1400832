// PlayerDirection's walking rules and Pied's slope reading, on real bodies.
#include "game/fighters/pied.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

class FighterBody : public FighterWorld {
protected:
    // The 25 steps let the fighter land and settle, so the tests start from a standing body and
    // not from the drop.
    knockabout::PlayerDirection* standing() {
        addFloor();
        auto* pd = spawn("template/fighter/player");
        world->runSteps(25);
        return pd;
    }
};

struct DeadZoneCase {
    float dx;
    bool facing;
};

class FighterBodyDeadZone : public FighterBody, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(FighterBodyDeadZone, SmallHorizontalInputResetsAccelAndKeepsFacingAndCharge) {
    auto* pd = standing();
    // None of these are resting values, so a reset of accel and an untouched charge can both be
    // seen after the step.
    pd->Dir = GetParam().facing;
    pd->charge = 0.3f;
    pd->accel = 1.7f;
    pd->direction = {GetParam().dx, 0};
    world->runSteps(1);
    EXPECT_FLOAT_EQ(pd->accel, 1);
    EXPECT_EQ(pd->Dir, GetParam().facing);
    EXPECT_FLOAT_EQ(pd->charge, 0.3f);
}

// An input of exactly 0.1 either way still counts as none. The nonzero cases push against the
// facing they start with, so a turn made by mistake would show.
INSTANTIATE_TEST_SUITE_P(FighterInputs, FighterBodyDeadZone,
                         ::testing::Values(DeadZoneCase{0, true}, DeadZoneCase{0.1f, false}, DeadZoneCase{-0.1f, true},
                                           DeadZoneCase{0.05f, false}, DeadZoneCase{-0.07f, true}));

TEST_F(FighterBody, InputJustPastTheDeadZoneTurnsTheFighter) {
    auto* pd = standing();
    pd->Dir = true;
    pd->direction = {-0.11f, 0};
    world->runSteps(1);
    EXPECT_FALSE(pd->Dir);
    EXPECT_LT(pd->charge, 0);
}

TEST_F(FighterBody, ReversingFromFullSpeedTurnsForSixSteps) {
    auto* pd = standing();
    pd->direction = {1, 0};
    world->runSteps(30);
    // The premise of the test: at a smaller charge the turn could take fewer steps than the six
    // counted below.
    ASSERT_FLOAT_EQ(pd->charge, 0.5f);
    pd->direction = {-1, 0};
    for (int step = 1; step <= 6; ++step) {
        world->runSteps(1);
        // Each turning step sets accel to 1.3 before the usual 0.03 increase.
        EXPECT_NEAR(pd->accel, 1.33f, 1e-5) << "step " << step;
    }
    // With no turn to put accel back to 1.3, the usual increase now adds up: 1.33 + 0.03 = 1.36.
    world->runSteps(1);
    EXPECT_NEAR(pd->accel, 1.36f, 1e-5) << "the seventh step no longer turns";
    EXPECT_FALSE(pd->Dir);
}

TEST_F(FighterBody, MovementLockHoldsForThirtySixSteps) {
    auto* pd = standing();
    const float x0 = pd->rb2->position().x;
    pd->stunBras = 9999;
    pd->direction = {1, 0};
    for (int step = 1; step <= 35; ++step) {
        world->runSteps(1);
        // After 35 divisions by 1.3, 9999 is still about 1.03. The 36th brings it to about 0.79,
        // which releases the fighter.
        ASSERT_GT(pd->stunBras, 1) << "step " << step;
    }
    // Some sway of the body is allowed, but far less than the walk of over 1 unit expected after
    // the release.
    EXPECT_LT(pd->rb2->position().x - x0, 0.3f) << "no walking while locked";
    world->runSteps(1);
    EXPECT_LE(pd->stunBras, 1) << "36 divisions by 1.3 bring 9999 to 1 or below";
    world->runSteps(25);
    EXPECT_GT(pd->rb2->position().x - x0, 1) << "walks once released";
}

TEST_F(FighterBody, CrouchingIsRefusedDuringAnAttack) {
    auto* pd = standing();
    pd->Combat = true;
    pd->direction = {0, -1};
    world->runSteps(1);
    EXPECT_EQ(pd->state, 0);
    // The direction stays down throughout, so the crouch starts as soon as the attack ends, with
    // no new input needed.
    pd->Combat = false;
    world->runSteps(1);
    EXPECT_EQ(pd->state, 1);
}

// A lone foot dropped flat onto ground tilted by `slope` degrees: its first contact reads the slope.
struct SlopeCase {
    float slope;
    float dx;
    float angle;   // expected; 7 is the value set before the contact (kept)
    float inclin;  // expected
    bool ground;   // the contact gives ground control
};

class FighterBodySlope : public FighterBody, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(FighterBodySlope, FirstFootContactReadsTheSlope) {
    const SlopeCase k = GetParam();
    const eng::Vec2 normal = eng::rotate({0, 1}, k.slope);
    world->build({{"name", "Slope"},
                  {"tag", "Ground"},
                  {"rotation", k.slope},
                  {"components", {{{"type", "Rigidbody2D"}, {"bodyType", 2}}, {{"type", "BoxCollider2D"}, {"size", {40, 1}}}}}},
                 "slope");
    // Half the slope's thickness is 0.5 and half the foot's side 0.1, so the foot starts 0.02
    // above the surface. It is turned like the slope and lands flat.
    const eng::Vec2 at = normal * (0.5f + 0.12f);
    eng::GameObject* body = world->build(
        {{"name", "Body"},
         {"components", {{{"type", "PlayerDirection"}, {"angle", 7}, {"inclin", 0.3}, {"control", true}, {"direction", {k.dx, 0}}}}},
         {"children",
          {{{"name", "Foot"},
            {"position", {at.x, at.y}},
            {"rotation", k.slope},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", 0.3}},
              {{"type", "BoxCollider2D"}, {"size", {0.2, 0.2}}},
              {{"type", "Pied"}, {"DirPLayer", ""}, {"autrepied", "Foot"}}}}}}}},
        "lone foot");
    auto* pd = body->getComponent<knockabout::PlayerDirection>();
    auto* foot = body->find("Foot")->getComponent<eng::Rigidbody2D>();
    int steps = 0;
    // Stops at the first touch, so the values below come from that contact and not from later
    // sliding. The limit of 100 steps keeps a foot that misses from looping for ever.
    while (!foot->isTouchingLayers() && steps < 100) {
        world->runSteps(1);
        ++steps;
    }
    ASSERT_LT(steps, 100) << "the foot never reached the slope";
    // Up to 50 degrees the angle is stored and inclin is the negative slope over 50, so 30 gives
    // -0.6. Walking right flips only the sign of the angle. Steeper slopes keep the old angle of 7
    // and set inclin to 0.
    EXPECT_NEAR(pd->angle, k.angle, 0.05);
    EXPECT_NEAR(pd->inclin, k.inclin, 0.002);
    EXPECT_EQ(body->find("Foot")->getComponent<knockabout::Pied>()->haut, k.ground);
    // Control starts out true, so the 80.5 degree case shows that the contact actively takes it
    // away.
    EXPECT_EQ(pd->control, k.ground);
}

// The tilted box faces up-left, so the reading is negative unless the fighter walks right (uphill).
// Rotated boxes never give exactly 50 or 80 degrees in floats: the borders are tested half a degree off.
INSTANTIATE_TEST_SUITE_P(FighterSlopes, FighterBodySlope,
                         ::testing::Values(SlopeCase{30, 0, -30, -0.6f, true}, SlopeCase{30, 1, 30, -0.6f, true},
                                           SlopeCase{49.5f, 0, -49.5f, -0.99f, true}, SlopeCase{50.5f, 0, 7, 0, true},
                                           SlopeCase{79.5f, 0, 7, 0, true}, SlopeCase{80.5f, 0, 7, 0, false}));

}  // namespace
}  // namespace fighter_test
