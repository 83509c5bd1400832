/*
 * Feeds finger and key events to a world's input and checks what two kinds of reader see: code
 * that looks once per frame, and code that looks once per physics step. Events go in between
 * frames and are read after or during the next world frame. Touches are turned into short texts so
 * that whole sequences can be compared at once. The fixture's StepReader collects the view of the
 * physics steps, while the tests read the input directly for the view of the frames.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/ui/register.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

// Gives for example "0:began 1:moved", in list order, and an empty string for no touches. The
// names are indexed by the phase's number, so they have to stay in the order of the enum.
std::string describeTouches(const std::vector<Touch>& touches) {
    static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::string s;
    for (const Touch& t : touches)
        s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[int(t.phase)];
    return s;
}

/// Writes down what every physics step sees, as a game behaviour reading touches in fixedUpdate would.
struct StepReader : Component {
    static void describe(Describe<StepReader>&) {}
    std::vector<std::string> seen;
    std::vector<Vec2> deltas;
    void fixedUpdate() override {
        const auto& t = stepTouches(world());
        seen.push_back(describeTouches(t));
        // A step without touches still adds a zero delta, so deltas and seen keep the same length
        // and index.
        deltas.push_back(t.empty() ? Vec2{} : t[0].deltaPosition);
        // A second reader in the same step sees the same view.
        EXPECT_EQ(describeTouches(stepTouches(world())), seen.back());
    }
};

class InputLatching : public testing_support::TestWorld {
protected:
    void SetUp() override {
        ComponentRegistry::get().add<StepReader>("StepReader");
        registerUiAudioComponents();
        TestWorld::SetUp();
        // The reader needs the world that the base SetUp leaves ready, and its type has to be
        // registered before it is added.
        reader = world->createObject("reader")->addComponent<StepReader>();
    }
    StepReader* reader = nullptr;
};

// Actions: D/M/U = finger 0 down/move/up at x (the move goes 10 px right), digits = a frame of that many
// quarter steps (0 = a frame of no time at all).
void play(World& w, const std::string& script) {
    Input& in = w.input();
    // The position carries over through the script: a down at 100 followed by two moves ends at
    // 120, and an up happens where the last move left the finger.
    float x = 100;
    for (char a : script) {
        if (a == 'D')
            in.fingerDown(0, {x, 50});
        else if (a == 'M')
            in.fingerMove(0, {x += 10, 50});
        else if (a == 'U')
            in.fingerUp(0, {x, 50});
        else if (a >= '0' && a <= '9')
            w.frame(0.005f * float(a - '0'));
    }
}

TEST_F(InputLatching, StepReadersSeeEachBeganAndEndedExactlyOnce) {
    struct Case {
        const char* name;
        const char* script;
        // One entry per physics step, not per frame. In the first case "DU1" and three frames of
        // "1" add up to one step, which sees began although the finger is already up; the next
        // step sees ended and the last one nothing.
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a tap inside one frame that runs no step",
         "DU1"
         "1"
         "1"
         "1"
         "4"
         "4",
         {"0:began", "0:ended", ""}},
        {"a tap across frames that run no step",
         "D1"
         "U1"
         "1"
         "1"
         "4",
         {"0:began", "0:ended"}},
        {"a held finger across frames with no step",
         "D1"
         "1"
         "1"
         "1"
         "0"
         "1"
         "1"
         "1"
         "1",
         {"0:began", "0:stationary"}},
        {"a frame with several steps",
         "D"
         "8"
         "4",
         {"0:began", "0:stationary", "0:stationary"}},
        {"an up in a frame with several steps",
         "D4"
         "U8",
         {"0:began", "0:ended", ""}},
        {"a move between steps",
         "D4"
         "M1"
         "M1"
         "1"
         "1"
         "4",
         {"0:began", "0:moved", "0:stationary"}},
        {"down, up and down again before any step",
         "DUD4"
         "4"
         "4"
         "4",
         {"0:began", "0:ended", "0:began", "0:stationary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case drops left-over touches and part steps. The old reader dies
        // with the old world, so the pointer has to be set again.
        world = testing_support::emptyWorld();
        reader = world->createObject("reader")->addComponent<StepReader>();
        play(*world, c.script);
        // Comparing whole lists also checks how many steps ran.
        EXPECT_EQ(reader->seen, c.steps);
    }
}

TEST_F(InputLatching, AMoveIsSeenWithItsWholeDeltaByTheNextStep) {
    play(*world,
         "D4"
         "M1"
         "M1"
         "1"
         "1");
    ASSERT_EQ(reader->deltas.size(), 2u);
    // Two moves of 10 px arrive in separate frames before a single step, which has to see their
    // sum and not just the last one.
    EXPECT_EQ(reader->deltas[1], (Vec2{20, 0}));
}

TEST_F(InputLatching, FrameReadersSeeATapAsBeganThenEnded) {
    Input& in = world->input();
    // The events run before the frame and the touches are read after it.
    struct Frame {
        std::function<void()> events;
        std::string touches;
    };
    const Frame frames[] = {
        {[&] {
             // Finger 0 goes down and up before the frame, yet shows as began now and as ended
             // only in the next frame.
             in.fingerDown(0, {10, 10}), in.fingerUp(0, {10, 10}), in.fingerDown(1, {500, 10});
         },
         "0:began 1:began"},
        {[&] {
             in.fingerDown(0, {20, 20});
         },
         "0:ended 1:stationary"},  // the new down waits for the old up
        {[&] {
             // Finger 0 now stands behind finger 1: its old touch left the list after ended, and
             // the waiting down comes in as a new one at the end.
             in.fingerMove(1, {510, 10});
         },
         "1:moved 0:began"},
        {[&] {
             in.fingerUp(1, {510, 10});
         },
         "1:ended 0:stationary"},
        {[] {}, "0:stationary"},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        frames[i].events();
        world->frame(0.02f);
        EXPECT_EQ(describeTouches(in.touches()), frames[i].touches);
    }
}

TEST_F(InputLatching, KeysArePressedHeldAndReleased) {
    Input& in = world->input();
    in.keyEvent(key::Space, true);
    world->frame(0.02f);
    EXPECT_TRUE(in.keyDown(key::Space));
    EXPECT_TRUE(in.key(key::Space));
    // No event comes in before this frame: keyDown lasts for one frame, while key stays true until
    // the release.
    world->frame(0.02f);
    EXPECT_FALSE(in.keyDown(key::Space));
    EXPECT_TRUE(in.key(key::Space));
    in.keyEvent(key::Space, false);
    world->frame(0.02f);
    EXPECT_TRUE(in.keyUp(key::Space));
    EXPECT_FALSE(in.key(key::Space));
}

TEST_F(InputLatching, WindowPixelsMapToTheGameAreaFromItsBottomLeft) {
    Input& in = world->input();
    in.setScreenArea(40, 10, 800, 450);  // letterboxed inside the window
    // The area's bottom edge lies at window y 10 + 450 = 460, and y is flipped: {123, 77} becomes
    // {83, 383} on the screen and comes back unchanged.
    EXPECT_EQ(in.windowToScreen({40, 460}), (Vec2{0, 0}));
    EXPECT_EQ(in.windowToScreen({840, 10}), (Vec2{800, 450}));
    EXPECT_EQ(in.screenToWindow(in.windowToScreen({123, 77})), (Vec2{123, 77}));
}

TEST_F(InputLatching, AScriptFromDataTouchesAndPressesAtItsFrames) {
    // A frame without an entry for the finger leaves it stationary, as frame 1 does, and a key
    // entry without "down" is a press, so the key is held in frames 1 and 2.
    world->build(Json::parse(R"({"name": "script", "components": [{"type": "ScriptedInput",
        "touches": [{"frame": 0, "finger": 2, "phase": "began", "x": 30, "y": 40},
                    {"frame": 2, "finger": 2, "phase": "moved", "x": 35, "y": 40},
                    {"frame": 3, "finger": 2, "phase": "ended", "x": 35, "y": 40}],
        "keys": [{"frame": 1, "key": "a"}, {"frame": 3, "key": "a", "down": false}]}]})"),
                 "script.json");
    std::vector<std::string> frames;
    std::vector<bool> aHeld;
    for (int i = 0; i < 5; ++i) {
        world->frame(0.02f);
        frames.push_back(describeTouches(world->input().touches()));
        aHeld.push_back(world->input().key(key::A));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"2:began", "2:stationary", "2:moved", "2:ended", ""}));
    EXPECT_EQ(aHeld, (std::vector<bool>{false, true, true, false, false}));
    // Each frame of 0.02 s runs exactly one physics step, so the step reader gets the same list as
    // the frame reader.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"2:began", "2:stationary", "2:moved", "2:ended", ""}));
    EXPECT_TRUE(world->find("script")->getComponent<ScriptedInput>()->finished());
}

TEST_F(InputLatching, ABadScriptNamesTheFileAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"touches": [{"frame": 0, "phase": "pressed"}]})",
         "script.json: script: ScriptedInput.touches[0].phase: expected a touch phase"},
        {R"({"keys": [{"frame": 0, "key": "hyperspace"}]})",
         "script.json: script: ScriptedInput.keys[0].key: expected a key"},
    };
    // Each case gives only the component's fields; the type and the object named "script" are
    // added here, and that name is the second part of the expected message.
    for (auto& [fields, message] : cases) {
        Json component = Json::parse(fields);
        component["type"] = "ScriptedInput";
        Json tree = {{"name", "script"}, {"components", Json::array({component})}};
        try {
            world->build(tree, "script.json");
            // Reached only when build returns without throwing, which would otherwise let a bad
            // script pass unnoticed.
            ADD_FAILURE() << "no error for " << fields;
        } catch (const LoadError& e) {
            // Looks for the message as a part of the text, so the error may say more around it.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
