#pragma once
// Touches, pointer and keys. The mouse acts as finger 0.
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       ///< screen pixels, origin bottom-left
    Vec2 deltaPosition;  ///< movement since the last frame
};

class Input {
public:
    /// The touches of this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    bool key(int code) const;
    bool keyDown(int code) const;

    // Raw events from the platform or a script, applied at the next beginFrame.
    void fingerDown(int id, Vec2 p);
    void fingerMove(int id, Vec2 p);
    void fingerUp(int id, Vec2 p);
    void keyEvent(int code, bool down);

    /// Turns the events received since the last frame into this frame's touches.
    void beginFrame();

private:
    struct Event {
        enum class Kind { Down, Move, Up } kind;
        int id;
        Vec2 p;
    };
    std::vector<Event> events_;
    std::vector<Touch> touches_;
    std::vector<int> keys_, keysDown_, keyEvents_, keyUps_;
};

}  // namespace eng
