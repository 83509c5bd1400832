// The shielded fighter's rotating shield and the illusionist's teleporting shield and illusions, on
// their shipped templates, struck by bodies on the player's attack layer with real physics.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/abilities/shields.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/game/enemies/attack_fixture.h"

namespace {

using knockabout::illusionHit;
using knockabout::PlayerDirection;
using knockabout::rotatingShield;
using knockabout::teleportShield;

class Shields : public enemy_test::EnemyAttack {
protected:
    /// A weightless ball on the player's attack layer at `at`, moving at `v`; it touches what it
    /// overlaps in the next step.
    eng::Rigidbody2D* striker(eng::Vec2 at, eng::Vec2 v) {
        eng::GameObject* g = world->createObject("Striker");
        g->setLayer(11);
        auto* b = g->addComponent<eng::Rigidbody2D>();
        b->gravityScale = 0;
        auto* c = g->addComponent<eng::CircleCollider2D>();
        c->radius = 0.15f;
        b->setPose(at, 0);
        b->setVelocity(v);
        return b;
    }
    int countNamed(const char* name) const {
        int n = 0;
        for (auto* pd : world->findObjectsOfType<PlayerDirection>())
            if (pd->gameObject().name == name) ++n;
        return n;
    }
};

// ---- rotating shield ----

TEST_F(Shields, TheRotatingShieldBouncesTheBlowAtHalfSpeedThenFlingsFaintsAndComesBack) {
    PlayerDirection* pd = owner("template/enemy/shielded");
    auto* s = pd->gameObject().find("RotShield")->getComponent<rotatingShield>();
    world->runSteps(5);
    eng::Rigidbody2D* blow = striker(s->rb->position(), {6, 0});
    world->runSteps(1);
    ASSERT_EQ(s->disabled, 250) << "the blow landed in this step";
    EXPECT_NEAR(blow->velocity().x, -3, 0.3f);
    EXPECT_FALSE(s->cc->enabled());
    EXPECT_FALSE(s->sp->enabled());
    world->destroy(&blow->gameObject());

    // A second blow while the collider is off does nothing.
    eng::Rigidbody2D* second = striker(s->rb->position(), {6, 0});
    world->runSteps(1);
    EXPECT_NEAR(second->velocity().x, 6, 0.3f);
    world->destroy(&second->gameObject());

    world->runSteps(129);  // steps 2-130 after the blow
    pd->rb->setVelocity({});
    world->runSteps(1);  // 131
    EXPECT_LT(pd->rb->velocity().sqrMagnitude(), 4) << "no fling before step 132";
    world->runSteps(1);  // 132
    EXPECT_GT(pd->rb->velocity().sqrMagnitude(), 4) << "the fighter is flung away from its shield";
    world->runSteps(98);  // 230
    EXPECT_FALSE(s->sp->enabled());
    world->runSteps(1);  // 231
    EXPECT_TRUE(s->sp->enabled());
    EXPECT_FLOAT_EQ(s->sp->color.a, 0.3f);
    EXPECT_FALSE(s->cc->enabled());
    world->runSteps(19);  // 250
    EXPECT_FALSE(s->cc->enabled());
    world->runSteps(1);  // 251
    EXPECT_TRUE(s->cc->enabled());
    EXPECT_FLOAT_EQ(s->sp->color.a, 0.9f);
    world->runSteps(1);
    EXPECT_LT(s->disabled, 0) << "steady again";
}

// ---- teleporting shield ----

class Teleport : public Shields {
protected:
    void SetUp() override {
        Shields::SetUp();
        pd = owner("template/enemy/illusionist");
        s = pd->gameObject().find("ShieldCarrier/Teleport")->getComponent<teleportShield>();
        world->runSteps(5);
    }
    PlayerDirection* pd = nullptr;
    teleportShield* s = nullptr;
};

TEST_F(Teleport, ABlowMovesTheFighterPastItsPointAndTheShieldComesBackAfter65Steps) {
    ASSERT_TRUE(s->cc->enabled());
    const eng::Vec2 torso = pd->rb->position();
    const eng::Vec2 at = torso + eng::Vec2{0.6f, 0};
    // Three bodies of one blow land in the same step: the fighter moves once.
    for (int i = 0; i < 3; ++i) striker(at, {});
    world->runSteps(1);
    ASSERT_EQ(s->disabled, 65);
    world->runSteps(1);  // the bodies stand where they were put from this step on
    EXPECT_NEAR(pd->rb->position().x - torso.x, s->speed * 0.6f, 0.3f);
    EXPECT_FALSE(s->cc->enabled());
    EXPECT_FALSE(s->sp->enabled());
    EXPECT_EQ(s->disabled, 64);
    world->runSteps(63);
    EXPECT_FALSE(s->cc->enabled());
    world->runSteps(1);
    EXPECT_TRUE(s->cc->enabled());
}

TEST_F(Teleport, TheCoolDownWaitsWhileTheFighterIsStunnedOrAttacking) {
    striker(pd->rb->position() + eng::Vec2{0.6f, 0}, {});
    world->runSteps(1);
    ASSERT_EQ(s->disabled, 65);
    lifeOf(pd)->StunActivate(3);
    world->runSteps(20);
    EXPECT_EQ(s->disabled, 65);
    lifeOf(pd)->RemoveStun();
    pd->Combat = true;
    world->runSteps(10);
    EXPECT_EQ(s->disabled, 65);
    pd->Combat = false;
    world->runSteps(10);
    EXPECT_EQ(s->disabled, 55);
}

TEST_F(Teleport, WithBothWaysBlockedTheFighterStaysAndTheShieldStaysOn) {
    // Ground all around the shield: every line from it starts inside and is blocked.
    eng::GameObject* wall = world->createObject("Wall");
    wall->tag = "Ground";
    wall->transform.setPosition(s->transform().position());
    wall->addComponent<eng::BoxCollider2D>()->size = {6, 0.2f};
    wall->getComponent<eng::BoxCollider2D>()->rebuild();
    const eng::Vec2 torso = pd->rb->position();
    striker(torso + eng::Vec2{0.6f, 0}, {});
    world->runSteps(2);
    EXPECT_NEAR(pd->rb->position().x, torso.x, 0.2f);
    EXPECT_LT(s->disabled, 0);
    EXPECT_TRUE(s->cc->enabled());
}

TEST_F(Teleport, WithTheWayAheadBlockedTheFighterGoesTheOtherWay) {
    // A wall between the shield and the end of the jump; the turned way (120 to 240 degrees) is free.
    eng::GameObject* wall = world->createObject("Wall");
    wall->tag = "Ground";
    wall->transform.setPosition(s->transform().position() + eng::Vec2{1, 0});
    wall->addComponent<eng::BoxCollider2D>()->size = {0.2f, 0.6f};
    wall->getComponent<eng::BoxCollider2D>()->rebuild();
    const eng::Vec2 torso = pd->rb->position();
    striker(torso + eng::Vec2{0.6f, 0}, {});
    world->runSteps(1);
    ASSERT_EQ(s->disabled, 65);
    world->runSteps(1);
    EXPECT_LT(pd->rb->position().x, torso.x - 0.5f) << "turned away from the wall";
}

// ---- illusions ----

TEST_F(Shields, AnIllusionAppearsOneStepAfterTheBlowAndVanishesFromTheRegistriesAfter07s) {
    PlayerDirection* pd = owner("template/enemy/illusionist");
    auto* ih = pd->gameObject().find("ShieldCarrier/Illusion")->getComponent<illusionHit>();
    // The teleport would carry the fighter off: only the illusion answers here.
    pd->gameObject().find("ShieldCarrier/Teleport")->setActive(false);
    world->runSteps(5);
    for (int i = 0; i < 2; ++i) striker(pd->rb->position(), {});
    world->runSteps(1);
    ASSERT_EQ(ih->disabled, 65);
    EXPECT_EQ(countNamed("Illusion"), 0);
    world->runSteps(1);
    EXPECT_EQ(countNamed("Illusion"), 1) << "one copy, one step after the blow";
    const size_t enemies = gm->ennemy.size();
    EXPECT_EQ(enemies, 2u) << "the copy counts as an enemy while it stands";

    world->runSteps(34);  // 0.68 s after the copy first ran
    EXPECT_EQ(countNamed("Illusion"), 1);
    world->runSteps(3);
    EXPECT_EQ(countNamed("Illusion"), 0) << "gone 0.7 s after it was made";
    EXPECT_EQ(gm->ennemy.size(), 1u) << "a vanished copy holds no level open";
    world->runSteps(60);
    EXPECT_EQ(countNamed("Illusion"), 1 - 1) << "one copy per blow";
}

}  // namespace
