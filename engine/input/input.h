#pragma once
// Touches, keys and the mouse wheel. The mouse acts as finger 0 (the window feeds it as one).
//
// Positions are screen pixels of the game area (the letterboxed rectangle inside the window), origin
// at its bottom-left, y up. The window converts its own pixels with windowToScreen().
//
// Two views of the same touches:
// - touches(): the frame's view, for update() readers. Each began and each ended shows in exactly one
//   frame; a tap that goes down and up between two frames is began in one frame and ended in the next.
// - stepTouches(world): the physics step's view, for fixedUpdate() readers. Phases are latched until a
//   physics step takes them: a began or ended that arrives in a frame that runs no step waits for the
//   next step, and a frame that runs several steps shows it to the first of them only (the later ones
//   see the touch stationary). A tap shorter than one step is began in one step and ended in the next.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       ///< screen pixels, origin bottom-left
    Vec2 deltaPosition;  ///< movement since the last view (frame or step)
};

/// Key codes are SDL keycodes: letters and digits are their lowercase ASCII codes.
namespace key {
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int A = 'a', D = 'd', S = 's', W = 'w';
constexpr int Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052;
/// Either shift key: the right one arrives as the left one.
constexpr int Shift = 0x400000E1, RightShift = 0x400000E5;
}  // namespace key

/// A key code by name: "a".."z", "0".."9", "return", "escape", "space", "left", "right", "up",
/// "down", "shift"; -1 for an unknown name.
int keyCodeByName(std::string_view name);

class Input {
public:
    /// The touches of this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    /// The touches as the physics step `stepId` sees them (see the top of this file). A negative id
    /// (outside a step) peeks at the last step's view without taking anything.
    const std::vector<Touch>& stepTouches(long stepId);

    /// Held this frame; pressed this frame; released this frame.
    bool key(int code) const;
    bool keyDown(int code) const;
    bool keyUp(int code) const;
    /// Mouse-wheel steps this frame, positive away from the user.
    float scrollDelta() const { return scroll_; }

    /// The game area inside the window, in window pixels (origin top-left). Default 1280 x 720 at 0, 0.
    void setScreenArea(int x, int y, int w, int h);
    Vec2 screenSize() const { return {float(area_.w), float(area_.h)}; }
    /// Window pixels (origin top-left, y down) to screen pixels (origin bottom-left of the game area).
    Vec2 windowToScreen(Vec2 window) const;
    Vec2 screenToWindow(Vec2 screen) const;

    // Raw events from the platform or a script (screen pixels), applied at the next beginFrame.
    void fingerDown(int id, Vec2 p);
    void fingerMove(int id, Vec2 p);
    void fingerUp(int id, Vec2 p);
    void keyEvent(int code, bool down);
    void scrollEvent(float steps);

    /// Turns the events received since the last frame into this frame's touches (the world calls it
    /// first thing in every frame).
    void beginFrame();
    /// Frames begun so far: the index (as in Time::frameCount) of the next frame to begin.
    int nextFrame() const { return framesBegun_; }

private:
    struct Event {
        enum class Kind { Down, Move, Up } kind;
        int id;
        Vec2 p;
    };
    struct Latched {
        int id;
        Vec2 position, delta;
        bool beganPending = true, endedPending = false, retired = false;
    };
    void applyToFrame();
    void latch(const Event& e);

    std::vector<Event> incoming_, frameQueue_;
    std::vector<Touch> touches_;
    std::vector<Latched> latched_;
    std::vector<Touch> stepView_;
    long stepViewId_ = LONG_MIN;
    std::vector<int> keys_, keysDown_, keysUp_, keyPresses_, keyReleases_;
    float scroll_ = 0, scrollIncoming_ = 0;
    struct {
        int x = 0, y = 0, w = 1280, h = 720;
    } area_;
    int framesBegun_ = 0;
};

/// The touches of the physics step now running; call it from fixedUpdate().
const std::vector<Touch>& stepTouches(World& world);

/// Touch phases in data: "began", "moved", "stationary", "ended", "canceled".
template <>
struct FieldIO<TouchPhase> {
    static void load(TouchPhase& v, const Json& j, LoadContext& c);
    static Json save(const TouchPhase& v, SaveContext&);
};

/// A key in data: a name for keyCodeByName() or a key code.
struct KeyCode {
    int code = 0;
};
template <>
struct FieldIO<KeyCode> {
    static void load(KeyCode& v, const Json& j, LoadContext& c);
    static Json save(const KeyCode& v, SaveContext&) { return v.code; }
};

}  // namespace eng
