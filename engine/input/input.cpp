#include "engine/input/input.h"

#include <algorithm>

namespace eng {

bool Input::key(int code) const { return std::find(keys_.begin(), keys_.end(), code) != keys_.end(); }
bool Input::keyDown(int code) const {
    return std::find(keysDown_.begin(), keysDown_.end(), code) != keysDown_.end();
}
void Input::fingerDown(int id, Vec2 p) { events_.push_back({Event::Kind::Down, id, p}); }
void Input::fingerMove(int id, Vec2 p) { events_.push_back({Event::Kind::Move, id, p}); }
void Input::fingerUp(int id, Vec2 p) { events_.push_back({Event::Kind::Up, id, p}); }
void Input::keyEvent(int code, bool down) {
    if (down) keyEvents_.push_back(code);
    else keyUps_.push_back(code);
}

void Input::beginFrame() {
    // Touches that ended last frame are gone; the rest are stationary until an event says otherwise.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    size_t i = 0;
    for (; i < events_.size(); ++i) {
        const Event& e = events_[i];
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        switch (e.kind) {
            case Event::Kind::Down:
                if (it == touches_.end()) touches_.push_back({e.id, TouchPhase::Began, e.p, {}});
                break;
            case Event::Kind::Move:
                if (it != touches_.end()) {
                    it->deltaPosition += e.p - it->position;
                    it->position = e.p;
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case Event::Kind::Up:
                // A tap shorter than a frame is still seen as began this frame and ended the next.
                if (it != touches_.end()) {
                    it->deltaPosition += e.p - it->position;
                    it->position = e.p;
                    if (it->phase == TouchPhase::Began) goto keepRest;  // the up waits for the next frame
                    it->phase = TouchPhase::Ended;
                }
                break;
        }
    }
keepRest:
    events_.erase(events_.begin(), events_.begin() + long(i));
    keysDown_.clear();
    for (int k : keyEvents_) {
        if (!key(k)) keys_.push_back(k);
        keysDown_.push_back(k);
    }
    for (int k : keyUps_) std::erase(keys_, k);
    keyEvents_.clear();
    keyUps_.clear();
}

}  // namespace eng
