// The kick boots' twin in the shipped playground, started by name as its L button does: no stamina
// cost, every kick grabs and the body stays limp with its load until an abort, hits and running kicks
// feed the rage gauge, and a stun flings the load without switching its side back at once.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/combat/combat_control.h"
#include "game/combat/hit_one2.h"
#include "game/fighters/bars.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/fixtures/game_test.h"

namespace combat_test {
namespace {

using knockabout::Hit_one2;
using knockabout::PlayerDirection;
using knockabout::UnitLife;

class KickTwin : public testing_support::GameTest {
protected:
    /// The playground with its enemy `enemyX` ahead of the player and a full stamina bar.
    void load(float enemyX = 2.5f) {
        world->loadScene("scene/playground");
        world->find("Enemy")->transform.setPosition({enemyX, 0});
        world->runSteps(5);
        player = world->find("Player")->getComponent<PlayerDirection>();
        playerLife = player->getComponent<UnitLife>();
        enemy = world->find("Enemy")->getComponent<UnitLife>();
        cc = world->find("Combat")->getComponent<knockabout::combatControl>();
        rage = world->find("RageBar")->getComponent<knockabout::rageManag>();
        twin = world->find("Moves")->find("KickTwin")->getComponent<Hit_one2>();
        ASSERT_NE(twin, nullptr);
        cc->stam = 1;
    }
    /// Starts a kick along +x with the attack button up, as the playground's button does.
    void kick(eng::Vec2 aim = {1, 0}) {
        player->direction = aim;
        twin->Begin();
    }
    /// Steps until `done` holds; false past `limit` steps.
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world->runSteps(1);
        }
        return done();
    }
    bool grabbed() { return runUntil([this] { return twin->GrabEnnemy; }, 60); }

    PlayerDirection* player = nullptr;
    UnitLife* playerLife = nullptr;
    UnitLife* enemy = nullptr;
    knockabout::combatControl* cc = nullptr;
    knockabout::rageManag* rage = nullptr;
    Hit_one2* twin = nullptr;
};

TEST_F(KickTwin, TheLButtonStartsItWithItsBootsAlreadyOnTheFeet) {
    load(30);
    ASSERT_EQ(twin->Hitbox.size(), 2u);
    EXPECT_EQ(twin->Hitbox[0]->parent(), &player->Pied1->gameObject());
    EXPECT_EQ(twin->piedSkin[1]->parent(), &player->Pied2->gameObject());
    EXPECT_FALSE(twin->enabled());
    player->direction = {1, 0};
    world->input().keyEvent('l', true);
    world->runSteps(2);
    world->input().keyEvent('l', false);
    EXPECT_TRUE(twin->enabled());
    EXPECT_GT(twin->time, 0) << "the kick runs";
    EXPECT_FALSE(player->piedScript1->enabled()) << "the body went limp";
}

TEST_F(KickTwin, AKickCostsNoStaminaAndCapsTheGaugesStamina) {
    const struct {
        float before, after;
    } rows[] = {{1.05f, 1.01f}, {1.02f, 1.02f}, {0.3f, 0.3f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.before);
        load(30);
        cc->stam = 0.3f;
        rage->stamina = r.before;
        kick();
        world->runSteps(3);
        ASSERT_TRUE(twin->enabled());
        EXPECT_FLOAT_EQ(rage->stamina, r.after);
        EXPECT_NEAR(cc->stam, 0.3f, 0.004f) << "only the bar's own refill moves it";
    }
}

TEST_F(KickTwin, EveryKickGrabsAndKeepsItsLoadAwakeUntilAnAbort) {
    load();
    enemy->StunActivate(3);  // already down: the grab cuts its stun short
    kick();
    ASSERT_FALSE(cc->Press);
    ASSERT_TRUE(grabbed()) << "no button held, and still a grab";
    EXPECT_TRUE(enemy->Ally);
    world->runSteps(80);
    EXPECT_FALSE(enemy->stun) << "awake in the grip";
    EXPECT_TRUE(twin->enabled()) << "the kick never ends by itself";
    EXPECT_TRUE(twin->GrabEnnemy) << "an awake load is not let go";
    EXPECT_TRUE(twin->end);
    EXPECT_EQ(player->stunBras, 50);
    EXPECT_FALSE(player->jambe_1->enabled());
    EXPECT_FALSE(player->corpsScript1->enabled());
    const eng::Vec2 foot = player->Pied1->position();
    const eng::Vec2 tip = twin->boutPiedPos[0]->transform.position();
    EXPECT_LT((enemy->playDir->rb->position() - (tip + (tip - foot) * 3)).magnitude(), 1.5f)
        << "carried at the boot tip";
}

TEST_F(KickTwin, HitsAndRunningKicksFeedTheRage) {
    constexpr float full = -1;  // the gauge reached 1 and stays full
    const struct {
        const char* what;
        float run;     // the torso's speed along the aim at the start
        float enemyX;
        float rageAfter;
    } rows[] = {
        {"a standing kick that strikes adds 0.3", 0, 2.5f, 0.4f},
        {"a running kick that strikes fills the gauge", 10, 2.5f, full},
        {"a running kick that misses sets a half gauge", 10, 30, 0.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        load(r.enemyX);
        rage->Rage = 0.1f;
        player->rb2->setVelocity({r.run, 0});
        kick();
        ASSERT_TRUE(runUntil([this] { return twin->end; }, 120));
        if (r.rageAfter == full)
            EXPECT_TRUE(rage->isFull()) << rage->Rage;
        else
            EXPECT_NEAR(rage->Rage, r.rageAfter, 0.02f);
    }
}

TEST_F(KickTwin, AStunFlingsTheLoadAwakeOnThePlayersSideAndGivesTheFeetBack) {
    load();
    kick();
    ASSERT_TRUE(grabbed());
    world->runSteps(30);
    enemy->StunActivate(3);
    ASSERT_TRUE(enemy->stun);
    playerLife->StunActivate(1);
    player->direction = {-1, 0};  // the stun cleared the aim
    world->runSteps(1);
    EXPECT_FALSE(twin->enabled()) << "the stun aborts the hold";
    EXPECT_FALSE(twin->GrabEnnemy);
    EXPECT_FALSE(enemy->stun) << "let go awake";
    EXPECT_LT(enemy->playDir->rb2->velocity().x, -20) << "flung along the aim";
    EXPECT_TRUE(enemy->Ally) << "no side change at the abort";
    EXPECT_EQ(player->stunBras, 50);
    EXPECT_TRUE(player->piedScript1->enabled()) << "the feet are given back; the stun's end does the rest";
    // The player's stun slows time down: give the delayed calls room.
    world->runSeconds(3);
    EXPECT_FALSE(enemy->Ally) << "back on its own side, or the level would wait for it for good";
    EXPECT_EQ(enemy->playDir->rb->gameObject().layer(), 10);
}

}  // namespace
}  // namespace combat_test
