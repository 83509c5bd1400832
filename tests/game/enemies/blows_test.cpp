// Whose blow a hit is: a fighter's blows are those of its own attacks and of what it launched; a
// fighter it summoned strikes for itself.
#include "game/abilities/bomb.h"
#include "game/combat/damage_zones.h"
#include "game/combat/launch_pool.h"
#include "game/enemies/bomb_launch.h"
#include "game/enemies/toxic_boss.h"
#include "game/fighters/blows.h"
#include "tests/fixtures/game_test.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::PlayerDirection;
using knockabout::strikerOf;

class Blows : public EnemyWorld {};

// Two bombers each throw from the same kind of pool: every bomb in flight, and the blast it sets
// off, belong to the bomber that threw it; the pool entries that were never thrown belong to no one.
TEST_F(Blows, ALaunchedBombAndItsBlastAreItsThrowersBlows) {
    PlayerDirection* a = place("template/enemy/bomber", -3);
    PlayerDirection* b = place("template/enemy/bomber", 3);
    world->runSteps(2);
    for (PlayerDirection* pd : {a, b}) {
        brainOf(pd)->cancelInvoke("Analyse");
        brainOf(pd)->setEnabled(false);
    }
    auto* throwA = a->gameObject().find("Throw")->getComponent<knockabout::bombLaunch>();
    auto* throwB = b->gameObject().find("Throw")->getComponent<knockabout::bombLaunch>();
    EXPECT_EQ(strikerOf(throwA), &a->gameObject()) << "its own attack";

    a->direction = {1, 0};
    b->direction = {-1, 0};
    throwA->setEnabled(true);
    run(0.3f);
    throwB->setEnabled(true);
    run(0.5f);
    ASSERT_TRUE(throwA->elecBallChoose && throwB->elecBallChoose);
    eng::GameObject& bombA = throwA->elecBallChoose->gameObject();
    eng::GameObject& bombB = throwB->elecBallChoose->gameObject();
    ASSERT_NE(&bombA, &bombB);
    EXPECT_EQ(strikerOf(bombA.getComponent<knockabout::BombTimer>()), &a->gameObject());
    EXPECT_EQ(strikerOf(bombB.getComponent<knockabout::BombTimer>()), &b->gameObject());
    auto* blast = bombA.getComponentInChildren<knockabout::explosion>(true);
    ASSERT_TRUE(blast);
    EXPECT_EQ(strikerOf(blast), &a->gameObject()) << "what the bomb sets off";
    const int idle = knockabout::freeEntry(throwA->elecBall);
    ASSERT_GE(idle, 0);
    EXPECT_EQ(strikerOf(throwA->elecBall[size_t(idle)]->getComponent<knockabout::BombTimer>()), nullptr)
        << "a bomb never thrown is no one's";
}

// The toxic boss's summoned fighter strikes for itself, not for the boss.
TEST(SummonBlows, ASummonedFightersAttacksAreItsOwn) {
    auto world = testing_support::gameWorld(1);
    world->loadScene("scenario/boss-toxic");
    world->runSteps(2);
    eng::GameObject* boss = world->find("Boss");
    ASSERT_TRUE(boss);
    auto* brain = boss->getComponent<knockabout::ennemyManag>();
    brain->cancelInvoke("Analyse");
    brain->setEnabled(false);
    auto* summon = boss->find("Summon")->getComponent<knockabout::ToxicNewBoss>();
    EXPECT_EQ(strikerOf(summon), boss);
    summon->setEnabled(true);
    world->runSteps(summon->DataPunch->AttackTime + 2);
    ASSERT_EQ(summon->summoned.size(), 1u);
    eng::GameObject* made = summon->summoned[0].get();
    ASSERT_TRUE(made);
    int attacks = 0;
    for (auto* a : made->getComponentsInChildren<knockabout::StepAttack>(true)) {
        ++attacks;
        EXPECT_EQ(strikerOf(a), made) << a->gameObject().path();
    }
    EXPECT_GE(attacks, 1);
}

}  // namespace
}  // namespace enemy_test
