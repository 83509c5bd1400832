#pragma once
// A short message on the menu's screen that hides itself: the answer to a tap that would otherwise
// change nothing visible (a locked level, a saved layout, a link no browser opened).
#include <string>

#include "engine/core/object.h"

namespace eng {
class UILabel;
}

namespace knockabout {

class Notice : public eng::Component {
public:
    static void describe(eng::Describe<Notice>& d);

    eng::Ref<eng::UILabel> label;
    /// Seconds of real time it stays up (a paused game still counts them).
    float seconds = 2.5f;

    /// Shows `text` (activating the object) for `seconds` from now; a newer message replaces it.
    void show(const std::string& text);
    void update() override;

private:
    float left_ = 0;
};

}  // namespace knockabout
