/*
 * Shows a failure message in place of the controls, and carries one across a scene change.
 * backToMenu() leaves the text in the world's Pending and loads the start scene; the notice that
 * starts there takes it out and shows it. Because start() empties Pending, a title still in it
 * tells backToMenu() that the last return failed.
 */
#include "game/view/load_notice.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "game/core/start_game.h"
#include "game/view/music.h"

namespace knockabout {

void LoadNotice::describe(eng::Describe<LoadNotice>& d) {
    d.field("popup", &LoadNotice::popup)
        .field("title", &LoadNotice::title)
        .field("lines", &LoadNotice::lines)
        .field("hide", &LoadNotice::hide)
        .field("onDismiss", &LoadNotice::onDismiss)
        .field("lineChars", &LoadNotice::lineChars)
        .method("Dismiss", &LoadNotice::Dismiss);
}

void LoadNotice::start() {
    Pending& p = pending(world());
    if (p.pendingTitle.empty()) return;
    Show(std::exchange(p.pendingTitle, {}), std::exchange(p.pendingDetail, {}));
}

std::vector<std::string> LoadNotice::wrap(const std::string& text, size_t chars, size_t count) {
    std::vector<std::string> out;
    // At least 4, so that chars - 3 below leaves a letter before the dots.
    chars = std::max<size_t>(chars, 4);
    size_t at = 0;
    while (at < text.size() && out.size() < count) {
        while (at < text.size() && text[at] == ' ') ++at;
        size_t left = text.size() - at;
        if (left <= chars) {
            out.push_back(text.substr(at));
            break;
        }
        if (out.size() + 1 == count) {
            out.push_back(text.substr(at, chars - 3) + "...");
            break;
        }
        // Break after the last space or slash that fits, else mid-word.
        size_t cut = text.find_last_of(" /", at + chars - 1);
        // The search runs back to the start of the text, so a break before at does not count. With
        // 6 characters, "ab cd/efgh" is cut after the slash into "ab cd/" and "efgh"; a space at
        // the cut is dropped.
        size_t len = cut != std::string::npos && cut > at ? cut - at + 1 : chars;
        std::string line = text.substr(at, len);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
        at += len;
    }
    return out;
}

void LoadNotice::Show(const std::string& heading, const std::string& detail) {
    eng::log::info("notice: ", heading, ": ", detail);
    if (title) title->text = heading;
    // Raised to 4 before the cast, as a negative lineChars would turn into a huge size.
    std::vector<std::string> text = wrap(detail, size_t(std::max(lineChars, 4)), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]) lines[i]->text = i < text.size() ? text[i] : "";
    for (auto& o : hide)
        if (o) o->setActive(false);
    if (popup) popup->setActive(true);
}

void LoadNotice::Dismiss() {
    if (popup) popup->setActive(false);
    // Runs over a copy, since a call may leave the scene or change onDismiss during the loop.
    for (const eng::UiCall& c : std::vector<eng::UiCall>(onDismiss)) c.invoke();
}

bool LoadNotice::showing() const { return popup && popup->activeInHierarchy(); }

bool LoadNotice::backToMenu(eng::World& w, const std::string& address, const std::string& error) {
    // A message still waiting means the way back itself failed: going round again would not end.
    Pending& p = pending(w);
    if (address == startScene || !p.pendingTitle.empty()) return false;
    // Stored before loadScene(), so it is there whenever the new notice starts.
    p.pendingTitle = "This part of the game could not be loaded";
    p.pendingDetail = error;
    w.time.setTimeScale(1);
    // The level music outlives scenes; the menu brings its own.
    if (InGameSoundManag* music = InGameSoundManag::instanceMusic(w)) w.destroy(&music->gameObject());
    try {
        w.loadScene(startScene);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace knockabout
