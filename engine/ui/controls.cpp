#include "engine/ui/controls.h"

#include "engine/ui/canvas.h"

namespace eng {

void UIButton::describe(Describe<UIButton>& d) {
    d.field("interactable", &UIButton::interactable)
        .field("onClick", &UIButton::onClick)
        .field("onPress", &UIButton::onPress)
        .field("onRelease", &UIButton::onRelease);
}

void UIButton::onPointerDown(const PointerEvent&) {
    if (!interactable) return;
    ++pressCount_;
    for (const UiCall& c : std::vector<UiCall>(onPress)) c.invoke();
}

void UIButton::onPointerUp(const PointerEvent& e) {
    if (pressCount_ == 0) return;  // it went down while not interactable
    --pressCount_;
    // Copies: a handler may change this button's bindings or destroy it.
    std::vector<UiCall> release = onRelease;
    std::vector<UiCall> click = onClick;
    bool inside = false;
    if (auto* r = getComponent<UIRect>()) inside = r->screenRect().contains(e.position);
    for (const UiCall& c : release) c.invoke();
    if (inside && interactable)
        for (const UiCall& c : click) c.invoke();
}

void UISlider::describe(Describe<UISlider>& d) {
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
    if (value_ == before) return;
    for (const UiCall& c : std::vector<UiCall>(onValueChanged)) c.invoke(value_);
}

void UISlider::dragTo(Vec2 screen) {
    if (!interactable) return;
    auto* r = getComponent<UIRect>();
    if (!r) return;
    UiBox box = r->screenRect();
    if (box.size.x <= 0) return;
    setValue((screen.x - box.min.x) / box.size.x);
}

void UISlider::show() {
    if (UIRect* f = fillRect.get()) f->anchorMax.x = value_;
    if (UIRect* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = value_;
}

}  // namespace eng
