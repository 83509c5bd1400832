// At a desktop the arrows and W/A/S/D push the movement stick of the shipped level, so the player
// walks and aims from the keyboard exactly as with a finger on the stick.
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/fighters/player_direction.h"
#include "game/view/joystick.h"
#include "tests/fixtures/game_test.h"

namespace {

using eng::Vec2;
namespace key = eng::key;

// Works on the shipped level, so the stick's path in the scene and the links from keys to stick to
// player are tested as the game has them.
class KeyboardStick : public testing_support::GameTest {
protected:
    void loadLevel() {
        // Chosen before the load, because the scene builds its level while loading.
        knockabout::GenLevel::levelOverride(*world) = 0;
        world->loadScene("scene/game");
        world->runSeconds(0.1f);
        player = world->find("Player")->getComponent<knockabout::PlayerDirection>();
        stick = world->find("Canvas/Controls/MoveStick/LeftStick")->getComponent<knockabout::LeftJoystick>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(stick, nullptr);
    }
    void press(std::initializer_list<int> keys, bool down) {
        for (int k : keys) world->input().keyEvent(k, down);
        // One frame for the whole group, so keys of a pair arrive together, and that single frame
        // must bring them through the stick to the player.
        world->frame(0.02f);
    }
    knockabout::PlayerDirection* player = nullptr;
    knockabout::LeftJoystick* stick = nullptr;
};

TEST_F(KeyboardStick, KeysPushTheStickTheWayTheyPoint) {
    loadLevel();
    // A diagonal of two keys is brought back to length 1, about 0.707 on each axis; simply adding
    // them would give 1.414 and a faster walk.
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        Vec2 direction;
    };
    // Two keys for the same way count once, and opposite keys cancel to rest.
    const Case cases[] = {
        {"right", {key::Right}, {1, 0}},
        {"a", {key::A}, {-1, 0}},
        {"w", {key::W}, {0, 1}},
        {"down", {key::Down}, {0, -1}},
        {"left and up", {key::Left, key::Up}, {-d, d}},
        {"d and s", {key::D, key::S}, {d, -d}},
        {"right and d together", {key::Right, key::D}, {1, 0}},
        {"left against right", {key::Left, key::Right}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.keys, true);
        // The stick's own output, the one a finger sets, carries the keys; the player reads it.
        EXPECT_NEAR(stick->inputDirection.magnitude(), c.direction.magnitude() * 0.25f, 1e-5f);
        EXPECT_NEAR(player->direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(player->direction.y, c.direction.y, 1e-5f);
        // Released before the next case, since a key still held would add to its direction.
        press(c.keys, false);
        EXPECT_EQ(player->direction, (Vec2{})) << "letting go lets go of the stick";
        EXPECT_EQ(stick->inputDirection, (Vec2{}));
    }
}

TEST_F(KeyboardStick, HeldRightWalksThePlayerRight) {
    loadLevel();
    float start = player->rb->position().x;
    world->input().keyEvent(key::Right, true);
    world->runSeconds(2);
    // At that speed two seconds make about 14 units, so 5 leaves ample room for getting under way.
    EXPECT_GT(player->rb->position().x - start, 5) << "about 7 units a second";
}

TEST_F(KeyboardStick, AFingerOnTheStickWinsAndTheEditorKeepsItsKeys) {
    loadLevel();
    // Sets the stick's state by hand as a finger would. The key alone would give (0.25, 0), so an
    // unchanged (0, 0.1) proves the touch has precedence.
    stick->IsTouching = true;
    stick->inputDirection = {0, 0.1f};
    press({key::Right}, true);
    EXPECT_EQ(stick->inputDirection, (Vec2{0, 0.1f}));
    press({key::Right}, false);
    stick->IsTouching = false;
    // No real finger exists to be lifted, so the output is cleared by hand; otherwise the old push
    // would still be there in the editor check.
    stick->inputDirection = {};

    // In the editor the same letters fly the camera, so neither the stick nor the player may react
    // to them.
    world->state<knockabout::PlayState>().editor = true;
    press({key::D, key::Up}, true);
    EXPECT_EQ(player->direction, (Vec2{}));
    EXPECT_EQ(stick->inputDirection, (Vec2{}));
}

}  // namespace
