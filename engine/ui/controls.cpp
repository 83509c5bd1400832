/*
 * Turns pointer events and a key into handler calls for buttons, and pointer positions into a
 * value for sliders. A button press arrives through the pointer callbacks or through update, and
 * both ways end in release, which decides whether it also counts as a click. A slider passes
 * drags, code and loaded data through one clamping setter, which also moves the fill and handle
 * anchors.
 */
#include "engine/ui/controls.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace eng {

void UIButton::describe(Describe<UIButton>& d) {
    d.field("interactable", &UIButton::interactable)
        .field("onClick", &UIButton::onClick)
        .field("onPress", &UIButton::onPress)
        .field("onRelease", &UIButton::onRelease)
        .field("key", &UIButton::key);
}

void UIButton::onPointerDown(const PointerEvent&) {
    if (!interactable) return;
    ++pressCount_;
    for (const UiCall& c : std::vector<UiCall>(onPress)) c.invoke();
}

void UIButton::onPointerUp(const PointerEvent& e) {
    if (pressCount_ == 0) return;  // it went down while not interactable
    --pressCount_;
    const auto* r = getComponent<UIRect>();
    release(r && r->screenRect().contains(e.position));
}

void UIButton::release(bool inside) {
    // Copies: a handler may change this button's bindings or destroy it.
    std::vector<UiCall> up = onRelease;
    std::vector<UiCall> click = onClick;
    for (const UiCall& c : up) c.invoke();
    if (inside && interactable)
        for (const UiCall& c : click) c.invoke();
}

bool UIButton::reachable() const {
    const auto* r = getComponent<UIRect>();
    if (!r) return true;
    const UIGraphic* top = UiEventSystem::raycast(world(), r->screenRect().center());
    if (!top) return true;
    // Climbs from the graphic that was hit, so a label or image nested in the button counts as the
    // button itself.
    for (const GameObject* o = &top->gameObject(); o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

void UIButton::update() {
    if (key.code == 0) return;
    Input& in = world().input();
    // Only the press asks for interactable and reachable. A button that gets covered while the key
    // is held still calls onRelease when the key comes up.
    if (!keyHeld_ && in.keyDown(key.code) && interactable && reachable()) {
        keyHeld_ = true;
        for (const UiCall& c : std::vector<UiCall>(onPress)) c.invoke();
    } else if (keyHeld_ && !in.key(key.code)) {
        keyHeld_ = false;
        release(true);
    }
}

void UISlider::describe(Describe<UISlider>& d) {
    // Loading goes through the setter without notification, so reading data calls no
    // onValueChanged handler.
    d.field("interactable", &UISlider::interactable)
        .property("value", &UISlider::value, &UISlider::setValueWithoutNotify)
        .field("onValueChanged", &UISlider::onValueChanged)
        .field("fillRect", &UISlider::fillRect)
        .field("handleRect", &UISlider::handleRect);
}

void UISlider::setValueWithoutNotify(float v) {
    value_ = clamp01(v);
    show();
}

void UISlider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping: at 1, setValue(1.5) stays at 1 and calls nothing.
    if (value_ == before) return;
    for (const UiCall& c : std::vector<UiCall>(onValueChanged)) c.invoke(value_);
}

void UISlider::dragTo(Vec2 screen) {
    if (!interactable) return;
    auto* r = getComponent<UIRect>();
    if (!r) return;
    UiBox box = r->screenRect();
    if (box.size.x <= 0) return;
    // With the left edge at 200 and a width of 400, x = 300 gives 0.25, and x = 700 gives 1.25,
    // which setValue clamps to 1.
    setValue((screen.x - box.min.x) / box.size.x);
}

void UISlider::show() {
    if (UIRect* f = fillRect.get()) f->anchorMax.x = value_;
    if (UIRect* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = value_;
}

}  // namespace eng
