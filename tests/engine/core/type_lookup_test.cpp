/*
 * Applies 3000 random operations to one world and after each compares the typed searches and
 * Camera::main with a plain walk over the components. Differences are counted in globals instead
 * of asserted on the spot, because the comparison also runs from Derived::onDestroy, in the middle
 * of the world's own work; the test judges the totals at the end. Both seeds are fixed, so a
 * failing run can be repeated.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

// Searches by type against the scan of every component they replaced, on a scene that changes at
// random: objects created (under random parents), activated, deactivated, re-activated, destroyed
// now or later, components enabled, disabled and destroyed, searches run from inside onDestroy.
template <class T>
std::vector<T*> scan(const World& w, bool includeInactive) {
    std::vector<T*> out;
    // Keeps the order of allComponents(), because compare wants equal order as well as equal
    // members. The dynamic_cast lets a Derived count as a Base, and everything count as a
    // Component.
    for (Component* c : w.allComponents())
        if (!c->destroyed() && (includeInactive || c->gameObject().activeInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

int gMismatches = 0;
int gChecks = 0;

template <class T>
void compare(const World& w) {
    for (bool inactive : {false, true}) {
        ++gChecks;
        std::vector<T*> want = scan<T>(w, inactive);
        if (w.findObjectsOfType<T>(inactive) != want) ++gMismatches;
        // The single search has to give the first entry of the full list, or null when the list is
        // empty.
        if (w.findObjectOfType<T>(inactive) != (want.empty() ? nullptr : want.front())) ++gMismatches;
    }
}

struct Base : Component {
    static void describe(Describe<Base>&) {}
};
struct Other : Component {
    static void describe(Describe<Other>&) {}
};
struct Derived : Base {
    static void describe(Describe<Derived>&) {}
    void onDestroy() override;
};

void compareAll(World& w) {
    compare<Base>(w);
    compare<Derived>(w);
    compare<Other>(w);
    compare<Camera>(w);
    compare<Component>(w);
    // The expected main camera is the first enabled one, in component order, on an object active
    // in the hierarchy.
    Camera* main = nullptr;
    for (Camera* c : scan<Camera>(w, false))
        if (c->enabled()) {
            main = c;
            break;
        }
    ++gChecks;
    if (Camera::main(w) != main) ++gMismatches;
}

// Runs while objects are being torn down, so the searches have to agree with the scan even halfway
// through a destruction.
void Derived::onDestroy() { compareAll(world()); }

TEST(TypeLookup, MatchesTheScanOfEveryComponentOnARandomScene) {
    // The counts are globals, so a repeated run in the same process has to start them from zero.
    gMismatches = gChecks = 0;
    auto world = testing_support::emptyWorld(7);
    Random rng(2024);
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    auto pickObject = [&]() -> GameObject* {
        // Dead references are dropped before the draw, so the size is that of the live objects and
        // the index lands on one of them.
        std::erase_if(objects, [](auto& r) { return !r; });
        if (objects.empty()) return nullptr;
        return objects[size_t(rng.range(0, int(objects.size())))].get();
    };
    auto pickComponent = [&]() -> Component* {
        std::erase_if(components, [](auto& r) { return !r; });
        if (components.empty()) return nullptr;
        return components[size_t(rng.range(0, int(components.size())))].get();
    };
    // A search before anything exists makes the lists early; the rest are made mid-run.
    compare<Base>(*world);
    for (int op = 0; op < 3000; ++op) {
        int what = rng.range(0, 10);
        if (what < 3) {
            GameObject* parent = rng.range(0, 2) == 0 ? pickObject() : nullptr;
            GameObject* g = world->createObject("o", parent);
            objects.push_back(g);
            for (int k = rng.range(1, 4); k > 0; --k) {
                Component* c = nullptr;
                switch (rng.range(0, 4)) {
                    case 0: c = g->addComponent<Base>(); break;
                    case 1: c = g->addComponent<Derived>(); break;
                    case 2: c = g->addComponent<Other>(); break;
                    default: c = g->addComponent<Camera>(); break;
                }
                if (rng.range(0, 4) == 0) c->setEnabled(false);
                components.push_back(c);
            }
        } else if (what < 5) {
            if (GameObject* g = pickObject()) g->setActive(!g->activeSelf());
        } else if (what < 6) {
            if (Component* c = pickComponent()) c->setEnabled(!c->enabled());
        } else if (what < 7) {
            // About half go without delay; the others wait 0.05 s, more than two frames of 0.02 s,
            // and meet further operations in the meantime.
            if (GameObject* g = pickObject()) world->destroy(g, rng.range(0, 2) == 0 ? 0.0f : 0.05f);
        } else if (what < 8) {
            if (Component* c = pickComponent()) world->destroy(c);
        } else {
            world->frame(0.02f);
        }
        compareAll(*world);
    }
    EXPECT_EQ(gMismatches, 0) << "of " << gChecks << " checks";
    // Each compareAll adds 11 checks, two for each of five types and one for the main camera, so
    // the run makes at least 33000; a loop that stopped checking would fail here.
    EXPECT_GT(gChecks, 30000);
}

}  // namespace
