// A contact that reaches a move that is not running (its relay fires after the move ended, or before
// its first step) must leave it untouched: the next start runs the whole move from its set-up.
#include <string>

#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

struct StrayCase {
    const char* kind;   ///< template/enemy/KIND
    const char* child;  ///< the move's object
};

class StrayContact : public EnemyAttack, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayContact, OnAStoppedMoveLeavesTheNextStartWhole) {
    PlayerDirection* pd = owner((std::string("template/enemy/") + GetParam().kind).c_str());
    PlayerDirection* victim = foe(30);
    StepAttack* a = move(pd, GetParam().child);
    ASSERT_TRUE(a);
    ASSERT_FALSE(a->enabled());
    a->contactEnnemy(lifeOf(victim), *victim->rb);
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(a->hitthings);
    pd->direction = {1, 0};
    a->setEnabled(true);
    world->runSteps(1);
    EXPECT_TRUE(a->running()) << "the move starts";
    EXPECT_EQ(a->time, 1) << "from its first step";
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "and the stray contact lands nothing";
}

INSTANTIATE_TEST_SUITE_P(Moves, StrayContact,
                         ::testing::Values(StrayCase{"spinner", "Spin"}, StrayCase{"spinner", "Elbow"},
                                           StrayCase{"grabber", "Thread"}, StrayCase{"toxic", "Fly"},
                                           StrayCase{"toxic", "Blast"}, StrayCase{"kicker", "FlyingKick"}),
                         [](const auto& i) { return std::string(i.param.kind) + i.param.child; });

}  // namespace
}  // namespace enemy_test
