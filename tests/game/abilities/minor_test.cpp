// The small scene extras, in the playground that carries them and in small scenes.
#include "game/abilities/minor.h"

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "tests/fixtures/game_test.h"

namespace abilities_test {
namespace {

using eng::Json;
using eng::Vec2;

class MinorComponents : public testing_support::GameTest {};

TEST_F(MinorComponents, ThePlaygroundCarriesThemAndTheMultiplierIsOff) {
    world->loadScene("scene/playground");
    // Longer than the three seconds between copies, so finding none shows that the multiplier is
    // off and not merely that the first copy isn't due.
    world->runSeconds(4);
    auto* m = world->find("Sparkle")->getComponent<knockabout::multiply>();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->copies(), 0);
    EXPECT_TRUE(world->find("Quad")->getComponent<knockabout::meshTest>());
    EXPECT_TRUE(world->find("StickyCorner")->getComponent<knockabout::Hit_Test>());
    auto* sp = world->find("Markers")->getComponent<knockabout::SpList>();
    ASSERT_EQ(sp->sp.size(), 2u);
    EXPECT_TRUE(sp->sp[0] && sp->sp[1]);
    EXPECT_EQ(world->find("Fps")->getComponent<eng::TextMesh>()->text, "50 fps") << "frames of 1/50 s";
    EXPECT_EQ(world->find("Quad")->getComponent<eng::MeshRenderer>()->points.points().size(), 4u);
}

TEST_F(MinorComponents, TheMultiplierAddsOneCopyEveryThreeSecondsUpToItsCap) {
    world->loadScene("scene/playground");
    eng::GameObject* sparkle = world->find("Sparkle");
    auto* m = sparkle->getComponent<knockabout::multiply>();
    m->setEnabled(true);
    // Copies are hung under the original, so its direct children are counted afresh on each call.
    auto copies = [&] { return sparkle->transform.children().size(); };
    world->runSeconds(2.9f);
    EXPECT_EQ(copies(), 0u);
    world->runSeconds(0.2f);
    EXPECT_EQ(copies(), 1u);
    world->runSeconds(6);
    // At 9.1 s three intervals have passed. If each copy multiplied as well, there would be more
    // than three.
    EXPECT_EQ(copies(), 3u) << "one more each time, not doubling";
    // A copy carries the component too, and it has to be off or the copies would start copying
    // themselves.
    for (auto* c : sparkle->transform.children())
        for (auto* cm : c->getComponentsInChildren<knockabout::multiply>()) EXPECT_FALSE(cm->enabled());
    // Time enough for maxCopies more on top of the three, so only the cap can hold the number
    // down.
    world->runSeconds(3 * knockabout::multiply::maxCopies);
    EXPECT_EQ(copies(), size_t(knockabout::multiply::maxCopies));
}

TEST_F(MinorComponents, TheStickyCornerHoldsTheFirstPlayerSideBodyThatEntersIt) {
    world->build(
        {{"name", "Trap"},
         {"position", {0, 3}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", true}}, {{"type", "Hit_Test"}}}}},
        "test trap");
    // Bodies start at y = 4 with a half height of 0.15, clear of the trap's top at 3.5, so they
    // fall into the trigger and do not begin inside it.
    auto body = [&](const char* name, int layer, float x) {
        return world->build(
            {{"name", name},
             {"layer", layer},
             {"position", {x, 4}},
             {"components",
              {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"size", {0.3f, 0.3f}}}}}},
            "test body");
    };
    eng::GameObject* enemy = body("Enemy", 10, 0.1f);
    // The enemy falls through before the others are made, so the trap is still empty when the
    // player's side arrives.
    world->runSteps(60);
    EXPECT_LT(enemy->transform.position().y, 0) << "only the player's side is caught";
    eng::GameObject* player = body("Player", 9, -0.1f);
    // It starts level with the player and also over the trap, whose sides are at -0.5 and 0.5, so
    // only the trap being taken lets it fall past.
    eng::GameObject* second = body("Second", 9, 0.2f);
    world->runSteps(60);
    EXPECT_NEAR(player->transform.position().y, 3, 0.1f) << "held against gravity";
    EXPECT_NEAR(player->transform.position().x, 0, 0.1f);
    EXPECT_LT(second->transform.position().y, 0) << "one body at a time";
}

TEST_F(MinorComponents, TheFrameRateCountsRealTimeSoAPauseDoesNotBreakIt) {
    eng::GameObject* o = world->build(
        {{"name", "Fps"}, {"components", {{{"type", "TextMesh"}}, {{"type", "frameps"}}}}}, "test fps");
    auto* f = o->getComponent<knockabout::frameps>();
    world->runSeconds(1);
    EXPECT_NEAR(f->avgFrameRate, 50, 0.5f);
    // With the scale at 0 game time no longer advances while steps still run, so a rate divided by
    // game time would have nothing to divide by.
    world->time.setTimeScale(0);
    world->runSeconds(1);
    EXPECT_NEAR(f->avgFrameRate, 50, 0.5f) << "game time stands still while paused";
    EXPECT_EQ(o->getComponent<eng::TextMesh>()->text, "50 fps");
}

TEST_F(MinorComponents, ATestQuadWithABadTriangleListFallsBackToItsOwnAndFollowsItsSize) {
    eng::GameObject* o = world->build(
        {{"name", "Quad"},
         {"components", {{{"type", "MeshRenderer"}}, {{"type", "meshTest"}, {"mdw", {0, 1, 7, 2}}}}}},
        "test quad");
    auto* q = o->getComponent<knockabout::meshTest>();
    // The list given has four entries, which is no whole number of triangles, and its 7 points
    // past the four corners 0 to 3. The quad uses its own two triangles instead, already before
    // the first step.
    EXPECT_EQ(q->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    q->width = 2;
    world->runSteps(2);
    const auto& pts = o->getComponent<eng::MeshRenderer>()->points.points();
    ASSERT_EQ(pts.size(), 4u);
    // The width reaches from the centre to a side: 2 puts the corners at x = -2 and 2, while y
    // stays at -1 and 1. Points 0 and 2 are opposite corners, so together they fix the whole size.
    EXPECT_EQ(pts[0], (Vec2{-2, -1}));
    EXPECT_EQ(pts[2], (Vec2{2, 1}));
}

}  // namespace
}  // namespace abilities_test
