// Destruction in awkward orders: callbacks that search, destroy or stop things while the world is
// tearing objects down.
#include <gtest/gtest.h>

#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

struct Searcher : Component {
    int found = 0;
    std::vector<Ref<Component>> victims;
    static void describe(Describe<Searcher>&) {}
    void onDestroy() override {
        found += int(world().findObjectsOfType<Searcher>(true).size());
        // A Ref gives null once its component is gone, so a victim that died earlier is skipped.
        for (auto& v : victims)
            if (Component* c = v.get()) world().destroy(c);
    }
};

class Teardown : public testing_support::TestWorld {
protected:
    void SetUp() override {
        ComponentRegistry::get().add<Searcher>("Searcher");
        TestWorld::SetUp();
    }
};

TEST_F(Teardown, CallbacksOfDyingObjectsCanSearchAndDestroy) {
    GameObject* a = world->createObject("a");
    GameObject* b = world->createObject("b");
    a->addComponent<Searcher>();
    auto* sb = b->addComponent<Searcher>();
    GameObject* c = world->createObject("c");
    auto* first = c->addComponent<Searcher>();
    std::vector<Ref<Searcher>> victims;
    // The victims sit on the same object as first, so its callback destroys its own siblings while
    // that object is losing a component.
    for (int i = 0; i < 8; ++i) {
        auto* v = c->addComponent<Searcher>();
        first->victims.push_back(v);
        victims.push_back(v);
    }
    sb->victims.push_back(first);  // destroyed from a dying object's callback: goes with its own object
    world->destroy(a);
    world->destroy(b);
    world->destroy(first);
    // Destroys asked for by a callback during the first frame get a second frame to take effect.
    world->frame(0.02f);
    world->frame(0.02f);
    for (auto& v : victims) EXPECT_FALSE(v) << "destroyed from another component's onDestroy";
    // Only c is left: it lost its components, but nothing destroyed the object itself.
    EXPECT_EQ(world->objectCount(), 1u);
}

TEST_F(Teardown, ARoutineMayStopItsOwnersRoutines) {
    auto* s = world->createObject("o")->addComponent<Searcher>();
    int after = 0;
    // The lambda is a temporary that dies at the end of this statement while the coroutine lives
    // on, so its state comes in as parameters, which the coroutine frame holds; captures would
    // dangle.
    s->startRoutine([](Component& self, int& n) -> Routine {
        co_await nextFrame();
        self.stopAllRoutines();
        ++n;  // runs on: the routine ends at its next wait
        co_await nextFrame();
        ++n;
    }(*s, after));
    world->runSeconds(0.1f);
    EXPECT_EQ(after, 1);
}

TEST_F(Teardown, CollidersWithoutShapesLetGoOfTheirBody) {
    GameObject* g = world->createObject("g");
    g->addComponent<Rigidbody2D>();
    g->addComponent<CircleCollider2D>()->radius = 0;
    g->addComponent<PolygonCollider2D>();  // no points
    // The body goes first and leaves both colliders on the object without it.
    world->destroy(g->getComponent<Rigidbody2D>());
    world->frame(0.02f);
    world.reset();  // and the world's teardown with the colliders still there
}

TEST_F(Teardown, AHingeReconnectsAfterItsBodyDied) {
    auto body = [&](const char* n, Vec2 p) {
        GameObject* g = world->createObject(n);
        g->transform.setPosition(p);
        auto* rb = g->addComponent<Rigidbody2D>();
        g->addComponent<BoxCollider2D>();
        return rb;
    };
    Rigidbody2D* a = body("a", {0, 0});
    Rigidbody2D* b = body("b", {0, 1});
    Rigidbody2D* c = body("c", {0, -1});
    auto* h = a->gameObject().addComponent<HingeJoint2D>();
    h->setConnectedBody(b);
    world->destroy(&b->gameObject());
    // Lets the death of b take effect, so the hinge has lost its body before it is given a new
    // one.
    world->frame(0.02f);
    h->setConnectedBody(c);
    world->physics().setGravity({0, 0});
    // Unheld, c would drift 3 * 20 * 0.02 = 1.2 units in the 20 steps and end 2.2 from a.
    c->setVelocity({0, -3});
    world->runSteps(20);
    EXPECT_NEAR(Vec2::distance(a->position(), c->position()), 1, 0.05f) << "held by the new joint";
}

}  // namespace
