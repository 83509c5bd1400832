// The effect components on small objects built in the test world.
#include "game/abilities/effects.h"

#include "engine/core/world.h"
#include "tests/fixtures/game_test.h"

namespace abilities_test {
namespace {

class EffectComponents : public testing_support::GameTest {
protected:
    eng::GameObject* object(const char* name, eng::GameObject* parent = nullptr) {
        eng::GameObject* g = world->createObject(name);
        if (parent) g->transform.setParent(parent, false);
        return g;
    }
};

TEST_F(EffectComponents, ARoundEndStaysRoundOnAStretchedParent) {
    eng::GameObject* arm = object("Arm");
    arm->transform.setLocalScale({2, 1});
    eng::GameObject* end = object("End", arm);
    end->addComponent<knockabout::adaptRond>();
    world->runSteps(1);
    EXPECT_FLOAT_EQ(end->transform.localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(end->transform.localScale().y, 1.4f);
}

TEST_F(EffectComponents, AfterDeathShowsTheWarningThenSetsTheEffectOffTwoSecondsAfterItsFirstStep) {
    eng::GameObject* corpse = object("Corpse");
    eng::GameObject* effect = object("Boom", corpse);
    eng::GameObject* warn = object("Warn", corpse);
    effect->setActive(false);
    warn->setActive(false);
    auto* a = corpse->addComponent<knockabout::AfterDeath>();
    a->effect = effect;
    a->beforeExplose = warn;
    world->runSteps(2);
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(warn->activeSelf());
    EXPECT_EQ(effect->parent(), nullptr) << "the effect does not ride the corpse";
    world->runSteps(98);
    EXPECT_FALSE(effect->activeSelf());
    world->runSteps(3);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(warn->activeSelf());
}

TEST_F(EffectComponents, ActiveAtDeathSwitchesItsEffectAfterItsTime) {
    eng::GameObject* holder = object("Holder");
    eng::GameObject* effect = object("Effect");
    auto* a = holder->addComponent<knockabout::activeAtDeath>();
    a->effect = effect;
    a->state = false;
    a->time = 1;
    world->runSeconds(0.9f);
    EXPECT_TRUE(effect->activeSelf());
    world->runSeconds(0.2f);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace abilities_test
