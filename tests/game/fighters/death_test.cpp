// After death: the corpse handler, and the timed body effects of UnitLife.
#include "engine/render/shapes.h"
#include "game/fighters/active_death.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

using knockabout::UnitLife;

class FighterDeath : public FighterWorld {
protected:
    // Adds a floor with each call, so a test calls it once. The fighter has run its first step by
    // the time its UnitLife is returned.
    UnitLife* fighter(const char* address) {
        addFloor();
        return spawn(address)->Char.get();
    }
};

TEST_F(FighterDeath, AnEnemyCorpseLeavesTheSimulationOnceAtRest) {
    UnitLife* u = fighter("template/fighter/enemy");
    // Read before the blow, because death halves this same gravityScale in place.
    const float gravity = u->playDir->rb->gravityScale;
    u->ApplyDamage(100);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(u->playDir->rb->gravityScale, gravity * 0.5f) << "a corpse falls softly";
    // The death hop throws the light limbs high; the corpse settles within seconds.
    for (int i = 0; i < 20 * 50 && u->deathScript->enabled(); ++i) world->runSteps(1);
    // The loop gives up after 20 * 50 = 1000 steps, 20 s at 0.02 s each, so a corpse that keeps
    // moving fails here instead of hanging the test.
    ASSERT_FALSE(u->deathScript->enabled()) << "done once the corpse lay still for 100 steps";
    for (auto* b : u->allBodies()) EXPECT_FALSE(b->simulated()) << b->gameObject().path();
    EXPECT_EQ(u->gameObject().find("Chest")->getComponent<eng::ShapeRenderer>()->sortingOrder, -10);
    world->runSeconds(5.1f);
    for (auto& b : u->deathScript->rbs) EXPECT_EQ(b->bodyType(), eng::BodyType::Static);
}

TEST_F(FighterDeath, ThePlayersCorpseStaysARagdoll) {
    UnitLife* u = fighter("template/fighter/player");
    u->ApplyDamage(100);
    world->runSeconds(8);
    EXPECT_TRUE(u->deathScript->enabled());
    for (auto* b : u->allBodies()) EXPECT_TRUE(b->simulated());
}

TEST_F(FighterDeath, GrowthDoublesResistanceForTenSecondsAndCannotStack) {
    UnitLife* u = fighter("template/fighter/enemy");
    const eng::Vec2 scale = u->playDir->rb->transform().localScale();
    u->BiggerReverseTimer();
    // Growing twice must count once: a stacked call would leave a resistance of 2 * 2 = 4 and a
    // scale of 1.5 * 1.5 = 2.25 times the first.
    u->BiggerReverseTimer();
    EXPECT_FLOAT_EQ(u->DamageRes, 2);
    EXPECT_FLOAT_EQ(u->playDir->rb->transform().localScale().x, scale.x * 1.5f);
    world->runSeconds(1.1f);
    EXPECT_FALSE(u->bigTransfor);
    // 1.1 + 9 = 10.1 s in all, just past the ten seconds, while bigTransfor had already dropped at
    // the first check.
    world->runSeconds(9);
    EXPECT_FLOAT_EQ(u->DamageRes, 1);
    EXPECT_FLOAT_EQ(u->playDir->rb->transform().localScale().x, scale.x);
}

TEST_F(FighterDeath, ParalysisFreezesEveryBodyForOneAndAHalfSeconds) {
    UnitLife* u = fighter("template/fighter/enemy");
    u->ParalyseReverseTimer();
    // No step runs in between, so the freeze has to take hold inside the call itself.
    for (auto* b : u->allBodies()) {
        EXPECT_EQ(b->velocity(), eng::Vec2{});
        EXPECT_TRUE(b->constraints() & eng::FreezeRotation);
    }
    world->runSeconds(1.6f);
    for (auto* b : u->allBodies()) EXPECT_EQ(b->constraints(), eng::FreezeNone);
}

}  // namespace
}  // namespace fighter_test
