/*
 * Collects raw finger, key and wheel events and turns them into the state that game code reads.
 * The event calls only fill queues; beginFrame() drains them, passing each finger event to latch()
 * for the step view and to frameQueue_ for applyToFrame(), which builds the frame view. Both views
 * keep a finger's beginning and end apart, so a quick tap is seen in both phases. The step view
 * changes only when stepTouches() is asked with a new step id. The rest converts coordinates and
 * reads or writes phases and keys as JSON.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"

namespace eng {
namespace {
// A soft cap: only finished touches are dropped to make room, so the list can still grow past it
// while fingers are down.
constexpr size_t kMaxLatched = 64;
}  // namespace

// Single letters and digits ignore case ("W" gives 119, the code of 'w'), but the longer names
// must match exactly in lowercase. An empty name falls through to -1.
int keyCodeByName(std::string_view n) {
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return std::tolower(static_cast<unsigned char>(n[0]));
    static const std::pair<std::string_view, int> named[] = {
        {"return", key::Return}, {"escape", key::Escape}, {"space", key::Space}, {"left", key::Left},
        {"right", key::Right},   {"up", key::Up},         {"down", key::Down},       {"shift", key::Shift},
    };
    for (auto& [name, code] : named)
        if (name == n) return code;
    return -1;
}

bool Input::key(int code) const { return std::find(keys_.begin(), keys_.end(), code) != keys_.end(); }
bool Input::keyDown(int code) const {
    return std::find(keysDown_.begin(), keysDown_.end(), code) != keysDown_.end();
}
bool Input::keyUp(int code) const { return std::find(keysUp_.begin(), keysUp_.end(), code) != keysUp_.end(); }

// At least one pixel each way, so screenSize() is never zero for code that divides by it.
void Input::setScreenArea(int x, int y, int w, int h) { area_ = {x, y, std::max(w, 1), std::max(h, 1)}; }
// Flips y around the area's bottom edge: with the area at y 40 and 720 high, window y 40 gives 720
// and window y 760 gives 0.
Vec2 Input::windowToScreen(Vec2 p) const { return {p.x - float(area_.x), float(area_.y + area_.h) - p.y}; }
Vec2 Input::screenToWindow(Vec2 p) const { return {p.x + float(area_.x), float(area_.y + area_.h) - p.y}; }

void Input::fingerDown(int id, Vec2 p) { incoming_.push_back({Event::Kind::Down, id, p}); }
void Input::fingerMove(int id, Vec2 p) { incoming_.push_back({Event::Kind::Move, id, p}); }
void Input::fingerUp(int id, Vec2 p) { incoming_.push_back({Event::Kind::Up, id, p}); }
void Input::keyEvent(int code, bool down) {
    // Both shift keys share one code from here on, so readers test key::Shift alone.
    if (code == key::RightShift) code = key::Shift;
    (down ? keyPresses_ : keyReleases_).push_back(code);
}
void Input::scrollEvent(float steps) { scrollIncoming_ += steps; }

void Input::beginFrame() {
    ++framesBegun_;
    for (const Event& e : incoming_) {
        latch(e);
        frameQueue_.push_back(e);
    }
    incoming_.clear();
    applyToFrame();

    keysDown_.clear();
    keysUp_.clear();
    // Presses go in before releases: a key tapped between two frames shows in keysDown_ and
    // keysUp_ but is not left held in keys_.
    for (int k : keyPresses_) {
        if (!key(k)) keys_.push_back(k);
        keysDown_.push_back(k);
    }
    for (int k : keyReleases_) {
        std::erase(keys_, k);
        keysUp_.push_back(k);
    }
    keyPresses_.clear();
    keyReleases_.clear();
    // Wheel steps that arrive between two frames add up: 1, 1 and -0.5 read as 1.5 for one frame.
    scroll_ = scrollIncoming_;
    scrollIncoming_ = 0;
}

void Input::applyToFrame() {
    // Ended touches had their one frame in the previous view. They must go before the events are
    // read, or a new Down of the same finger would find the old touch.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A finger whose touch began or ended this frame cannot also end or begin again in it: its later
    // events wait for the next frame, in order, while the other fingers go on.
    std::vector<int> blocked;
    std::vector<Event> waiting;
    // Down, Up, Down of one finger in one batch takes three frames: the first shows began while Up
    // and the second Down wait, the second shows ended, and the third shows began again.
    for (const Event& e : frameQueue_) {
        if (std::find(blocked.begin(), blocked.end(), e.id) != blocked.end()) {
            waiting.push_back(e);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        bool ended = it != touches_.end() && it->phase == TouchPhase::Ended;
        bool mustWait =
            ended || (e.kind == Event::Kind::Up && it != touches_.end() && it->phase == TouchPhase::Began);
        if (mustWait) {
            blocked.push_back(e.id);
            waiting.push_back(e);
            continue;
        }
        switch (e.kind) {
            case Event::Kind::Down:
                if (it == touches_.end()) touches_.push_back({e.id, TouchPhase::Began, e.p, {}});
                break;
            case Event::Kind::Move:
                if (it != touches_.end()) {
                    // Several moves in one frame add up: x going 10, 14, 20 gives a delta of 10.
                    it->deltaPosition += e.p - it->position;
                    it->position = e.p;
                    // Began outlasts a move in the same frame, otherwise readers would miss the
                    // start of the touch.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case Event::Kind::Up:
                if (it != touches_.end()) {
                    it->deltaPosition += e.p - it->position;
                    it->position = e.p;
                    it->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    // What waited stays at the front; beginFrame() appends newer events behind it, which keeps
    // each finger's order.
    frameQueue_ = std::move(waiting);
}

// Merges events into one entry per touch rather than queueing them, so any number of frames may
// pass before a step reads it. One finger can have several entries: finished ones and at most one
// live one.
void Input::latch(const Event& e) {
    // The live (not yet ending) latched touch of this finger, the latest one.
    auto live = std::find_if(latched_.rbegin(), latched_.rend(),
                             [&](const Latched& l) { return l.id == e.id && !l.endedPending; });
    switch (e.kind) {
        case Event::Kind::Down:
            // A second Down without an Up between them is ignored; the touch already live goes on.
            if (live != latched_.rend()) break;
            // Nobody reads the step view in some scenes (menus): drop the oldest finished taps.
            if (latched_.size() >= kMaxLatched) {
                auto old = std::find_if(latched_.begin(), latched_.end(),
                                        [](const Latched& l) { return l.endedPending; });
                if (old != latched_.end()) latched_.erase(old);
            }
            latched_.push_back({e.id, e.p, {}});
            break;
        case Event::Kind::Move:
        case Event::Kind::Up:
            if (live == latched_.rend()) break;
            // Movement adds up over all frames until a step takes it and clears it.
            live->delta += e.p - live->position;
            live->position = e.p;
            if (e.kind == Event::Kind::Up) live->endedPending = true;
            break;
    }
}

// The first call with a new id consumes the latched changes; further calls with that id return the
// same view, so all readers in a step agree. The next new id overwrites the returned vector.
const std::vector<Touch>& Input::stepTouches(long stepId) {
    if (stepId < 0 || stepId == stepViewId_) return stepView_;
    stepViewId_ = stepId;
    // Retired entries are removed one step late on purpose: while still in the list, they hold
    // back a new touch of the same finger, so its end and next beginning fall in different steps.
    std::erase_if(latched_, [](const Latched& l) { return l.retired; });
    stepView_.clear();
    for (size_t i = 0; i < latched_.size(); ++i) {
        Latched& l = latched_[i];
        // A finger that went down again before its last touch was seen ending waits its turn.
        bool earlier = std::any_of(latched_.begin(), latched_.begin() + long(i),
                                   [&](const Latched& o) { return o.id == l.id; });
        if (earlier) continue;
        Touch t{l.id, TouchPhase::Stationary, l.position, l.delta};
        // Began comes before ended. A finger down at x 10, moved to 30 and lifted before any step
        // shows began at 30 with no delta, then ended in the next step.
        if (l.beganPending) {
            l.beganPending = false;
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
        } else if (l.endedPending) {
            l.retired = true;
            t.phase = TouchPhase::Ended;
        } else if (l.delta != Vec2{}) {
            t.phase = TouchPhase::Moved;
        }
        l.delta = {};
        stepView_.push_back(t);
    }
    return stepView_;
}

const std::vector<Touch>& stepTouches(World& world) {
    return world.input().stepTouches(world.currentStepId());
}

namespace {
constexpr std::pair<TouchPhase, std::string_view> kPhaseNames[] = {
    {TouchPhase::Began, "began"}, {TouchPhase::Moved, "moved"},       {TouchPhase::Stationary, "stationary"},
    {TouchPhase::Ended, "ended"}, {TouchPhase::Canceled, "canceled"},
};
}  // namespace

// Names are matched exactly, in lowercase; on a failed load v is not assigned here.
void FieldIO<TouchPhase>::load(TouchPhase& v, const Json& j, LoadContext& c) {
    if (j.is_string())
        for (auto& [phase, name] : kPhaseNames)
            if (name == j.get<std::string>()) {
                v = phase;
                return;
            }
    c.fail("expected a touch phase: began, moved, stationary, ended or canceled");
}

Json FieldIO<TouchPhase>::save(const TouchPhase& v, SaveContext&) {
    for (auto& [phase, name] : kPhaseNames)
        if (phase == v) return std::string(name);
    return nullptr;
}

void FieldIO<KeyCode>::load(KeyCode& v, const Json& j, LoadContext& c) {
    // A number is taken as the code itself and a string as a name: 53 and "5" both mean the digit
    // key 5, while the number 5 is key code 5.
    if (j.is_number_integer()) {
        v.code = j.get<int>();
        return;
    }
    int code = j.is_string() ? keyCodeByName(j.get<std::string>()) : -1;
    if (code < 0)
        c.fail(
            "expected a key: a letter, a digit, return, escape, space, left, right, up, down, shift or a key code");
    v.code = code;
}

}  // namespace eng
