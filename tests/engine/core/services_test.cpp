// A world's services and per-world values: each world has its own, a newer service is not cleared by
// an older one leaving, and a component torn down with its world can still clear its slot.
#include <gtest/gtest.h>

#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

struct Manager : Component {
    static void describe(Describe<Manager>&) {}
    void awake() override { world().setService(this); }
    void onDestroy() override { world().clearService(this); }
    ~Manager() override { world().clearService(this); }
};

struct Counted {
    static inline int alive = 0;
    int value = 7;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

class Services : public testing_support::TestWorld {
protected:
    void SetUp() override {
        ComponentRegistry::get().add<Manager>("ServicesTestManager");
        TestWorld::SetUp();
    }
};

TEST_F(Services, EachWorldHasItsOwnAndANewerOneSurvivesTheOlderLeaving) {
    auto other = testing_support::emptyWorld();
    EXPECT_EQ(world->service<Manager>(), nullptr);
    auto* older = world->createObject("older")->addComponent<Manager>();
    auto* inOther = other->createObject("m")->addComponent<Manager>();
    EXPECT_EQ(world->service<Manager>(), older);
    EXPECT_EQ(other->service<Manager>(), inOther);

    auto* newer = world->createObject("newer")->addComponent<Manager>();
    EXPECT_EQ(world->service<Manager>(), newer);
    world->destroy(&older->gameObject());
    world->runSteps(1);
    EXPECT_EQ(world->service<Manager>(), newer);  // the older one leaving does not clear the newer
    world->destroy(&newer->gameObject());
    world->runSteps(1);
    EXPECT_EQ(world->service<Manager>(), nullptr);
    EXPECT_EQ(other->service<Manager>(), inOther);
    other.reset();  // torn down without callbacks: its destructor clears a slot still alive
}

TEST_F(Services, StateIsMadeOnFirstUsePerWorldAndDiesWithIt) {
    auto other = testing_support::emptyWorld();
    EXPECT_EQ(Counted::alive, 0);
    world->state<Counted>().value = 3;
    EXPECT_EQ(&world->state<Counted>(), &world->state<Counted>());
    EXPECT_EQ(world->state<Counted>().value, 3);
    EXPECT_EQ(other->state<Counted>().value, 7);
    EXPECT_EQ(Counted::alive, 2);
    other.reset();
    EXPECT_EQ(Counted::alive, 1);
    world.reset();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
