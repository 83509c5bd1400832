/*
 * Puts a text on a label and switches its own object off once the countdown in unscaled time runs
 * out; each show restarts the count.
 */
#include "game/shell/notice.h"

#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace knockabout {

void Notice::describe(eng::Describe<Notice>& d) { d.field("label", &Notice::label).field("seconds", &Notice::seconds); }

void Notice::show(const std::string& text) {
    if (label) label->text = text;
    left_ = seconds;
    gameObject().setActive(true);
}

void Notice::update() {
    left_ -= world().time.unscaledDeltaTime;
    if (left_ <= 0) gameObject().setActive(false);
}

}  // namespace knockabout
