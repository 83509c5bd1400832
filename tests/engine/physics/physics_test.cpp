#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/bodies.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

struct ContactProbe : Component {
    int enters = 0, exits = 0;
    Vec2 lastNormal;
    static void describe(Describe<ContactProbe>&) {}
    void onCollisionEnter(const Collision& c) override {
        ++enters;
        if (c.contactCount > 0) lastNormal = c.contacts[0].normal;
    }
    void onCollisionExit(const Collision&) override { ++exits; }
};

class PhysicsRules : public testing_support::TestWorld {
protected:
    void SetUp() override {
        ComponentRegistry::get().add<ContactProbe>("ContactProbe");
        TestWorld::SetUp();
    }
    GameObject* box(Vec2 p, Vec2 size = {1, 1}, bool dynamic = true) {
        GameObject* g = world->createObject("box");
        g->transform.setPosition(p);
        if (dynamic) g->addComponent<Rigidbody2D>();
        auto* c = g->addComponent<BoxCollider2D>();
        c->size = size;
        c->rebuild();
        return g;
    }
};

TEST_F(PhysicsRules, MoveReachesItsTargetInOneStepAndTheBodyKeepsItsVelocity) {
    world->physics().setGravity({0, 0});
    auto* rb = box({0, 0})->getComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    rb->movePosition({5, 5});  // overridden: the last call wins
    rb->movePosition({0.5f, 0.25f});
    world->runSteps(1);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
    world->runSteps(1);  // then it flies on with its own velocity
    EXPECT_NEAR(rb->position().x, 0.52f, 1e-4f);
}

TEST_F(PhysicsRules, MovesLandOnTheirTargetWithSubSteps) {
    world->physics().subSteps = 2;
    auto* rb = box({0, 0})->getComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    rb->movePosition({0.5f, 0.25f});
    world->runSteps(1);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(rb->position().y, 0.25f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(PhysicsRules, MoveRotationTakesTheShortWayRound) {
    world->physics().setGravity({0, 0});
    auto* rb = box({0, 0})->getComponent<Rigidbody2D>();
    rb->setPose({0, 0}, 350);
    world->runSteps(1);
    rb->moveRotation(rb->rotation() + 20);  // 370 is 10 degrees on, not a turn back
    world->runSteps(1);
    EXPECT_NEAR(wrap180(rb->rotation()), 10, 0.01f);
}

TEST_F(PhysicsRules, ARotatedBodyKeepsFalling) {
    auto* rb = box({0, 10})->getComponent<Rigidbody2D>();
    for (int i = 0; i < 50; ++i) {
        rb->moveRotation(rb->rotation() + 1);
        world->runSteps(1);
    }
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);  // one second of free fall
    EXPECT_NEAR(rb->position().y, 5.0f, 0.15f);
    EXPECT_NEAR(rb->rotation(), 50, 0.01f);
}

TEST_F(PhysicsRules, AFrozenRotationStaysPut) {
    world->physics().setGravity({0, 0});
    auto* rb = box({0, 0})->getComponent<Rigidbody2D>();
    rb->setConstraints(FreezeRotation);
    world->runSteps(1);
    rb->moveRotation(30);
    world->runSteps(1);
    rb->setAngularVelocity(90);
    world->runSteps(1);
    EXPECT_NEAR(wrap180(rb->rotation()), 0, 1e-4f);
}

TEST_F(PhysicsRules, HingeAngleIsParentMinusOwnAndLimitsChangePerStep) {
    world->physics().setGravity({0, 0});
    GameObject* parent = box({0, 0}, {0.2f, 1});
    GameObject* child = box({0, -1}, {0.2f, 1});
    auto* hinge = child->addComponent<HingeJoint2D>();
    hinge->anchor = {0, 0.5f};
    hinge->setConnectedBody(parent->getComponent<Rigidbody2D>());
    auto* prb = parent->getComponent<Rigidbody2D>();
    auto* crb = child->getComponent<Rigidbody2D>();
    crb->setAngularVelocity(-200);  // the child turns clockwise: parent - own grows
    world->runSteps(5);
    EXPECT_GT(hinge->jointAngle(), 5);
    EXPECT_NEAR(hinge->jointAngle(), prb->rotation() - crb->rotation(), 0.5f);

    prb->setBodyType(BodyType::Static);  // so that pushing the child can't spin the pair
    float parentAngle = prb->rotation();
    hinge->setUseLimits(true);
    hinge->setLimits({-10, 10});
    for (int i = 0; i < 50; ++i) {
        crb->setAngularVelocity(-300);
        world->runSteps(1);
    }
    // Box2D lets a limit give by its angular slop (2 degrees).
    EXPECT_NEAR(hinge->jointAngle(), 10, 2.5f);
    EXPECT_NEAR(parentAngle - crb->rotation(), hinge->jointAngle(), 1e-3f);
    hinge->setLimits({-40, -30});  // given in either order
    hinge->setLimits({-30, -40});
    for (int i = 0; i < 50; ++i) {
        crb->setAngularVelocity(0);
        world->runSteps(1);
    }
    EXPECT_GE(hinge->jointAngle(), -42.5f);
    EXPECT_LE(hinge->jointAngle(), -27.5f);
}

TEST_F(PhysicsRules, AHingeSwitchedBackOnPullsToItsOwnAnchorsAndTheyFollowTheScale) {
    world->physics().setGravity({0, 0});
    GameObject* parent = box({0, 0}, {0.2f, 1});
    parent->getComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
    GameObject* child = box({0, -1}, {0.2f, 1});
    auto* hinge = child->addComponent<HingeJoint2D>();
    hinge->anchor = {0, 0.5f};
    hinge->setConnectedBody(parent->getComponent<Rigidbody2D>());
    auto* crb = child->getComponent<Rigidbody2D>();
    // Off, the child is carried away; back on, the joint brings it back to the parent's bottom end.
    hinge->setEnabled(false);
    crb->setPose({3, -2}, 0);
    world->runSteps(1);
    hinge->setEnabled(true);
    world->runSteps(60);
    // Without gravity it may hang at any angle: its centre is half its length from the parent's end.
    EXPECT_NEAR((crb->position() - Vec2{0, -0.5f}).magnitude(), 0.5f, 0.05f);
    // Both objects three times as long: the hinge sits at the scaled ends.
    parent->transform.setLocalScale({1, 3});
    child->transform.setLocalScale({1, 3});
    hinge->recreate();
    world->runSteps(60);
    EXPECT_NEAR((crb->position() - Vec2{0, -1.5f}).magnitude(), 1.5f, 0.05f) << "the parent's end at -1.5";
}

// Geometry that the loader's per-field limits cannot see, because it comes from where objects stand:
// a pivot far from the bodies it joins (NaN within a few steps), a collider on a child far from its
// body (Box2D asserts on the inertia). Each is refused by name and the rest goes on finite.
TEST_F(PhysicsRules, FarPivotsAndFarCollidersAreRefusedByName) {
    GameObject* chest = box({0, 0}, {0.4f, 1});
    GameObject* arm = box({0, -1}, {0.2f, 1});
    auto* hinge = arm->addComponent<HingeJoint2D>();
    hinge->anchor = {0, 60};  // a lever of 60 units
    hinge->setConnectedBody(chest->getComponent<Rigidbody2D>());
    GameObject* far = world->createObject("Far", chest);
    far->transform.setLocalPosition({0, -300});
    far->addComponent<CircleCollider2D>()->rebuild();
    GameObject* near = world->createObject("Near", chest);
    near->transform.setLocalPosition({0, 1});
    near->addComponent<CircleCollider2D>()->rebuild();  // within reach: made as usual
    world->runSteps(100);
    const auto& failed = world->assets().failures();
    ASSERT_EQ(failed.size(), 2u) << "the near collider is made as usual";
    EXPECT_NE(failed[0].find("box: HingeJoint2D.anchor: the pivot lies"), std::string::npos) << failed[0];
    EXPECT_NE(failed[1].find("box/Far: collider: it reaches 300."), std::string::npos) << failed[1];
    for (GameObject* g : {chest, arm}) {
        Vec2 p = g->getComponent<Rigidbody2D>()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

// Only a joint's first making reads its data: one switched on again after play pulled its bodies
// far apart (a thrown hand called back) is made, and pulls them together.
TEST_F(PhysicsRules, AJointEnabledAgainFarFromItsBodyIsMadeAndPullsItBack) {
    GameObject* chest = box({0, 0}, {0.4f, 1});
    GameObject* hand = box({0, -1}, {0.2f, 0.2f});
    auto* hinge = hand->addComponent<HingeJoint2D>();
    hinge->anchor = {0, 0.5f};
    hinge->setConnectedBody(chest->getComponent<Rigidbody2D>());
    world->runSteps(2);
    hinge->setEnabled(false);
    hand->getComponent<Rigidbody2D>()->setPose({40, -1}, 0);
    world->runSteps(2);
    hinge->setEnabled(true);
    world->runSteps(50);
    EXPECT_TRUE(world->assets().failures().empty()) << world->assets().failures().front();
    const Vec2 gap = hand->getComponent<Rigidbody2D>()->position() - chest->getComponent<Rigidbody2D>()->position();
    EXPECT_LT(gap.magnitude(), 3) << "the joint pulled the hand back";
}

TEST_F(PhysicsRules, ContactNormalPointsTowardTheReceiver) {
    GameObject* ground = box({0, 0}, {10, 1}, false);
    auto* gp = ground->addComponent<ContactProbe>();
    GameObject* b = box({0, 1.2f});
    auto* bp = b->addComponent<ContactProbe>();
    world->runSeconds(0.5f);
    ASSERT_EQ(bp->enters, 1);
    EXPECT_GT(bp->lastNormal.y, 0.99f);  // standing on ground: up
    EXPECT_LT(gp->lastNormal.y, -0.99f);
}

TEST_F(PhysicsRules, RaysFromInsideHitAtZeroAndZeroLengthRaysHitNothing) {
    GameObject* ground = world->createObject("terrain");
    auto* poly = ground->addComponent<PolygonCollider2D>();
    poly->points = {{-5, -2}, {5, -2}, {5, 0}, {2, 1}, {0, 0}, {-5, 0}};  // concave
    poly->rebuild();
    world->runSteps(1);
    RaycastHit inside = world->physics().raycast({0, -1}, {0, -1}, 10);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.distance, 0);
    RaycastHit above = world->physics().raycast({-3, 3}, {0, -1}, 10);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above.distance, 3, 1e-3f);
    EXPECT_FALSE(world->physics().raycast({-3, 3}, {0, -1}, 0));
    EXPECT_FALSE(world->physics().raycast({-3, 3}, {0, 0}, 5));
    EXPECT_FALSE(world->physics().linecast({0, 3}, {0, 3}));
}

TEST_F(PhysicsRules, LayerMatrixAndLayerChangesFilterContacts) {
    world->physics().setLayersCollide(3, 4, false);
    GameObject* ground = box({0, 0}, {10, 1}, false);
    ground->setLayer(3);
    GameObject* b = box({0, 1.2f});
    b->setLayer(4);
    world->runSeconds(0.5f);
    EXPECT_LT(b->transform.position().y, 0);  // fell through
    b->transform.setPosition({0, 1.2f});
    b->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    b->setLayer(5);
    world->runSeconds(0.5f);
    EXPECT_NEAR(b->transform.position().y, 1, 0.05f);
}

TEST_F(PhysicsRules, ResizingKeepsContactsAndSeveralFixturesAreOneContact) {
    GameObject* ground = world->createObject("terrain");
    auto* poly = ground->addComponent<PolygonCollider2D>();
    poly->points = {{-5, -1}, {5, -1}, {5, 0}, {1, 0.0f}, {0, -0.2f}, {-1, 0}, {-5, 0}};
    poly->rebuild();
    GameObject* b = box({-3, 0.6f});
    auto* probe = b->addComponent<ContactProbe>();
    world->runSeconds(0.5f);
    ASSERT_EQ(probe->enters, 1);
    auto* col = b->getComponent<BoxCollider2D>();
    col->size = {1.2f, 1};
    col->rebuild();
    world->runSeconds(0.2f);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->exits, 0);
    b->getComponent<Rigidbody2D>()->setVelocity({3, 0});  // slides over several triangles
    world->runSeconds(1.0f);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->exits, 0);
}

TEST_F(PhysicsRules, SameSeedSameState) {
    auto run = [](uint64_t seed) {
        auto w = testing_support::emptyWorld(seed);
        GameObject* g = w->createObject("g");
        auto* c = g->addComponent<BoxCollider2D>();
        c->size = {20, 1};
        c->rebuild();
        for (int i = 0; i < 10; ++i) {
            GameObject* b = w->createObject("b");
            b->transform.setPosition({w->random.range(-3.0f, 3.0f), 2.0f + float(i)});
            b->transform.setRotation(w->random.range(0.0f, 90.0f));
            b->addComponent<Rigidbody2D>();
            auto* bc = b->addComponent<BoxCollider2D>();
            bc->size = {0.5f, 0.5f};
            bc->rebuild();
        }
        w->runSeconds(3);
        return w->stateHash();
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

}  // namespace

namespace {
// A body whose numbers turn to NaN stays where it was, out of Box2D, and the world goes on.
TEST_F(PhysicsRules, ANonFiniteBodyIsFrozenOnceAndTheStepGoesOn) {
    GameObject* bad = box({0, 5});
    GameObject* good = box({10, 5});
    bad->name = "bad";
    auto* rb = bad->getComponent<Rigidbody2D>();
    world->runSteps(5);
    Vec2 before = bad->transform.position();
    float goodY = good->transform.position().y;
    // What a broken joint or a division by zero inside the step leaves behind.
    rb->body()->SetLinearVelocity(b2Vec2(std::nanf(""), 0));
    testing::internal::CaptureStderr();
    world->runSteps(20);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(rb->frozenByFault());
    EXPECT_FALSE(rb->body()->IsEnabled());
    EXPECT_EQ(bad->transform.position(), before);
    EXPECT_TRUE(isFinite(rb->position()));
    EXPECT_LT(good->transform.position().y, goodY) << "the rest keeps falling";
    size_t first = log.find("bad: Rigidbody2D: position or velocity is no longer finite");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no longer finite", log.find("no longer finite") + 1), std::string::npos) << "logged once";
    // Switching the object off and on does not hand the body back to Box2D.
    bad->setActive(false);
    bad->setActive(true);
    world->runSteps(2);
    EXPECT_FALSE(rb->body()->IsEnabled());
    // Queries still see the good body.
    EXPECT_TRUE(world->physics().raycast({10, 20}, {0, -1}, 30));
}

TEST_F(PhysicsRules, QueriesAndForcesWithNonFiniteNumbersDoNothing) {
    GameObject* g = box({0, 0});
    auto* rb = g->getComponent<Rigidbody2D>();
    const float nan = std::nanf(""), inf = INFINITY;
    auto& ph = world->physics();
    EXPECT_FALSE(ph.raycast({nan, 0}, {0, -1}, 5));
    EXPECT_FALSE(ph.raycast({0, 3}, {0, nan}, 5));
    EXPECT_FALSE(ph.raycast({0, 3}, {0, -1}, inf));
    EXPECT_FALSE(ph.raycast({3e38f, 0}, {1, 0}, 3e38f)) << "an end point out of float range";
    EXPECT_FALSE(ph.linecast({0, 3}, {inf, -3}));
    EXPECT_TRUE(ph.overlapCircle({nan, 0}, 1).empty());
    EXPECT_TRUE(ph.overlapCircle({0, 0}, nan).empty());
    EXPECT_EQ(ph.overlapPoint({0, nan}), nullptr);
    EXPECT_TRUE(ph.raycast({0, 3}, {0, -1}, 5)) << "the body is there";
    testing::internal::CaptureStderr();
    rb->setVelocity({nan, 0});
    rb->addForce({inf, 0});
    rb->movePosition({0, nan});
    std::string log = testing::internal::GetCapturedStderr();
    world->runSteps(3);
    EXPECT_TRUE(isFinite(rb->velocity()));
    EXPECT_FALSE(rb->frozenByFault());
    EXPECT_NE(log.find("refused a non-finite velocity"), std::string::npos) << log;
}
}  // namespace
