#pragma once
// Buttons and sliders. Each takes the pointer events of the graphics on its object and below (see
// pointer.h) and calls its bound handlers (ui_call.h).
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_call.h"

namespace eng {

class UIRect;

/// Calls onPress when a pointer goes down on it, onRelease when that pointer comes up (wherever it
/// is), and onClick when it comes up still inside the button's rect. Not interactable: nothing.
class UIButton : public Component, public PointerHandler {
public:
    static void describe(Describe<UIButton>& d);

    bool interactable = true;
    std::vector<UiCall> onClick, onPress, onRelease;
    /// A keyboard key that presses the button as a finger would (0: none): at a desktop the
    /// on-screen buttons have keys too. As a finger on the button's middle, it does nothing while a
    /// page or card drawn over the button would take that finger.
    KeyCode key;

    /// A pointer that went down on it is still down.
    bool isPressed() const { return pressCount_ > 0; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override;
    void onDisable() override {
        pressCount_ = 0;
        keyHeld_ = false;
    }

private:
    /// A finger on the button's middle would reach it (or one of its children).
    bool reachable() const;
    void release(bool inside);
    int pressCount_ = 0;
    bool keyHeld_ = false;
};

/// A horizontal slider with a value in [0, 1]: a pointer down or drag sets the value from where the
/// pointer is along the slider's rect (its left edge 0, its right edge 1). Every change of the value
/// calls onValueChanged, whose float handlers get the new value. `fillRect` and `handleRect`, when
/// set, show the value (the fill's right anchor and the handle's anchors follow it).
class UISlider : public Component, public PointerHandler {
public:
    static void describe(Describe<UISlider>& d);

    bool interactable = true;
    std::vector<UiCall> onValueChanged;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;

    float value() const { return value_; }
    /// Clamped to [0, 1]; calls the handlers when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);

    void onPointerDown(const PointerEvent& e) override { dragTo(e.position); }
    void onDrag(const PointerEvent& e) override { dragTo(e.position); }
    void start() override { show(); }

private:
    void dragTo(Vec2 screen);
    void show();
    float value_ = 0;
};

}  // namespace eng
