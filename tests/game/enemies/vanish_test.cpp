// The blinker's escapes on real fighters: drawn back, gone from view from the vanish to the end,
// smoke left behind, cut short by a touched fighter, and never ending up inside a wall of a level.
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_component.h"
#include "engine/render/drawable.h"
#include "game/enemies/vanish.h"
#include "game/levels/map_generator.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::VanishMove;

constexpr const char* kBlinker = "template/enemy/blinker";

struct Escape {
    const char* child;
    int draws;  ///< the flight follows the aim when a draw in [0, draws) is at least 2
};
// The two moves differ in how often the aim counts: draws of 2 and up give 3 of 5 for Teleport and
// 4 of 6 for Blink. Several tests also use draws == 5 to tell the first pass from the second.
const Escape kEscapes[] = {{"Teleport", 5}, {"Blink", 6}};

class Vanish : public EnemyAttack {
protected:
    // The child must hold a VanishMove. The cast gives null for a move of another type, and the
    // tests dereference the result straight away.
    VanishMove* escape(PlayerDirection* pd, const char* child) {
        return dynamic_cast<VanishMove*>(move(pd, child));
    }
    static float depth(PlayerDirection* pd) { return pd->gameObject().transform.depth(); }
};

TEST_F(Vanish, TheFighterIsOutOfViewFromTheVanishToTheEndAndTheSmokeStaysBehind) {
    for (const Escape& e : kEscapes) {
        SCOPED_TRACE(e.child);
        // Both passes run in the same world, so the second fighter gets 40 instead of 0 to keep
        // clear of the first.
        PlayerDirection* pd = owner(kBlinker, e.draws == 5 ? 0 : 40);
        VanishMove* m = escape(pd, e.child);
        const knockabout::Punch& p = *m->DataPunch;
        pd->direction = {1, 0};
        m->setEnabled(true);
        eng::Vec2 smokeAt;
        for (int step = 1; step <= p.AttackTime; ++step) {
            world->runSteps(1);
            // Steps are counted from 1, and the away span includes HitboxTime but not AttackTime.
            // With values of 10 and 30, the fighter would be away in steps 10 to 29 and back in
            // view in step 30.
            const bool away = step >= p.HitboxTime && step < p.AttackTime;
            EXPECT_FLOAT_EQ(depth(pd), away ? -15 : 0) << "step " << step;
            if (step == p.HitboxTime) {
                ASSERT_TRUE(m->fumer->activeSelf());
                // Taken once, in the step of the vanish, so that the checks after the loop can
                // tell smoke that stays from smoke that is dragged along by the flying fighter.
                smokeAt = m->fumer->transform.position();
                EXPECT_LT((smokeAt - pd->rb->position()).magnitude(), 1) << "left where it vanished";
                EXPECT_FLOAT_EQ(m->fumer->transform.depth(), 15);
            }
        }
        EXPECT_FALSE(m->enabled()) << "ends at AttackTime";
        EXPECT_FALSE(pd->Combat);
        EXPECT_TRUE(pd->controlBras && pd->controlBras2);
        EXPECT_EQ(m->fumer->transform.position(), smokeAt) << "the smoke did not follow";
        EXPECT_GT((pd->rb->position() - smokeAt).magnitude(), 1) << "the fighter flew off";
    }
}

TEST_F(Vanish, OutOfViewMeansNotDrawn) {
    PlayerDirection* pd = owner(kBlinker);
    world->build({{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}, "test camera");
    // Looks for the chest, the object that carries rb, in the list of things to draw. Being absent
    // from that list is what counts as out of view here.
    auto chestDrawn = [&] {
        for (eng::Drawable* d : eng::drawOrder(*world))
            if (&d->gameObject() == &pd->rb->gameObject()) return true;
        return false;
    };
    EXPECT_TRUE(chestDrawn());
    // Only the depth of the fighter's own object changes, to the same -15 the escapes use. No
    // drawable is switched off, so depth alone must take the chest out of the list and bring it
    // back.
    pd->gameObject().transform.setLocalDepth(-15);
    EXPECT_FALSE(chestDrawn());
    pd->gameObject().transform.setLocalDepth(0);
    EXPECT_TRUE(chestDrawn());
}

TEST_F(Vanish, AFighterTouchedInTheWindUpEndsTheMoveNextStepWithoutVanishing) {
    for (const Escape& e : kEscapes) {
        SCOPED_TRACE(e.child);
        PlayerDirection* pd = owner(kBlinker, e.draws == 5 ? 0 : 40);
        PlayerDirection* victim = foe(e.draws == 5 ? 20 : 60);
        VanishMove* m = escape(pd, e.child);
        pd->direction = {1, 0};
        m->setEnabled(true);
        world->runSteps(2);
        // Guards the premise: the touch must come before the vanish, or the checks for no smoke
        // and an unchanged depth would mean nothing.
        ASSERT_LT(m->time, m->DataPunch->HitboxTime);
        // The contact is handed to the move directly, so its timing does not depend on when two
        // bodies happen to collide.
        m->contactEnnemy(lifeOf(victim), *victim->rb);
        world->runSteps(1);
        EXPECT_FALSE(m->enabled());
        EXPECT_FLOAT_EQ(depth(pd), 0);
        EXPECT_FALSE(m->fumer->activeSelf()) << "no smoke: it never vanished";
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "an escape deals no damage";
    }
}

TEST_F(Vanish, SwitchedOffWhileAwayTheFighterComesBackIntoView) {
    PlayerDirection* pd = owner(kBlinker);
    VanishMove* m = escape(pd, "Teleport");
    pd->direction = {1, 0};
    m->setEnabled(true);
    world->runSteps(m->DataPunch->HitboxTime + 1);
    ASSERT_FLOAT_EQ(depth(pd), -15);
    m->setEnabled(false);
    // No step runs between the switch-off and this check, so disabling the move must itself
    // restore the depth and clear Combat.
    EXPECT_FLOAT_EQ(depth(pd), 0);
    EXPECT_FALSE(pd->Combat);
}

TEST_F(Vanish, TheFlightFollowsTheAimThreeTimesInFiveOrFourInSixAndAZeroAimFliesOnlyAtRandom) {
    for (const Escape& e : kEscapes) {
        SCOPED_TRACE(e.child);
        PlayerDirection* pd = owner(kBlinker);
        VanishMove* m = escape(pd, e.child);
        const knockabout::Punch& p = *m->DataPunch;
        int aimed = 0, still = 0;
        const int tries = 120;
        for (int i = 0; i < tries; ++i) {
            // Aimed and zero-aim tries alternate, which gives 60 of each from the 120.
            const bool zero = i % 2 == 1;
            pd->direction = zero ? eng::Vec2{} : eng::Vec2{1, 0};
            m->setEnabled(true);
            world->runSteps(p.HitboxTime);
            // Read after the step that follows the launch: gravity and the body have acted once.
            const eng::Vec2 v = pd->tete->velocity();
            // With a zero aim, an aimed flight leaves the head almost at rest, while a random one
            // still launches it; a speed of 2 separates them. With a real aim, the head must go
            // right within about 11 degrees of level, at over 0.4 of DashForce.
            if (zero)
                still += v.magnitude() < 2;
            else
                aimed += v.x > 0.4f * p.DashForce && std::abs(v.y) < 0.2f * v.x;
            // Ending the move early and stopping every body lets the next try start from rest;
            // leftover speed would otherwise be counted as part of its launch.
            m->setEnabled(false);
            for (eng::Rigidbody2D* b : pd->bodies()) b->setVelocity({});
        }
        // Gives 0.6 for Teleport and about 0.67 for Blink. The tolerance of 0.17 on 60 tries
        // accepts 26 to 46 hits for the first and 30 to 50 for the second, which leaves room for
        // chance.
        const float expected = float(e.draws - 2) / float(e.draws);
        EXPECT_NEAR(float(aimed) / (tries / 2), expected, 0.17f);
        EXPECT_NEAR(float(still) / (tries / 2), expected, 0.17f) << "a zero aim gives the aimed flight no speed";
    }
}

TEST_F(Vanish, EscapesInAShippedLevelEndOnGroundInsideItsBoundsAndNeverInAWall) {
    world->loadScene("scene/game");
    world->runSeconds(3);
    auto* map = world->findObjectOfType<knockabout::MapGenerator>();
    ASSERT_NE(map, nullptr);
    const uint32_t walls = 1u << 0;
    eng::Collider2D* ground = nullptr;
    eng::Vec2 start;
    // Drops a ray down each column from x = 5 and stops at the first one whose topmost hit is
    // tagged Ground, so the fighter starts over real floor whatever the level's layout.
    for (float x = 5; x < 60 && !ground; x += 1) {
        const eng::RaycastHit hit = world->physics().raycast({x, 60}, {0, -1}, 200, walls);
        if (hit && hit.collider->gameObject().tag == "Ground") {
            ground = hit.collider;
            start = hit.point;
        }
    }
    ASSERT_NE(ground, nullptr);
    eng::GameObject* g = world->instantiate(kBlinker, start + eng::Vec2{0, 0.2f});
    auto* pd = g->getComponent<PlayerDirection>();
    world->runSteps(1);
    // The brain would overwrite the direction set below, so both its pending Analyse call and its
    // own updates are stopped.
    brainOf(pd)->cancelInvoke("Analyse");
    brainOf(pd)->setEnabled(false);
    const float lowest = start.y - 200;
    for (int i = 0; i < 16; ++i) {
        VanishMove* m = escape(pd, i % 2 ? "Blink" : "Teleport");
        // The aim turns by 45 degrees per try. Teleport runs on even tries and gets right, up,
        // left and down, while Blink gets the four diagonals, each twice. The fighter is not put
        // back between tries, so every escape starts where the last one ended.
        const float a = float(i) * 45 * eng::kDeg2Rad;
        pd->direction = eng::Vec2{std::cos(a), std::sin(a)} * 4;
        m->setEnabled(true);
        ASSERT_TRUE(runOut(*world, m, 100).has_value());
        pd->direction = {};  // the brain would steer again; here the fighter just comes down
        world->runSeconds(1.5f);
        SCOPED_TRACE(i);
        for (eng::Rigidbody2D* b : {pd->rb.get(), pd->rb2.get(), pd->tete.get()}) {
            // A trigger (the start kit's clean-up line) is no wall.
            const eng::Collider2D* in = world->physics().overlapPoint(b->position(), walls);
            EXPECT_TRUE(!in || in->isTrigger()) << "inside a wall: " << in->gameObject().path();
        }
        EXPECT_GT(pd->rb->position().y, lowest) << "fell out of the level";
        EXPECT_TRUE(bool(world->physics().raycast(pd->rb->position(), {0, -1}, 100, walls))) << "ground below";
    }
}


TEST_F(Vanish, AStunDoesNotCutAnEscapeShortAndTheFighterShowsAgainAtItsEnd) {
    PlayerDirection* pd = owner(kBlinker);
    VanishMove* m = dynamic_cast<VanishMove*>(move(pd, "Blink"));
    const knockabout::Punch& p = *m->DataPunch;
    pd->direction = {1, 0};
    m->setEnabled(true);
    // One step past the vanish, so the stun arrives while the fighter is already away.
    world->runSteps(p.HitboxTime + 1);
    lifeOf(pd)->StunActivate(2);
    world->runSteps(1);
    EXPECT_TRUE(m->enabled()) << "the escapes do not look at the stun";
    ASSERT_TRUE(runOut(*world, m, p.AttackTime).has_value());
    EXPECT_EQ(m->time, 0);
    EXPECT_FLOAT_EQ(pd->gameObject().transform.depth(), 0);
    EXPECT_FALSE(pd->Combat);
}

}  // namespace
}  // namespace enemy_test
