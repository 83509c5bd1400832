#pragma once
// Pointer events of the interface. Each frame the event system turns the frame's touches into pointer
// down, drag and up events: a down goes to the top-most graphic under the finger that takes pointers
// (raycastTarget), then up its parents to the first object with an enabled PointerHandler; every
// drag and the up of that finger go to the same object, wherever the finger is by then. A down on a
// graphic with no handler above it is taken by nothing (the graphic still hides what lies beneath).
#include <vector>

#include "engine/core/object.h"

namespace eng {

class UIGraphic;

struct PointerEvent {
    int pointerId = 0;   ///< the finger (0 is the mouse)
    Vec2 position;       ///< screen pixels, origin bottom-left
    Vec2 delta;          ///< movement since this pointer's last event
    Vec2 pressPosition;  ///< where the pointer went down
};

/// Mixed into a component (after Component in its bases) that takes pointer events.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
};

class UiEventSystem : public Component {
public:
    static void describe(Describe<UiEventSystem>&) {}

    /// The world's event system, made on an object of its own when there is none (every canvas
    /// asks for one when it starts).
    static UiEventSystem* ensure(World& world);
    /// The top-most graphic under a screen point that takes pointers, over every enabled canvas;
    /// null when there is none.
    static UIGraphic* raycast(World& world, Vec2 screen);

    /// Routes this frame's touches (only the world's first event system does).
    void update() override;

    /// Pointer events straight from code, as a touch would make them.
    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen, Vec2 delta);
    void pointerUp(int id, Vec2 screen, Vec2 delta = {});

    /// The object that took the pointer's down and still takes its events; null when none.
    GameObject* pressTarget(int id) const;

private:
    struct Press {
        int id;
        Ref<GameObject> target;
        Vec2 pressPosition;
    };
    Press* press(int id);
    std::vector<Press> presses_;
};

/// A finger driven from code, as a player's would press a button: down on the middle of a shown
/// button now, up at the same place when released (a later frame or step, so that both are seen).
class CodeFinger {
public:
    explicit CodeFinger(int id) : id_(id) {}
    /// Puts the finger down on the button's middle; false (and nothing pressed) when the button is
    /// missing, hidden or has no rectangle.
    bool press(World& world, const GameObject* button);
    /// Lifts a finger that is down; nothing when it is not.
    void release(World& world);
    bool down() const { return down_; }

private:
    int id_;
    Vec2 at_;
    bool down_ = false;
};

}  // namespace eng
