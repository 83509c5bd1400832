#pragma once
// The on-screen sticks and the controller that shows them and moves them under the finger where a
// touch begins. A stick's output lies in the disc of radius 0.25: the background maps onto [-1, 1]²
// and anything past a quarter of the way from the centre to the edge is clamped to length 0.25.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace eng {
class Input;
class UIImage;
class UIRect;
}  // namespace eng

namespace knockabout {

/// What the two sticks share; each sits on its background image, the knob being its first child.
class Joystick : public eng::Component, public eng::PointerHandler {
public:
    static void describe(eng::Describe<Joystick>& d);

    bool joystickStaysInFixedPosition = false;
    /// The knob's travel is twice the background size over this: 4 takes it to the rim.
    int joystickHandleDistance = 4;
    eng::Ref<eng::UIImage> backgroundImage;
    eng::Ref<eng::UIImage> knobImage;
    eng::Vec2 inputDirection;
    eng::Vec2 rawDirection;
    /// Screen corners of the background when it started: bottom-left, top-left, top-right, bottom-right.
    std::vector<eng::Vec2> worldCorners = std::vector<eng::Vec2>(4);
    eng::Vec2 anchorCorner;
    bool IsTouching = false;

    static constexpr float maxOutput = 0.25f;

    eng::Vec2 GetInputDirection() const { return inputDirection; }
    /// The left stick lives on the left half of the screen, the right one on the right half.
    virtual bool leftSide() const = 0;

    void start() override;
    /// At a desktop the arrows and W/A/S/D push the stick the way they point (two keys for a
    /// diagonal) as far as a finger dragged to the rim would; a finger on the stick wins. Letting
    /// go of the keys lets go of the stick.
    void followKeys(const eng::Input& in);
    void onPointerDown(const eng::PointerEvent& e) override { onDrag(e); }
    void onDrag(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    eng::UIRect* backgroundRect() const;
    /// Where a floating stick's pivot (its bottom-right corner) may stand, in screen pixels.
    eng::Vec2 clampToHalf(eng::Vec2 pivot) const;

private:
    void placeKnob();
    bool keyDriven_ = false;
};

class LeftJoystick : public Joystick {
public:
    static void describe(eng::Describe<LeftJoystick>& d) { d.base<Joystick>(); }
    bool leftSide() const override { return true; }
};

class RightJoystick : public Joystick {
public:
    static void describe(eng::Describe<RightJoystick>& d) { d.base<Joystick>(); }
    bool leftSide() const override { return false; }
};

/// Shows a stick where a touch begins on its half of the screen and hides it when that finger lifts.
/// It reads the frame's touches before the interface routes them, so that a floating stick already
/// stands under the finger when the press is handed out.
class DualJoystickTouchContoller : public eng::Component {
public:
    static void describe(eng::Describe<DualJoystickTouchContoller>& d);

    eng::Ref<eng::UIImage> leftJoystickBackgroundImage;
    eng::Ref<eng::UIImage> rightJoystickBackgroundImage;
    bool leftJoystickAlwaysVisible = false;
    bool rightJoystickAlwaysVisible = false;
    eng::Ref<eng::UIImage> leftJoystickKnobImage;
    eng::Ref<eng::UIImage> rightJoystickKnobImage;
    eng::Ref<LeftJoystick> leftJoystick;
    eng::Ref<RightJoystick> rightJoystick;
    /// The finger of the last touch that began on each half; -1 before the first.
    int leftFingerId = -1;
    int rightFingerId = -1;

    void start() override;
    void update() override;

private:
    void touchBegan(Joystick* stick, eng::Vec2 at);
    static void show(eng::UIImage* background, eng::UIImage* knob, bool on);
};

}  // namespace knockabout
