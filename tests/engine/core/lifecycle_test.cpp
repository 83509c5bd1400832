/*
 * Fixes when a world runs component hooks, calls scheduled by name, routines and destruction. The
 * test components append a line to a log from their hooks; a test then advances the world by
 * steps, seconds or single frames and checks the order or number of lines, or a counter. The log
 * belongs to the fixture and is reached through a global pointer, which SetUp sets after the world
 * is ready and TearDown clears. Table tests swap in an empty world for each case.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

// Null outside a running test, when note() drops the line instead of writing to a log that is
// gone.
std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

struct Probe : Component {
    std::string tagName = "p";
    int fixedCount = 0;
    Ref<Probe> enableOnStep;  // enabled from this probe's fixedUpdate
    // Registers the fields that JSON can set and the two methods that invoke() finds by their name
    // strings, so renaming either string means changing the tests that use it.
    static void describe(Describe<Probe>& d) {
        d.field("tagName", &Probe::tagName).field("enableOnStep", &Probe::enableOnStep).method("Ping", &Probe::Ping).method("Pong", &Probe::Pong);
    }
    void awake() override { note("awake " + tagName); }
    void onEnable() override { note("enable " + tagName); }
    void start() override { note("start " + tagName); }
    void fixedUpdate() override {
        ++fixedCount;
        note("fixed " + tagName);
        // An unset reference gives null, so most probes enable nothing.
        if (auto* p = enableOnStep.get()) p->setEnabled(true);
    }
    void Ping() { note("ping " + tagName); }
    void Pong() { note("pong " + tagName); }
    void onCollisionEnter(const Collision&) override { note("hit " + tagName); }
};

// Starts, may enable another component from its start, and logs its updates.
struct Opener : Component {
    std::string tagName = "o";
    // A raw pointer, unlike the Ref in Probe: the target must still exist when start() runs.
    Component* enableInStart = nullptr;
    static void describe(Describe<Opener>&) {}
    void start() override {
        note("start " + tagName);
        if (enableInStart) enableInStart->setEnabled(true);
    }
    void update() override { note("update " + tagName); }
};
// Only starts: it has no per-step hook of its own.
struct StartOnly : Component {
    static void describe(Describe<StartOnly>&) {}
    void start() override { note("start only"); }
};
// Its per-step hooks come from its base.
struct Inherits : Opener {
    static void describe(Describe<Inherits>&) {}
};

class Lifecycle : public testing_support::TestWorld {
protected:
    // The registered names are what "type" refers to in the JSON tree. This runs before each test,
    // so the same names are added again and again.
    void SetUp() override {
        ComponentRegistry::get().add<Probe>("Probe");
        ComponentRegistry::get().add<Opener>("Opener");
        ComponentRegistry::get().add<StartOnly>("StartOnly");
        ComponentRegistry::get().add<Inherits>("Inherits");
        TestWorld::SetUp();
        gLog = &log;
    }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    // Gives the first match only. A missing line yields SIZE_MAX, which is above any real index,
    // so EXPECT_LT fails when its left-hand line was never logged.
    size_t indexOf(const std::string& s) const {
        auto it = std::find(log.begin(), log.end(), s);
        return it == log.end() ? SIZE_MAX : size_t(it - log.begin());
    }
};

TEST_F(Lifecycle, AwakeRunsForTheWholeTreeBeforeAnyEnable) {
    world->build(Json::parse(R"({"name": "root", "components": [{"type": "Probe", "tagName": "a"}],
        "children": [{"name": "kid", "components": [{"type": "Probe", "tagName": "b"}]}]})"),
                 "tree.json");
    // Two awakes and two enables; a start logged during build() would make the count wrong.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_LT(indexOf("awake b"), indexOf("enable a"));
}

TEST_F(Lifecycle, TimingContract) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<void()> check;
    };
    Probe* a = nullptr;
    Probe* b = nullptr;
    // Captures by reference, so it builds in whichever world is current and the cases see the new
    // a and b. Each case begins with a enabled and b disabled.
    auto make = [&] {
        log.clear();
        GameObject* go = world->createObject("o");
        a = go->addComponent<Probe>();
        a->tagName = "a";
        b = go->addComponent<Probe>();
        b->tagName = "b";
        b->setEnabled(false);
        // Drops the lines logged while setting up, leaving only what the case itself causes.
        log.clear();
    };
    std::vector<Case> cases = {
        {"start runs before the first step",
         [&] { world->runSteps(1); },
         [&] { EXPECT_LT(indexOf("start a"), indexOf("fixed a")); }},
        {"a component enabled during a step first runs in the next one",
         [&] {
             // b was added after a, so a world that picked up b at once could still reach it in
             // this step. The count of 0 rules that out.
             a->enableOnStep = b;
             world->runSteps(1);
             EXPECT_EQ(b->fixedCount, 0);
             world->runSteps(1);
         },
         [&] { EXPECT_EQ(b->fixedCount, 1); }},
        {"calls by name fire on disabled components",
         [&] {
             // b is still disabled from make().
             b->invoke("Ping", 0.1f);
             world->runSeconds(0.2f);
         },
         [&] { EXPECT_NE(indexOf("ping b"), SIZE_MAX); }},
        {"calls by name stand still at time scale 0",
         [&] {
             a->invoke("Ping", 0.05f);
             // The call is due after 0.05, yet a whole second of frames at scale 0 must not bring
             // it closer. With the scale back at 1, another 0.1 is enough to fire it.
             world->time.timeScale = 0;
             world->runSeconds(1);
             EXPECT_EQ(indexOf("ping a"), SIZE_MAX);
             world->time.timeScale = 1;
             world->runSeconds(0.1f);
         },
         [&] { EXPECT_NE(indexOf("ping a"), SIZE_MAX); }},
        {"calls due at the same time run in scheduling order",
         [&] {
             // b schedules first although it was created second, and a's call falls between b's
             // two. Neither creation order nor grouping by component would give this sequence.
             b->invoke("Pong", 0.1f);
             a->invoke("Ping", 0.1f);
             b->invoke("Ping", 0.1f);
             world->runSeconds(0.2f);
         },
         [&] {
             EXPECT_LT(indexOf("pong b"), indexOf("ping a"));
             EXPECT_LT(indexOf("ping a"), indexOf("ping b"));
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world keeps pending calls and a changed time scale from reaching the next case.
        world = testing_support::emptyWorld();
        make();
        c.run();
        c.check();
    }
}

TEST_F(Lifecycle, ContactsReachDisabledComponents) {
    GameObject* ground = world->createObject("ground");
    ground->addComponent<BoxCollider2D>()->size = {10, 1};
    GameObject* box = world->createObject("box");
    box->transform.setPosition({0, 1.2f});
    // Only the box has a Rigidbody2D, so it falls onto the ground, which stays put. The probe is
    // disabled before the first step, so the hit can only reach it while disabled.
    box->addComponent<Rigidbody2D>();
    box->addComponent<BoxCollider2D>();
    auto* p = box->addComponent<Probe>();
    p->setEnabled(false);
    world->runSeconds(1);
    EXPECT_NE(indexOf("hit p"), SIZE_MAX);
}

TEST_F(Lifecycle, RepeatingCallsKeepTheirIntervalAndCanBeCancelled) {
    auto* p = world->createObject("o")->addComponent<Probe>();
    p->invokeRepeating("Ping", 0.5f, 0.25f);
    EXPECT_TRUE(p->isInvoking("Ping"));
    // The extra 0.01 keeps the call due at 1.0 clear of rounding.
    world->runSeconds(1.01f);  // 0.5, 0.75, 1.0
    EXPECT_EQ(std::count(log.begin(), log.end(), "ping p"), 3);
    p->cancelInvoke("Ping");
    EXPECT_FALSE(p->isInvoking("Ping"));
    // Without the cancel this second would add four more calls, at 1.25, 1.5, 1.75 and 2.0.
    world->runSeconds(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ping p"), 3);
}

TEST_F(Lifecycle, DestructionIsDeferredAndRefsBecomeNull) {
    GameObject* go = world->createObject("o");
    Ref<Probe> ref = go->addComponent<Probe>();
    Ref<GameObject> goRef = go;
    world->destroy(go);
    EXPECT_TRUE(ref);                      // still there until the end of the frame,
    EXPECT_EQ(world->find("o"), nullptr);  // but searches skip it
    // Completing a frame carries out the destruction; the references to the object and to its
    // component both turn null.
    world->frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(world->find("o"), nullptr);
}

TEST_F(Lifecycle, DestroyingAnObjectDestroysItsWholeTree) {
    GameObject* root = world->createObject("root");
    GameObject* kid = world->createObject("kid", root);
    // Only the root is destroyed below, so this reference, two levels down, shows that the whole
    // tree goes with it.
    Ref<Probe> grandchild = world->createObject("grandchild", kid)->addComponent<Probe>();
    world->destroy(root);
    world->frame(0.02f);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(world->objectCount(), 0u);
    EXPECT_TRUE(world->findObjectsOfType<Probe>(true).empty());
}

TEST_F(Lifecycle, RoutinesWaitInGameTime) {
    auto* p = world->createObject("o")->addComponent<Probe>();
    int stage = 0;
    // The stage comes in as a parameter rather than a capture. The lambda is a temporary that dies
    // at the end of this statement, and its captures would die with it, while parameters are kept
    // in the coroutine's frame.
    p->startRoutine([](int& s) -> Routine {
        s = 1;
        co_await waitSeconds(0.5f);
        s = 2;
        co_await nextFrame();
        s = 3;
    }(stage));
    // The routine runs up to its first co_await as soon as it is started.
    EXPECT_EQ(stage, 1);
    world->runSeconds(0.4f);
    EXPECT_EQ(stage, 1);
    // Now 0.6 seconds in, past the 0.5 wait, with enough frames left for nextFrame() to resume as
    // well.
    world->runSeconds(0.2f);
    EXPECT_EQ(stage, 3);
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnables) {
    GameObject* go = world->createObject("o");
    auto* p = go->addComponent<Probe>();
    log.clear();
    go->setActive(false);
    world->runSteps(3);
    EXPECT_EQ(p->fixedCount, 0);
    go->setActive(true);
    world->runSteps(2);
    EXPECT_EQ(p->fixedCount, 2);
    // Index 0 means nothing was logged while the object was inactive, and that enabling came
    // before start and the first step.
    EXPECT_EQ(indexOf("enable p"), 0u);
}

TEST_F(Lifecycle, StartsRunInCreationOrderOnceEachBeforeTheFirstUpdate) {
    struct Case {
        const char* name;
        std::function<void(Opener& a, Opener& b, Opener& c)> arrange;
        std::vector<std::string> starts;  // in this order, all within the first frame
    };
    const std::vector<Case> cases = {
        {"all enabled", [](Opener&, Opener&, Opener&) {}, {"start a", "start b", "start c"}},
        {"a later one enabled from a start joins the same pass in its place",
         [](Opener& a, Opener& b, Opener&) {
             b.setEnabled(false);
             // b's place is still ahead when a starts, so the running pass picks it up there.
             a.enableInStart = &b;
         },
         {"start a", "start b", "start c"}},
        {"an earlier one enabled from a start comes after the pass",
         [](Opener& a, Opener&, Opener& c) {
             a.setEnabled(false);
             // a's place has already gone by when c starts, so a comes last, though still within
             // the same frame.
             c.enableInStart = &a;
         },
         {"start b", "start c", "start a"}},
        {"one disabled before its first pass waits",
         [](Opener&, Opener& b, Opener&) { b.setEnabled(false); },
         {"start a", "start c"}},
        {"one enabled, disabled and enabled again starts once",
         [](Opener&, Opener& b, Opener&) {
             // Toggling must not queue b a second time or move it behind c.
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {"start a", "start b", "start c"}},
    };
    // A window prepares the scene before its first frame: the same starts, in the same order,
    // all before that frame.
    for (bool prepared : {false, true})
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SCOPED_TRACE(prepared ? "prepared" : "not prepared");
        world = testing_support::emptyWorld();
        GameObject* go = world->createObject("o");
        Opener* made[3];
        for (int i = 0; i < 3; ++i) {
            made[i] = go->addComponent<Opener>();
            made[i]->tagName = std::string(1, char('a' + i));
        }
        k.arrange(*made[0], *made[1], *made[2]);
        log.clear();
        if (prepared) {
            world->prepare();
            // Opener logs only starts and updates, so an equal count means prepare() ran no
            // update.
            EXPECT_EQ(log.size(), k.starts.size()) << "only the starts";
            EXPECT_EQ(world->time.frameCount, 0);
        }
        // In the prepared round the starts are already in the log, and this frame must not repeat
        // them.
        world->frame(0.02f);
        std::vector<std::string> starts;
        // Searching backwards from position 0 can only match at the front, so this is a
        // starts-with test.
        for (const auto& line : log)
            if (line.rfind("start ", 0) == 0) starts.push_back(line);
        EXPECT_EQ(starts, k.starts);
        // Dropping the six characters of "start " leaves the tag, so "start a" is compared with
        // "update a".
        for (const auto& s : k.starts) EXPECT_LT(indexOf(s), indexOf("update " + s.substr(6))) << s;
        world->frame(0.02f);
        // The log is not cleared between the frames, so the total over both must still equal the
        // expected starts.
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("start ", 0) == 0; }),
                  std::ptrdiff_t(k.starts.size()))
            << "a second frame starts nothing";
    }
}

TEST_F(Lifecycle, AWaitingComponentStartsWhenEnabledAndNeverOnceDestroyed) {
    GameObject* go = world->createObject("o");
    auto* late = go->addComponent<Opener>();
    late->tagName = "late";
    late->setEnabled(false);
    auto* gone = go->addComponent<Opener>();
    gone->tagName = "gone";
    gone->setEnabled(false);
    // Enabled again, gone is due to start, but it is destroyed before any step or frame can run
    // it.
    gone->setEnabled(true);
    world->destroy(gone);
    world->runSteps(3);
    EXPECT_EQ(indexOf("start late"), SIZE_MAX);
    EXPECT_EQ(indexOf("start gone"), SIZE_MAX);
    // Three steps have passed without late, and enabling it now must still give it its start.
    late->setEnabled(true);
    world->frame(0.02f);
    EXPECT_NE(indexOf("start late"), SIZE_MAX);
}

TEST_F(Lifecycle, HooksFromABaseClassRunAndAClassWithoutHooksStillStarts) {
    GameObject* go = world->createObject("o");
    // Inherits overrides no hook itself, so its update has to be found through Opener.
    go->addComponent<Inherits>()->tagName = "heir";
    go->addComponent<StartOnly>();
    world->frame(0.02f);
    EXPECT_NE(indexOf("update heir"), SIZE_MAX);
    EXPECT_NE(indexOf("start only"), SIZE_MAX);
}

}  // namespace
