/*
 * Replays scripted touches and keys through the same Input calls that raw events use, feeding each
 * one before the frame it is due in begins.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void ScriptedInput::onEnable() {
    // Done on the first enable only: enabling again resumes the script, and events that came due
    // meanwhile are fed at once. Stable sorting keeps the written order within a frame.
    if (base_ < 0) {
        base_ = world().input().nextFrame();
        std::stable_sort(touches.begin(), touches.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
        std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    }
    feed();
}

void ScriptedInput::lateUpdate() { feed(); }

void ScriptedInput::feed() {
    Input& in = world().input();
    // With base_ 10 and 12 frames begun, events up to script frame 2 are due.
    int due = in.nextFrame() - base_;
    for (; nextTouch_ < touches.size() && touches[nextTouch_].frame <= due; ++nextTouch_) {
        const ScriptedTouch& t = touches[nextTouch_];
        Vec2 p{t.x, t.y};
        switch (t.phase) {
            case TouchPhase::Began:
                in.fingerDown(t.finger, p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                in.fingerMove(t.finger, p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                in.fingerUp(t.finger, p);
                break;
        }
    }
    for (; nextKey_ < keys.size() && keys[nextKey_].frame <= due; ++nextKey_)
        in.keyEvent(keys[nextKey_].key.code, keys[nextKey_].down);
}

}  // namespace eng
