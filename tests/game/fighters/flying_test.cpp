// Flying motion on real physics: the height kept off a ledge, the growing fall and its reset on ground.
#include "game/fighters/the_one_movement.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

using knockabout::PlayerDirection;
using knockabout::TheOneMovement;

class FighterFlying : public FighterWorld {
protected:
    /// A plain enemy fighter three units over the floor, flying as the shipped flyer does.
    TheOneMovement* hover() {
        addFloor(20);
        eng::GameObject* g = world->instantiate("template/fighter/enemy", {0, 3});
        pd = g->getComponent<PlayerDirection>();
        auto* m = g->addComponent<TheOneMovement>();
        m->flyForce = 1.5f;
        m->flySpeed = 3;
        m->jambeInv = 30;
        m->piedInv = 20;
        return m;
    }
    float height() const { return pd->rb->position().y; }
    PlayerDirection* pd = nullptr;
};

TEST_F(FighterFlying, OffALedgeTheHeightHoldsForFourChecksThenTheFallSpeedsUpAndGroundEndsIt) {
    TheOneMovement* m = hover();
    world->runSeconds(0.41f);  // the first check
    ASSERT_TRUE(m->Sol);
    eng::GameObject* floor = world->find("Floor");
    floor->setActive(false);  // the ground is gone from under it
    const float held = height();

    // Checks at 0.8, 1.2 and 1.6 s find nothing, and it flies on without sinking.
    for (int i = 0; i < 79; ++i) {
        world->runSteps(1);
        ASSERT_GE(height(), held - 0.05f) << "still flying " << (i + 1) * 0.02f << " s off the ledge";
    }
    EXPECT_EQ(m->timeWithoutSol, 3);
    EXPECT_EQ(m->gravity, 0);
    EXPECT_GT(pd->stunBras, 1) << "its own walking stays off";

    // The fourth check at 2.0 s starts the fall, 0.01 faster each step.
    // (within a step or two of 2.0 s: the check is a call by name in game time)
    for (int i = 0; i < 3 && m->timeWithoutSol < 4; ++i) world->runSteps(1);
    ASSERT_EQ(m->timeWithoutSol, 4);
    const float g0 = m->gravity;
    float last = height();
    float lastDrop = 0;
    for (int i = 1; i <= 30; ++i) {
        world->runSteps(1);
        EXPECT_NEAR(m->gravity, g0 - 0.01f * float(i), 1e-4f);
        float drop = last - height();
        if (i > 5) {
            EXPECT_GT(drop, lastDrop - 1e-4f) << "step " << i;
        }
        lastDrop = drop;
        last = height();
    }
    EXPECT_GT(lastDrop, 0.005f) << "it is falling";

    // Ground below again: the next check finds it and the fall rate goes back to 0.
    floor->setActive(true);
    world->runSeconds(0.42f);
    EXPECT_TRUE(m->Sol);
    EXPECT_EQ(m->timeWithoutSol, 0);
    EXPECT_EQ(m->gravity, 0);
}

TEST_F(FighterFlying, TheInputDriftsItSidewaysWithoutWalking) {
    TheOneMovement* m = hover();
    world->runSeconds(0.5f);
    const eng::Vec2 start = pd->rb->position();
    pd->direction = {1, 0};
    world->runSeconds(1);
    EXPECT_NEAR(pd->rb->position().x - start.x, m->flySpeed, 0.6f) << "flySpeed units per second";
    EXPECT_GT(pd->Pied1->position().y, 0.5f) << "the feet stay off the floor";
}

TEST_F(FighterFlying, ADeadFlyerStopsFlying) {
    TheOneMovement* m = hover();
    world->runSeconds(0.5f);
    pd->Char->ApplyDamage(1000);
    world->runSeconds(3);
    EXPECT_FALSE(m->enabled());
    EXPECT_FALSE(m->isInvoking("fly"));
}

}  // namespace
}  // namespace fighter_test
