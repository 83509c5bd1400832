// The lifetime of pooled things and a bullet's contacts, on real physics.
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/abilities/destroy_in_time.h"
#include "game/combat/projectil.h"
#include "game/combat/shot_pl.h"
#include "game/fighters/tags.h"
#include "tests/game/combat/combat_fixture.h"

namespace abilities_test {
namespace {

class Pools : public combat_test::CombatWorld {};

TEST_F(Pools, ALifetimeOfFiftyStepsEndsExactlyFiftyStepsAfterEachEnablingAndCountsAgain) {
    world->loadScene("scenario/sword-duel");
    eng::GameObject* o = world->createObject("Effect");
    auto* life = o->addComponent<knockabout::DestroyInTime>();
    life->timeToDesactive = 50;
    // The second round shows that the count starts over: a counter left at 50 would switch the
    // object off long before the 49 steps are through.
    for (int round = 0; round < 2; ++round) {
        o->setActive(true);
        world->runSteps(49);
        EXPECT_TRUE(o->activeSelf()) << "round " << round;
        world->runSteps(1);
        EXPECT_FALSE(o->activeSelf()) << "round " << round;
    }
}

TEST_F(Pools, ABulletThatTouchesALooseObjectStopsAndPushesItWithItsLaunchSpeed) {
    loadDuel(30);
    eng::GameObject* box = world->createObject("Crate");
    box->tag = knockabout::tags::Loose;
    box->setLayer(8);
    box->transform.setPosition(player()->bras_1->position() + eng::Vec2{3, 0});
    auto* body = box->addComponent<eng::Rigidbody2D>();
    // Without gravity the crate stays at rest until something pushes it, so the loop below can
    // take any speed at all as the bullet's hit.
    body->gravityScale = 0;
    box->addComponent<eng::BoxCollider2D>();
    player()->direction = {1, 0};
    cc()->AbilitiesNum = {5, 5};
    cc()->onPress(0);
    cc()->onRelease(0);
    auto* gun = dynamic_cast<knockabout::ShotPl*>(cc()->secAbility.get());
    ASSERT_NE(gun, nullptr);
    eng::Vec2 launched;
    // Records the dir of whichever bullet is active. A bullet that has stopped is inactive and
    // skipped, so launched keeps the last value seen in flight.
    for (int i = 0; i < 30 && body->velocity().sqrMagnitude() == 0; ++i) {
        world->runSteps(1);
        for (const auto& b : gun->Proj)
            if (b && b->gameObject().activeSelf()) launched = b->dir;
    }
    // A squared length over 100 means a speed above 10. It also rules out that no bullet was seen
    // at all.
    ASSERT_GT(launched.sqrMagnitude(), 100) << "a bullet flew";
    EXPECT_NEAR(body->velocity().x, launched.x, 1.5f) << "the crate takes the bullet's launch speed";
    for (const auto& b : gun->Proj) EXPECT_FALSE(b->gameObject().activeSelf()) << "the bullet stopped";
}

}  // namespace
}  // namespace abilities_test
