#pragma once
// A message over the page when part of the game cannot be played: a level whose layout the loader
// refused, or a scene that failed to load (the app then goes back to the menu, whose notice shows
// it). Its button leaves: in the menu it closes the message, in a level it goes back to the menu.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_call.h"

namespace eng {
class UILabel;
class World;
}  // namespace eng

namespace knockabout {

class LoadNotice : public eng::Component {
public:
    static void describe(eng::Describe<LoadNotice>& d);

    /// Shown with the message; hidden in the scene.
    eng::Ref<eng::GameObject> popup;
    eng::Ref<eng::UILabel> title;
    /// The detail, wrapped over as many lines as there are labels.
    std::vector<eng::Ref<eng::UILabel>> lines;
    /// Hidden while the message shows (a level's fighting controls and pause button).
    std::vector<eng::Ref<eng::GameObject>> hide;
    /// Called when the message is dismissed, after it is hidden.
    std::vector<eng::UiCall> onDismiss;
    /// Characters a line holds.
    int lineChars = 64;

    /// Shown by the next notice of the world that starts (the menu's, once the app went back to it).
    struct Pending {
        std::string pendingTitle, pendingDetail;
    };
    static Pending& pending(eng::World& w) { return w.state<Pending>(); }

    void start() override;
    void Show(const std::string& heading, const std::string& detail);
    void Dismiss();
    bool showing() const;

    /// `text` cut into at most `count` lines of at most `chars` characters, at spaces or slashes
    /// where it can; what does not fit ends the last line with "...".
    static std::vector<std::string> wrap(const std::string& text, size_t chars, size_t count);

    /// After a scene failed to load in a window: back to the start scene with the error on the menu.
    /// False when that cannot help (the start scene itself failed, or the way back failed before
    /// its message was shown): the app then reports the error and ends.
    static bool backToMenu(eng::World& w, const std::string& address, const std::string& error);
};

}  // namespace knockabout
