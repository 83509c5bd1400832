/*
 * Finds the graphic under a screen point and carries a finger's down, drags and up to the handlers
 * of one object. update feeds touches into pointerDown, pointerMove and pointerUp, which code can
 * also call directly, as CodeFinger does. They share presses_: a down records its target and
 * position under the finger's id, moves and ups look that entry up, and the up removes it. Moves
 * and ups for an id without an entry do nothing.
 */
#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace eng {
namespace {

std::vector<PointerHandler*> handlersOn(GameObject& go) {
    std::vector<PointerHandler*> out;
    if (!go.activeInHierarchy()) return out;
    for (auto& c : go.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// Handlers are looked up anew for each event, so an object deactivated between the down and the up
// gets no onPointerUp.
template <class F>
void deliver(GameObject* target, F&& f) {
    if (!target) return;
    for (PointerHandler* h : handlersOn(*target)) f(*h);
}

}  // namespace

UiEventSystem* UiEventSystem::ensure(World& world) {
    if (auto* e = world.findObjectOfType<UiEventSystem>()) return e;
    return world.createObject("EventSystem")->addComponent<UiEventSystem>();
}

UIGraphic* UiEventSystem::raycast(World& world, Vec2 screen) {
    std::vector<Canvas*> canvases = world.findObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->enabled(); });
    // Front to back: the draw pass draws higher orders, then later canvases, last.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        // Orders 0 and 5 are searched as 5, then 0; between equal orders the higher seqId comes
        // first.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder > b->sortingOrder
                                                  : a->seqId() > b->seqId();
    });
    for (Canvas* c : canvases) {
        std::vector<UIGraphic*> g = c->graphics();
        // graphics() lists back to front, so the reverse walk meets the top-most graphic first.
        for (auto it = g.rbegin(); it != g.rend(); ++it)
            if ((*it)->raycastTarget && (*it)->hit(screen)) return *it;
    }
    return nullptr;
}

UiEventSystem::Press* UiEventSystem::press(int id) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == id; });
    return it == presses_.end() ? nullptr : &*it;
}

GameObject* UiEventSystem::pressTarget(int id) const {
    for (auto& p : presses_)
        if (p.id == id) return p.target.get();
    return nullptr;
}

void UiEventSystem::update() {
    // A second event system would deliver the same touches again.
    if (world().findObjectOfType<UiEventSystem>() != this) return;
    // Copied: a handler may load a scene or feed input.
    std::vector<Touch> touches = world().input().touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                pointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                pointerMove(t.fingerId, t.position, t.deltaPosition);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                pointerUp(t.fingerId, t.position, t.deltaPosition);
                break;
        }
    }
}

void UiEventSystem::pointerDown(int id, Vec2 screen) {
    // A new down for a finger still held ends the old press first. This keeps ids unique in
    // presses_ and gives the old target its up.
    if (press(id)) pointerUp(id, screen);
    GameObject* target = nullptr;
    if (UIGraphic* g = raycast(world(), screen))
        for (GameObject* o = &g->gameObject(); o && !target; o = o->parent())
            if (!handlersOn(*o).empty()) target = o;
    // Stored before the handlers run, so that one asking pressTarget already finds it. A press
    // with no target is stored too, and its later drags and up reach nobody, even over a button.
    presses_.push_back({id, target, screen});
    PointerEvent e{id, screen, {}, screen};
    deliver(target, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void UiEventSystem::pointerMove(int id, Vec2 screen, Vec2 delta) {
    Press* p = press(id);
    if (!p || delta == Vec2{}) return;
    PointerEvent e{id, screen, delta, p->pressPosition};
    deliver(p->target.get(), [&](PointerHandler& h) { h.onDrag(e); });
}

void UiEventSystem::pointerUp(int id, Vec2 screen, Vec2 delta) {
    Press* p = press(id);
    if (!p) return;
    // p points into presses_, so the entry is copied before the erase. Erasing before delivery
    // means a handler may start a new press with this id without losing it afterwards.
    Press done = *p;
    std::erase_if(presses_, [&](const Press& q) { return q.id == id; });
    PointerEvent e{id, screen, delta, done.pressPosition};
    deliver(done.target.get(), [&](PointerHandler& h) { h.onPointerUp(e); });
}

bool CodeFinger::press(World& world, const GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    const UIRect* rect = button->getComponent<UIRect>();
    if (!rect) return false;
    at_ = rect->screenRect().center();
    // The down is routed by raycast like a touch, so a graphic covering the button's middle takes
    // it. A true result says that the finger is down, not that the button received it.
    UiEventSystem::ensure(world)->pointerDown(id_, at_);
    down_ = true;
    return true;
}

void CodeFinger::release(World& world) {
    if (!down_) return;
    // Lifts at the stored point, even if the button has moved since. A UIButton that moved away
    // from it then calls onRelease but not onClick.
    UiEventSystem::ensure(world)->pointerUp(id_, at_);
    down_ = false;
}

}  // namespace eng
