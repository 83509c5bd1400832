#pragma once
// Touches and keys at given frames, from data: drives headless tests and scenarios as a player would.
// Frame 0 is the first frame that begins after the script is enabled; positions are screen pixels
// (origin bottom-left of the game area), as touches report them.
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"

namespace eng {

struct ScriptedTouch {
    int frame = 0;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;  ///< began, moved or ended
    float x = 0, y = 0;
    static void describe(Describe<ScriptedTouch>& d) {
        d.field("frame", &ScriptedTouch::frame)
            .field("finger", &ScriptedTouch::finger)
            .field("phase", &ScriptedTouch::phase)
            .field("x", &ScriptedTouch::x)
            .field("y", &ScriptedTouch::y);
    }
};

struct ScriptedKey {
    int frame = 0;
    KeyCode key;
    bool down = true;
    static void describe(Describe<ScriptedKey>& d) {
        d.field("frame", &ScriptedKey::frame)
            .field("key", &ScriptedKey::key)
            .field("down", &ScriptedKey::down);
    }
};

/// {"type": "ScriptedInput", "touches": [{"frame": 2, "finger": 0, "phase": "began", "x": 100, "y": 80}],
///  "keys": [{"frame": 5, "key": "space", "down": true}]}
class ScriptedInput : public Component {
public:
    static void describe(Describe<ScriptedInput>& d) {
        d.field("touches", &ScriptedInput::touches).field("keys", &ScriptedInput::keys);
    }
    std::vector<ScriptedTouch> touches;
    std::vector<ScriptedKey> keys;

    /// Every event has been handed to the input.
    bool finished() const { return nextTouch_ >= touches.size() && nextKey_ >= keys.size(); }

    void onEnable() override;
    void lateUpdate() override;

private:
    // Hands over the events due by the next frame (events arrive at the start of a frame, so a
    // frame's events are fed in the frame before it).
    void feed();
    int base_ = -1;
    size_t nextTouch_ = 0, nextKey_ = 0;
};

}  // namespace eng
