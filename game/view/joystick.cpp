/*
 * Turns pointer drags or held keys into a stick direction and draws the knob to match. Each frame
 * the controller's update() looks at new touches, picks the stick by screen half and shows it,
 * moved under the finger if it floats. Pointer events reach onDrag(), which sets rawDirection and
 * its clamped copy inputDirection; drag, keys and release all call placeKnob(). start() must have
 * set the pivot to the bottom-right corner, as the later position sums rest on it.
 */
#include "game/view/joystick.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace knockabout {
namespace {

// Unlike std::clamp, a range narrower than nothing (a stick wider than half the screen) is no fault.
float clampTo(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void Joystick::describe(eng::Describe<Joystick>& d) {
    d.field("joystickStaysInFixedPosition", &Joystick::joystickStaysInFixedPosition)
        .field("joystickHandleDistance", &Joystick::joystickHandleDistance)
        .field("backgroundImage", &Joystick::backgroundImage)
        .field("knobImage", &Joystick::knobImage)
        .field("inputDirection", &Joystick::inputDirection)
        .field("rawDirection", &Joystick::rawDirection)
        .field("IsTouching", &Joystick::IsTouching);
}

eng::UIRect* Joystick::backgroundRect() const { return backgroundImage ? backgroundImage->rect() : nullptr; }

void Joystick::start() {
    backgroundImage = getComponent<eng::UIImage>();
    const auto& kids = gameObject().children();
    knobImage = kids.empty() ? nullptr : kids.front()->getComponent<eng::UIImage>();
    if (!backgroundImage) eng::log::error(gameObject().path(), ": a stick needs an image on its own object");
    if (!knobImage) eng::log::error(gameObject().path(), ": a stick needs a knob image on its first child");
    eng::UIRect* bg = backgroundRect();
    if (!bg) return;

    // Corners and size are read before the pivot and anchors change, since both depend on them;
    // anchorCorner then puts the stick back where it stood.
    auto corners = bg->screenCorners();
    worldCorners.assign(corners.begin(), corners.end());
    anchorCorner = corners[3];
    // Hang the stick by its bottom-right corner from the screen's bottom corner of its side, without
    // changing its size or where it stands.
    eng::Vec2 size = bg->rect().size;
    eng::Vec2 anchor = leftSide() ? eng::Vec2{0, 0} : eng::Vec2{1, 0};
    bg->pivot = {1, 0};
    bg->anchorMin = bg->anchorMax = anchor;
    bg->sizeDelta = size;
    bg->setScreenPosition(anchorCorner);
}

void Joystick::onDrag(const eng::PointerEvent& e) {
    IsTouching = true;
    eng::UIRect* bg = backgroundRect();
    if (!bg) return;
    auto local = eng::screenToRect(*bg, e.position);
    eng::Vec2 size = bg->rect().size;
    if (!local || !(size.x > 0) || !(size.y > 0)) return;
    // Measured from the pivot, x runs from -1 to 0 and y from 0 to 1. On a 200 × 200 background a
    // touch at (-80, 100) gives p (-0.4, 0.5) and v (0.2, 0), a fifth of the way right of centre.
    eng::Vec2 p{local->x / size.x, local->y / size.y};
    // The pivot is the bottom-right corner, so this maps the background onto [-1, 1]².
    eng::Vec2 v{2 * p.x + 1, 2 * p.y - 1};
    rawDirection = inputDirection = v;
    // v (0.6, 0.8) has length 1, so inputDirection becomes (0.15, 0.2) while rawDirection keeps
    // the full reach for the knob and the test below.
    if (v.sqrMagnitude() > maxOutput * maxOutput) inputDirection = v.normalized() * maxOutput;
    placeKnob();

    // A raw vector longer than the clamped one means the finger is past maxOutput: a floating
    // stick then shifts by the pointer's own movement, within its half.
    if (!joystickStaysInFixedPosition && rawDirection.sqrMagnitude() > inputDirection.sqrMagnitude())
        bg->setScreenPosition(clampToHalf(bg->screenPosition() + e.delta));
}

eng::Vec2 Joystick::clampToHalf(eng::Vec2 pivot) const {
    eng::UIRect* bg = backgroundRect();
    if (!bg) return pivot;
    eng::Vec2 screen = world().input().screenSize();
    eng::Vec2 size = bg->screenRect().size;
    // The pivot is the right edge, so room for the stick's width is kept to its left: 200 wide on
    // a 1000 wide screen, the left stick's pivot may stand at 200 to 500, the right one's at 700
    // to 1000.
    float half = screen.x / 2;
    float x = leftSide() ? clampTo(pivot.x, size.x, half) : clampTo(pivot.x, size.x + half, screen.x);
    return {x, clampTo(pivot.y, 0, screen.y - size.y)};
}

void Joystick::followKeys(const eng::Input& in) {
    if (IsTouching) return;
    auto held = [&](int a, int b) { return in.key(a) || in.key(b); };
    eng::Vec2 v{float(held(eng::key::Right, eng::key::D)) - float(held(eng::key::Left, eng::key::A)),
                float(held(eng::key::Up, eng::key::W)) - float(held(eng::key::Down, eng::key::S))};
    if (v.sqrMagnitude() > 0) {
        // Length 1 takes the knob to the rim when the divisor is 4; a diagonal (1, 1) becomes
        // about (0.71, 0.71) and gives the output (0.18, 0.18).
        rawDirection = v.normalized();
        inputDirection = rawDirection * maxOutput;
        keyDriven_ = true;
    } else if (keyDriven_) {
        // Runs once after the keys come up; keyDriven_ keeps later calls from clearing a direction
        // the keys did not set.
        rawDirection = inputDirection = {};
        keyDriven_ = false;
    } else {
        return;
    }
    placeKnob();
}

void Joystick::onPointerUp(const eng::PointerEvent&) {
    // rawDirection keeps its last value; the knob still centres because placeKnob() tests
    // inputDirection.
    inputDirection = {};
    placeKnob();
    IsTouching = false;
}

void Joystick::placeKnob() {
    eng::UIRect* bg = backgroundRect();
    eng::UIRect* knob = knobImage ? knobImage->rect() : nullptr;
    if (!bg || !knob) return;
    eng::Vec2 size = bg->rect().size;
    // At least 1, so a handle distance of 0 or less cannot divide by zero or reverse the knob.
    // With 4 and a width of 200, v.x 1 moves it 2 × 200 / 4 = 100, half the width.
    float travel = float(std::max(1, joystickHandleDistance));
    // The knob stands under the finger and stops at the rim (with the usual divisor 4), although the
    // output stops growing a quarter of the way out.
    eng::Vec2 v = inputDirection.sqrMagnitude() > 0 ? rawDirection : eng::Vec2{};
    if (v.sqrMagnitude() > 1) v = v.normalized();
    knob->anchoredPosition = {v.x * 2 * size.x / travel, v.y * 2 * size.y / travel};
}

void DualJoystickTouchContoller::describe(eng::Describe<DualJoystickTouchContoller>& d) {
    d.field("leftJoystickBackgroundImage", &DualJoystickTouchContoller::leftJoystickBackgroundImage)
        .field("rightJoystickBackgroundImage", &DualJoystickTouchContoller::rightJoystickBackgroundImage)
        .field("leftJoystickAlwaysVisible", &DualJoystickTouchContoller::leftJoystickAlwaysVisible)
        .field("rightJoystickAlwaysVisible", &DualJoystickTouchContoller::rightJoystickAlwaysVisible)
        .field("leftFingerId", &DualJoystickTouchContoller::leftFingerId)
        .field("rightFingerId", &DualJoystickTouchContoller::rightFingerId);
}

void DualJoystickTouchContoller::show(eng::UIImage* background, eng::UIImage* knob, bool on) {
    if (background) background->setEnabled(on);
    if (knob) knob->setEnabled(on);
}

void DualJoystickTouchContoller::start() {
    auto knobOf = [](eng::Component* stick) -> eng::UIImage* {
        // Looks at the stick's first child instead of its knobImage, which the stick's start() may
        // not have filled in yet.
        if (!stick || stick->gameObject().children().empty()) return nullptr;
        return stick->gameObject().children().front()->getComponent<eng::UIImage>();
    };
    if (leftJoystickBackgroundImage) leftJoystick = leftJoystickBackgroundImage->getComponent<LeftJoystick>();
    if (rightJoystickBackgroundImage) rightJoystick = rightJoystickBackgroundImage->getComponent<RightJoystick>();
    leftJoystickKnobImage = knobOf(leftJoystick.get());
    rightJoystickKnobImage = knobOf(rightJoystick.get());
    show(leftJoystickBackgroundImage.get(), leftJoystickKnobImage.get(), leftJoystickAlwaysVisible);
    show(rightJoystickBackgroundImage.get(), rightJoystickKnobImage.get(), rightJoystickAlwaysVisible);
}

void DualJoystickTouchContoller::touchBegan(Joystick* stick, eng::Vec2 at) {
    eng::UIRect* bg = stick ? stick->backgroundRect() : nullptr;
    if (!bg) return;
    eng::UIImage* background = stick->backgroundImage.get();
    eng::UIImage* knob = stick->knobImage.get();
    if (stick->joystickStaysInFixedPosition) {
        if (bg->screenRect().contains(at)) show(background, knob, true);
        return;
    }
    eng::Vec2 size = bg->screenRect().size;
    // The pivot for a stick centred on the finger: touched at (300, 200) with size 200 × 200 it is
    // (400, 100). Near an edge the clamp wins and the finger ends up off centre.
    bg->setScreenPosition(stick->clampToHalf({at.x + size.x / 2, at.y - size.y / 2}));
    show(background, knob, true);
}

void DualJoystickTouchContoller::update() {
    float half = world().input().screenSize().x / 2;
    for (const eng::Touch& t : world().input().touches()) {
        if (t.phase == eng::TouchPhase::Began) {
            if (t.position.x < half) {
                leftFingerId = t.fingerId;
                touchBegan(leftJoystick.get(), t.position);
            } else if (t.position.x > half) {
                rightFingerId = t.fingerId;
                touchBegan(rightJoystick.get(), t.position);
            }
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
            // Matched by finger, not position, so a finger that has crossed to the other half
            // still hides the stick it began on, unless a newer touch there has taken over the id.
            if (t.fingerId == leftFingerId && !leftJoystickAlwaysVisible)
                show(leftJoystickBackgroundImage.get(), leftJoystickKnobImage.get(), false);
            if (t.fingerId == rightFingerId && !rightJoystickAlwaysVisible)
                show(rightJoystickBackgroundImage.get(), rightJoystickKnobImage.get(), false);
        }
    }
}

}  // namespace knockabout
