/*
 * Builds a menu from JSON, feeds it fingers and keys through the world's Input, and checks what
 * reaches the probe components after each frame. The bindings in the JSON name probe methods, and
 * each call appends a line of text, so one comparison covers order, count and arguments. Input
 * takes effect when a frame runs, so the tests call frame() between an event and its check. Other
 * tests cover layout, coordinate conversion, load errors, copying, animation and drawing. Pointer
 * positions have y going up from the bottom-left corner, while the renderer's output has y going
 * down.
 */
#include <gtest/gtest.h>

#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/input/input.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"
#include "engine/ui/register.h"
#include "tests/fixtures/test_world.h"

using namespace eng;

namespace {

/// What a menu's handlers would receive.
struct UiProbe : Component {
    // A binding finds its method by the name given here, and the signature decides which argument
    // it must carry: none, an int, a float, a text or an object. A handler missing from this list
    // makes the menu fail to load.
    static void describe(Describe<UiProbe>& d) {
        d.method("Clicked", &UiProbe::Clicked)
            .method("Section", &UiProbe::Section)
            .method("Size", &UiProbe::Size)
            .method("Link", &UiProbe::Link)
            .method("Hide", &UiProbe::Hide);
    }
    std::vector<std::string> calls;
    void Clicked() { calls.push_back("Clicked"); }
    void Section(int i) { calls.push_back("Section " + std::to_string(i)); }
    void Size(float f) { calls.push_back("Size " + cat(f)); }
    void Link(const std::string& s) { calls.push_back("Link " + s); }
    // The path is written down during the call, so the record stays readable after the object is
    // destroyed. A null object is a valid argument here.
    void Hide(GameObject* g) {
        calls.push_back(g ? "Hide " + g->path() : "Hide null");
        hidden = g;
    }
    GameObject* hidden = nullptr;
};

/// A pointer handler that writes down its events, as a stick would take them.
struct DragProbe : Component, PointerHandler {
    // No fields or methods to offer, but the type still needs this to be registered and named in
    // the menu's JSON.
    static void describe(Describe<DragProbe>&) {}
    std::vector<std::string> events;
    Vec2 dragged;
    // Down and up keep only x, while a drag keeps both parts of its delta; the expected strings
    // below depend on this format.
    void onPointerDown(const PointerEvent& e) override { events.push_back("down " + cat(e.position.x)); }
    void onDrag(const PointerEvent& e) override {
        events.push_back("drag " + cat(e.delta.x, ",", e.delta.y));
        dragged += e.delta;
    }
    void onPointerUp(const PointerEvent& e) override { events.push_back("up " + cat(e.position.x)); }
};

// A 1280 x 720 canvas: a full-screen backdrop, a 200 x 100 button in the middle (a label on it), a
// 400 x 40 slider at the bottom centre, a drag pad at the left edge.
const char* kMenu = R"({"name": "Menu", "components": [{"type": "Canvas"}, {"type": "UiProbe"}], "children": [
  {"name": "Backdrop", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "UIImage", "color": "#202020"}]},
  {"name": "Button", "components": [
      {"type": "UIRect", "sizeDelta": [200, 100]}, {"type": "UIImage"},
      {"type": "UIButton", "key": "space", "onClick": [{"target": "", "method": "Clicked"}],
       "onPress": [{"target": "", "method": "Section", "int": 3}],
       "onRelease": [{"target": "", "method": "Size", "float": 0.5}]}],
   "children": [{"name": "Label", "components": [
      {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "UILabel", "text": "Play", "raycastTarget": true, "alignment": "center"}]}]},
  {"name": "Slider", "components": [
      {"type": "UIRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 20], "sizeDelta": [400, 40]},
      {"type": "UIImage"}, {"type": "UISlider", "value": 0.25, "fillRect": "Slider/Fill", "onValueChanged": [{"target": "", "method": "Size"}]}],
   "children": [{"name": "Fill", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.25, 1], "sizeDelta": [0, 0]}]}]},
  {"name": "Pad", "components": [
      {"type": "UIRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [300, 300]},
      {"type": "UIImage"}, {"type": "DragProbe"}]}
]})";

class Ui : public testing_support::TestWorld {
protected:
    // The order matters: the component types must be registered before the JSON that names them is
    // built, and the base SetUp must run before the world is used. The closing frame lets the menu
    // go through one update before a test sends input.
    void SetUp() override {
        ComponentRegistry::get().add<UiProbe>("UiProbe");
        ComponentRegistry::get().add<DragProbe>("DragProbe");
        registerUiAudioComponents();
        TestWorld::SetUp();
        menu = world->build(Json::parse(kMenu), "menu.json");
        probe = menu->getComponent<UiProbe>();
        world->frame(0.02f);
    }
    // Takes away a device that a test has installed, so that it does not stay in place for the
    // next test.
    void TearDown() override { audio::setDevice(nullptr); }
    void frame() { world->frame(0.02f); }
    // The frame between down and up lets the interface see a press and a release as two separate
    // states. The point is in screen pixels, which equal canvas units at 1280 x 720.
    void tap(Vec2 p) {
        world->input().fingerDown(0, p);
        frame();
        world->input().fingerUp(0, p);
        frame();
    }
    GameObject* menu = nullptr;
    UiProbe* probe = nullptr;
};

TEST_F(Ui, AButtonCallsPressReleaseAndClickWithTheirArguments) {
    // The middle of the screen is the middle of the button, which spans x 540 to 740 and y 310 to
    // 410. The handlers run in the order press, release, click.
    tap({640, 360});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Section 3", "Size 0.5", "Clicked"}));
}

TEST_F(Ui, AButtonsKeyPressesItAsAFingerWouldWhileItIsShown) {
    Input& in = world->input();
    in.keyEvent(key::Space, true);
    frame();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Section 3"})) << "down: the press";
    // A second frame with the key still down guards against a press that repeats every frame.
    frame();
    EXPECT_EQ(probe->calls.size(), 1u) << "held: nothing more";
    in.keyEvent(key::Space, false);
    frame();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Section 3", "Size 0.5", "Clicked"}));

    // The records are cleared first, so that an empty list afterwards proves the hidden button
    // made no call.
    probe->calls.clear();
    menu->find("Button")->setActive(false);
    in.keyEvent(key::Space, true);
    frame();
    in.keyEvent(key::Space, false);
    frame();
    EXPECT_TRUE(probe->calls.empty()) << "a hidden button takes no key";
}

TEST_F(Ui, AButtonsKeyDoesNothingWhileAPanelDrawnOverItWouldTakeTheFinger) {
    // The button's own label covers its middle and lets the key through (the first test); a
    // full-screen card on a higher canvas does not, until it goes.
    GameObject* card = world->build(Json::parse(R"({"name": "Card", "components": [{"type": "Canvas", "sortingOrder": 10}],
        "children": [{"name": "Panel", "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "UIImage"}]}]})"),
                                    "card.json");
    frame();
    Input& in = world->input();
    auto pressSpace = [&] {
        in.keyEvent(key::Space, true);
        frame();
        in.keyEvent(key::Space, false);
        frame();
    };
    // Both the press and the release fall while the card is up, so not even a release may come
    // through. The same key sequence then works once the card is switched off, which shows that
    // the card alone held it back.
    pressSpace();
    EXPECT_TRUE(probe->calls.empty()) << "the card covers the button";
    card->setActive(false);
    pressSpace();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Section 3", "Size 0.5", "Clicked"}));
}

TEST_F(Ui, ALabelOnAButtonPassesItsPressToTheButton) {
    // A point near the button's lower left corner. The label's anchors run from 0 to 1 with no
    // extra size, so it covers the whole button and not just its text.
    tap({560, 330});  // on the label, which covers the button
    EXPECT_EQ(probe->calls.back(), "Clicked");
}

TEST_F(Ui, AReleaseOutsideTheButtonReleasesWithoutClicking) {
    Input& in = world->input();
    in.fingerDown(0, {640, 360});
    frame();
    EXPECT_TRUE(menu->find("Button")->getComponent<UIButton>()->isPressed());
    // x 1000 is right of the button's edge at 740. The button that got the down still gets its
    // release there, and only the click is dropped.
    in.fingerMove(0, {1000, 360});
    frame();
    in.fingerUp(0, {1000, 360});
    frame();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Section 3", "Size 0.5"}));
    EXPECT_FALSE(menu->find("Button")->getComponent<UIButton>()->isPressed());
}

TEST_F(Ui, PointersReachOnlyTheTopMostGraphicThatTakesThem) {
    const std::pair<Vec2, const char*> cases[] = {
        {{640, 360}, "Label"},  // the label over the button over the backdrop
        {{100, 360}, "Pad"},
        {{1200, 600}, "Backdrop"},
    };
    for (auto& [p, name] : cases) {
        // Returns the graphic that is hit, which need not be the one that acts: here the label is
        // found, although a tap on it ends in the button's handlers.
        UIGraphic* g = UiEventSystem::raycast(*world, p);
        ASSERT_TRUE(g) << name;
        EXPECT_EQ(g->gameObject().name, name);
    }
    tap({1200, 600});  // the backdrop hides the world beneath but takes nothing itself
    EXPECT_TRUE(probe->calls.empty());
    // Switching the button off takes its child label away too, so the same point now falls through
    // to the backdrop.
    menu->find("Button")->setActive(false);
    EXPECT_EQ(UiEventSystem::raycast(*world, {640, 360})->gameObject().name, "Backdrop");
}

TEST_F(Ui, DragsGoWithTheirDeltaToTheElementThatGotTheDown) {
    auto* pad = menu->find("Pad")->getComponent<DragProbe>();
    Input& in = world->input();
    // Finger 3 rather than 0, so the pad must follow whichever finger went down on it. Each delta
    // runs from the finger's previous position: 130 - 100 = 30 and 350 - 360 = -10, then 640 - 130
    // = 510 and 360 - 350 = 10.
    in.fingerDown(3, {100, 360});
    frame();
    in.fingerMove(3, {130, 350});
    frame();
    frame();                       // a still finger drags nothing
    in.fingerMove(3, {640, 360});  // over the button now: still the pad's drag
    frame();
    in.fingerUp(3, {640, 360});
    frame();
    EXPECT_EQ(pad->events, (std::vector<std::string>{"down 100", "drag 30,-10", "drag 510,10", "up 640"}));
    // The finger ends on top of the button, yet the button gets neither a press nor a release,
    // because the down went to the pad.
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Ui, SliderDragSetsItsValueWithinZeroToOne) {
    auto* slider = menu->find("Slider")->getComponent<UISlider>();
    auto* fill = menu->find("Slider/Fill")->getComponent<UIRect>();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);  // from data, without calling the handler
    EXPECT_TRUE(probe->calls.empty());
    // The slider spans x 440 to 840 at y 20 to 60.
    Input& in = world->input();
    // The value is the finger's share of the width: (540 - 440) / 400 = 0.25, which the slider
    // already has.
    in.fingerDown(0, {540, 40});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);  // the same value calls nothing
    // (740 - 440) / 400 = 0.75. The fill shows the value by moving its right anchor to the same
    // fraction.
    in.fingerMove(0, {740, 40});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    // The drag goes on outside the slider, and the result is clamped: (2000 - 440) / 400 = 3.9
    // becomes 1, and the negative share at x -50 becomes 0.
    in.fingerMove(0, {2000, 40});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    in.fingerMove(0, {-50, 40});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Four positions but three calls, since the first one did not change the value.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Size 0.75", "Size 1", "Size 0"}));
}

TEST_F(Ui, AnchoredRectsFollowAResizeOfTheGameArea) {
    UIRect* slider = menu->find("Slider")->getComponent<UIRect>();
    UIRect* pad = menu->find("Pad")->getComponent<UIRect>();
    UIRect* backdrop = menu->find("Backdrop")->getComponent<UIRect>();
    // Each box is its lower left corner followed by its size, in screen pixels.
    struct Case {
        int w, h;
        float match;
        UiBox slider, pad, backdrop;
    };
    // With match 1 the scale is height / 720, with match 0 it is width / 1280. In the last row
    // 1920 / 1280 = 1.5, so the slider is 400 * 1.5 = 600 wide and starts at (1920 - 600) / 2 =
    // 660, and the pad is 450 high and starts at (720 - 450) / 2 = 135.
    const Case cases[] = {
        {1280, 720, 1, {{440, 20}, {400, 40}}, {{0, 210}, {300, 300}}, {{0, 0}, {1280, 720}}},
        // Half the height: everything at half size, still anchored to its edges.
        {640, 360, 1, {{220, 10}, {200, 20}}, {{0, 105}, {150, 150}}, {{0, 0}, {640, 360}}},
        // Wider than the reference, scaled by height: the canvas grows in width.
        {1920, 720, 1, {{760, 20}, {400, 40}}, {{0, 210}, {300, 300}}, {{0, 0}, {1920, 720}}},
        // The same, scaled by width: 1.5 times everything, the canvas 480 units high.
        {1920, 720, 0, {{660, 30}, {600, 60}}, {{0, 135}, {450, 450}}, {{0, 0}, {1920, 720}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cat(c.w, "x", c.h, " match ", c.match));
        world->input().setScreenArea(0, 0, c.w, c.h);
        menu->getComponent<Canvas>()->matchWidthOrHeight = c.match;
        for (auto [rect, want] : {std::pair{slider, c.slider}, {pad, c.pad}, {backdrop, c.backdrop}}) {
            // No frame runs between the change of size and this call, so the rectangle has to come
            // from the current screen area and match value, not from a layout kept since the last
            // frame.
            UiBox got = rect->screenRect();
            EXPECT_NEAR(got.min.x, want.min.x, 1e-3) << rect->gameObject().name;
            EXPECT_NEAR(got.min.y, want.min.y, 1e-3) << rect->gameObject().name;
            EXPECT_NEAR(got.size.x, want.size.x, 1e-3) << rect->gameObject().name;
            EXPECT_NEAR(got.size.y, want.size.y, 1e-3) << rect->gameObject().name;
        }
    }
}

TEST_F(Ui, ScreenPointsConvertToRectLocalPointsAndBack) {
    UIRect* pad = menu->find("Pad")->getComponent<UIRect>();
    pad->pivot = {1, 0};  // as a stick sets its background: local x runs from -width to 0
    pad->transform().setLocalScale({2, 2});
    UiBox r = pad->screenRect();
    // Local points are measured from the pivot in unscaled units. The pad covers 600 pixels on
    // screen at scale 2, yet its left edge is at -300, its own width.
    auto corner = screenToRect(*pad, r.min);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, -300, 1e-3);
    EXPECT_NEAR(corner->y, 0, 1e-3);
    auto centre = screenToRect(*pad, r.center());
    EXPECT_NEAR(centre->x, -150, 1e-3);
    EXPECT_NEAR(centre->y, 150, 1e-3);
    // Places the pivot, not the centre, at the given point, so with this pivot the bottom-right
    // corner must land there.
    pad->setScreenPosition({500, 200});
    EXPECT_NEAR(pad->screenPosition().x, 500, 1e-3);
    EXPECT_NEAR(pad->screenCorners()[3].x, 500, 1e-3);  // bottom-right is the pivot
    EXPECT_NEAR(pad->screenCorners()[3].y, 200, 1e-3);
    // A scale of zero squeezes every local point onto one screen point, so there is no way back
    // and the result is empty.
    pad->transform().setLocalScale({0, 0});
    EXPECT_FALSE(screenToRect(*pad, {500, 200}));
}

TEST_F(Ui, BindingsThatDoNotFitTheirMethodFailToLoadNamingTheField) {
    // Each pair is the binding and a part of the message it must cause. The cases cover an unknown
    // method, a missing argument, one of the wrong type, one too many, and references that lead
    // nowhere.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"target": "", "method": "Nope"})",
         "UIButton.onClick[0]: no component of 'Bad' has a method 'Nope'"},
        {R"({"target": "", "method": "Section"})", "UIButton.onClick[0]: method 'Section' takes an int"},
        {R"({"target": "", "method": "Section", "float": 1.5})",
         "UIButton.onClick[0]: method 'Section' takes an int, not a float"},
        {R"({"target": "", "method": "Clicked", "int": 1})",
         "UIButton.onClick[0]: method 'Clicked' takes no argument, not an int"},
        {R"({"target": "Missing", "method": "Clicked"})",
         "UIButton.onClick[0].target: no object at reference 'Missing'"},
        {R"({"method": "Clicked"})", "UIButton.onClick[0]: expected a target object"},
        {R"({"target": "", "method": "Link"})", "UIButton.onClick[0]: method 'Link' takes a text"},
        {R"({"target": "", "method": "Link", "int": 2})",
         "UIButton.onClick[0]: method 'Link' takes a text, not an int"},
        {R"({"target": "", "method": "Hide", "string": "Bad"})",
         "UIButton.onClick[0]: method 'Hide' takes an object, not a text"},
        {R"({"target": "", "method": "Hide"})", "UIButton.onClick[0]: method 'Hide' takes an object"},
        {R"({"target": "", "method": "Hide", "object": "Nowhere"})",
         "UIButton.onClick[0].object: no object at reference 'Nowhere'"},
        {R"({"target": "", "method": "Link", "string": "a", "int": 1})", "give one argument"},
    };
    for (auto& [binding, message] : cases) {
        Json tree =
            Json::parse(R"({"name": "Bad", "components": [{"type": "UiProbe"}, {"type": "UIButton"}]})");
        // Index 1 is the UIButton in the tree above. The tree is parsed afresh for each case, so
        // no binding is left over from the one before.
        tree["components"][1]["onClick"] = Json::array({Json::parse(binding)});
        try {
            world->build(tree, "bad.json");
            ADD_FAILURE() << "no error for " << binding;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // opens with the file and the object.
            EXPECT_EQ(std::string(e.what()).rfind("bad.json: Bad: ", 0), 0u) << e.what();
        }
    }
}

TEST_F(Ui, TextAndObjectArgumentsReachTheirMethodAndFollowACopy) {
    const char* kPopup = R"({"name": "Popup", "components": [{"type": "Canvas"}, {"type": "UiProbe"}], "children": [
      {"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [200, 100]}, {"type": "UIImage"},
         {"type": "UIButton", "onClick": [{"target": "", "method": "Link", "string": "https://example.org/a b"},
                                          {"target": "", "method": "Hide", "object": "Panel"}]}]}]})";
    // The menu's button sits at the same place on the screen, so it is switched off to leave the
    // tap to the popup. The popup is switched off in turn after copying, so that only the copy can
    // answer.
    menu->setActive(false);
    GameObject* popup = world->build(Json::parse(kPopup), "popup.json");
    GameObject* copy = world->instantiate(*popup, {0, 0});
    popup->setActive(false);
    frame();
    tap({640, 360});
    auto* copied = copy->getComponent<UiProbe>();
    // The object argument has to be the copy's own Panel: had the reference stayed on the
    // original, the copy would hide a panel that is not its own.
    EXPECT_EQ(copied->calls, (std::vector<std::string>{"Link https://example.org/a b", "Hide " + copy->find("Panel")->path()}));
    EXPECT_EQ(copied->hidden, copy->find("Panel"));

    // A bound object that is gone reaches the method as null.
    UiCall hide = copy->find("Panel")->getComponent<UIButton>()->onClick[1];
    world->destroy(copy->find("Panel"));
    frame();
    hide.invoke();
    EXPECT_EQ(copied->calls.back(), "Hide null");
}

TEST_F(Ui, ACopiedButtonCallsIntoTheCopy) {
    GameObject* copy = world->instantiate(*menu, {0, 0});
    auto* copyProbe = copy->getComponent<UiProbe>();
    // Original and copy lie on the same spot, so the original has to go before the tap shows which
    // probe is called.
    menu->setActive(false);
    tap({640, 360});
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(copyProbe->calls.back(), "Clicked");
}

TEST_F(Ui, ATriggerPlaysItsClipAndEndsAtItsLastKey) {
    // The y keys are given with the later one first, so the curve must put them in order of time
    // to start at 0 and end at 30.
    GameObject* door = world->build(Json::parse(R"({"name": "Door", "components": [
        {"type": "UIRect"}, {"type": "UIImage", "color": [1, 1, 1, 1]},
        {"type": "UIAnimator", "clips": [
          {"trigger": "Open", "tracks": [
             {"property": "y", "curve": {"keys": [{"time": 0.4, "value": 30}, {"time": 0, "value": 0}]}},
             {"property": "alpha", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0.5}]}}]},
          {"trigger": "Close", "color": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 0.1, "color": "#ff0000"}]}}]}]})"),
                                    "door.json", menu);
    auto* anim = door->getComponent<UIAnimator>();
    auto* rect = door->getComponent<UIRect>();
    auto* image = door->getComponent<UIImage>();
    frame();
    // The trigger takes effect at once: the animator is playing and the first values hold before
    // any frame has run.
    anim->setTrigger("Open");
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    // At 0.2 s the alpha track has reached its last key while y, which runs to 0.4 s, is still on
    // its way. A track that ends early keeps its last value until the clip is over.
    for (int i = 0; i < 10; ++i) frame();  // 0.2 s
    EXPECT_GT(rect->anchoredPosition.y, 0);
    EXPECT_LT(rect->anchoredPosition.y, 30);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    // This makes 25 frames, or 0.5 s, which is past the last key at 0.4 s.
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 30);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    anim->setTrigger("Close");
    for (int i = 0; i < 10; ++i) frame();
    // The colour track sets alpha as well: the 0.5 left by the first clip is back at 1.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(anim->playingTrigger(), "");
}

TEST_F(Ui, ABadAnimationPropertyNamesTheField) {
    try {
        world->build(Json::parse(R"({"name": "A", "components": [{"type": "UIAnimator",
            "clips": [{"trigger": "T", "tracks": [{"property": "rotation"}]}]}]})"),
                     "anim.json");
        ADD_FAILURE();
    } catch (const LoadError& e) {
        // The message must lead to the exact entry, with the index of the clip and of the track,
        // since a file can hold many of both.
        EXPECT_NE(std::string(e.what()).find(
                      "anim.json: A: UIAnimator.clips[0].tracks[0].property: expected a property"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(Ui, TheCanvasDrawsItsGraphicsInOrderInTheGameArea) {
    // Keeps what is drawn instead of drawing it. Its output is 1600 x 900, unlike the size used so
    // far, so the canvas has to fit itself to the renderer.
    struct Recorder : NullRenderer {
        Recorder() : NullRenderer(1600, 900) {}
        std::vector<Color> quads;
        std::vector<std::string> texts;
        Vec2 firstVertex{-1, -1};
        void triangles(std::span<const Vertex> v) override {
            // A quad comes as two triangles, six vertices, and its first vertex gives the colour.
            // Writing the bound as i + 5 < size keeps an empty span from wrapping below zero.
            for (size_t i = 0; i + 5 < v.size(); i += 6) quads.push_back(v[i].color);
            // The negative x marks that nothing has been stored yet; the first vertex at x 0 or
            // more ends that.
            if (firstVertex.x < 0 && !v.empty()) firstVertex = v[0].pos;
        }
        void text(std::string_view s, Vec2, float, Color, TextAlign) override { texts.emplace_back(s); }
    } r;
    // Green tells the button from the slider and the pad, which have no colour of their own in the
    // menu, so the order of the quads can be checked.
    menu->find("Button")->getComponent<UIImage>()->color = {0, 1, 0, 1};
    drawWorld(*world, r);
    // An assertion that stops the test, because the lines below index into the list. The slider's
    // fill adds no quad, having a rectangle but no graphic.
    ASSERT_EQ(r.quads.size(), 4u);  // backdrop, button, slider, pad (the label is text)
    EXPECT_EQ(r.quads[0], (Color{float(0x20) / 255, float(0x20) / 255, float(0x20) / 255, 1}));
    EXPECT_EQ(r.quads[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.texts, std::vector<std::string>{"Play"});
    // The backdrop's bottom-left corner is the game area's, in output pixels from the top-left.
    EXPECT_EQ(world->input().screenSize(), (Vec2{1600, 900}));
    EXPECT_EQ(r.firstVertex, (Vec2{0, 900}));
}

TEST_F(Ui, TheDemoScenesWidgetsTakeAPlayersTouches) {
    auto demo = testing_support::gameWorld();
    demo->loadScene("scene/demo");
    auto device = std::make_unique<NullAudioDevice>();
    // The reference is taken before the pointer is moved away, since the audio side owns the
    // device from then on. It stays valid until TearDown replaces the device.
    NullAudioDevice& dev = *device;
    audio::setDevice(std::move(device));
    auto step = [&] { demo->frame(0.02f); };
    step();
    // The button sits 70 to 106 pixels below the top-left corner, the slider 42 to 60.
    Input& in = demo->input();
    // Offsets from the top are subtracted from 720 because finger positions count from the bottom;
    // 88 is halfway between 70 and 106.
    in.fingerDown(0, {60, 720 - 88});
    step();
    in.fingerUp(0, {60, 720 - 88});
    step();
    ASSERT_EQ(dev.plays.size(), 1u);
    EXPECT_EQ(dev.plays[0].clip, demo->assets().load<AudioClip>("sound/click")->id());
    // 180 pixels in from the left edge at 16 gives 0.75 on a slider 240 wide.
    in.fingerDown(0, {16 + 180, 720 - 50});
    step();
    EXPECT_FLOAT_EQ(demo->find("UI/Slider")->getComponent<UISlider>()->value(), 0.75f);
    in.fingerUp(0, {16 + 180, 720 - 50});
    step();
}

}  // namespace
