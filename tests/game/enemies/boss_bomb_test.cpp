// The bomb boss's template on a real floor: its big bomb thrown every 4 s once it is below 95 % of
// its life, nothing after its death, a bomb still ticking taken back and restarted; its shield raised
// by its own repeating call and aimed at the other side.
#include <optional>

#include "game/abilities/bomb.h"
#include "game/enemies/boss_bomb.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::bombBoss;
using knockabout::BombTimer;

constexpr const char* kBomb = "template/boss/bomb";
constexpr int kEvery = 200;  // 4 s of steps

class BombBoss : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        boss = owner(kBomb);  // one step has run: the repeating call counts from there
        boss->direction = {1, 0.5f};
        life = lifeOf(boss);
        bb = boss->getComponent<bombBoss>();
        bomb = &bb->bombs->gameObject();
        // The throws alone: no shield in the way.
        bb->cancelInvoke("shieldCreate");
    }
    /// Runs until just before the call due `call` × 4 s after the boss came.
    void runToCall(int call) { world->runSteps(call * kEvery - 1 - ran_); ran_ = call * kEvery - 1; }
    /// Runs past that call: steps of 1/50 s add up to a hair under 4 s, so the call comes one step late.
    void passCall() {
        world->runSteps(2);
        ran_ += 2;
    }

    PlayerDirection* boss = nullptr;
    knockabout::UnitLife* life = nullptr;
    bombBoss* bb = nullptr;
    eng::GameObject* bomb = nullptr;
    int ran_ = 1;  // the step owner() ran
};

struct LifeCase {
    const char* name;
    float share;
    bool throws;
};

class BombThreshold : public BombBoss, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(BombThreshold, EveryFourSecondsOnlyBelowNinetyFivePercent) {
    life->MaxHp = life->MAXHPt * GetParam().share;
    for (int call = 1; call <= 2; ++call) {
        runToCall(call);
        EXPECT_FALSE(bomb->activeSelf()) << "not before the call " << call;
        passCall();
        EXPECT_EQ(bomb->activeSelf(), GetParam().throws) << "call " << call;
        if (!GetParam().throws) continue;
        EXPECT_EQ(bomb->layer(), 12) << "on the enemy side's attack layer";
        EXPECT_EQ(bomb->tag, "Loose");
        const eng::Vec2 v = bb->bombs->velocity();
        EXPECT_GT(v.x, 0);
        EXPECT_NEAR(v.y / v.x, 0.5f, 0.1f) << "along the boss's aim";
        // Gone off and back in the pool before the next call.
        world->runSteps(kEvery - 25);
        ran_ += kEvery - 25;
        EXPECT_FALSE(bomb->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Boss, BombThreshold,
                         ::testing::Values(LifeCase{"At96", 0.96f, false}, LifeCase{"At95", 0.95f, false},
                                           LifeCase{"At94", 0.94f, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BombBoss, ADeadBossThrowsNoLastBombAndStopsCalling) {
    life->MaxHp = life->MAXHPt * 0.5f;
    runToCall(1);
    life->MaxHp = 0;
    passCall();
    EXPECT_FALSE(bomb->activeSelf()) << "no bomb on the call that finds it dead";
    EXPECT_FALSE(bb->isInvoking("bombCreate"));
}

TEST_F(BombBoss, ABombStillTickingIsTakenBackAndCountsAgain) {
    life->MaxHp = life->MAXHPt * 0.5f;
    runToCall(1);
    passCall();
    ASSERT_TRUE(bomb->activeSelf());
    auto* timer = bomb->getComponent<BombTimer>();
    timer->timeToDesactive = 100000;  // still ticking at the next call
    world->runSteps(kEvery - 1);
    ASSERT_GT(timer->time, 150);
    world->runSteps(2);  // the call, then the step that moves it
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_LE(timer->time, 1) << "thrown again from a fresh count";
    EXPECT_LT((bb->bombs->position() - life->centre->position()).magnitude(), 1.0f) << "from the boss's centre";
}

TEST_F(BombBoss, ShieldComesByItsOwnCallAtTheBossAimedAtTheOtherSide) {
    ASSERT_GT(bb->shieldEvery, 0);
    bb->invokeRepeating("shieldCreate", bb->shieldEvery, bb->shieldEvery);
    eng::GameObject* shieldObject = bb->Shield.get();
    run(bb->shieldEvery - 0.1f);
    EXPECT_FALSE(shieldObject->activeSelf());
    run(0.2f);
    ASSERT_TRUE(shieldObject->activeSelf());
    EXPECT_LT((shieldObject->transform.position() - life->centre->position()).magnitude(), 1.0f) << "raised at the boss";
    EXPECT_EQ(bb->ae->colliderMask, (1 << 9) | (1 << 11));
    life->changeFaction(9);
    bb->shieldCreate();
    EXPECT_EQ(bb->ae->colliderMask, (1 << 10) | (1 << 12)) << "a converted boss pushes the enemies";
}

}  // namespace
}  // namespace enemy_test
