/*
 * Queues ad events and hands them to subscribers when the game polls, and supplies a desktop
 * service that plays an interstitial by the clock. The desktop service moves a unit from pending
 * to ready to showing: load sets a due time, advance completes it, show uses it up, and close or
 * the timer ends it. It reports each outcome through post, so a caller hears back from poll and
 * not from inside its own call. The card in the scene is optional, and the same states run without
 * it.
 */
#include "engine/platform/ad_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace eng {

// ---- notifications ----

int AdNotification::subscribe(Handler h) {
    handlers_.emplace_back(next_, std::move(h));
    // Tokens count upward and are not handed out again, so an old token cannot remove a newer
    // subscription.
    return next_++;
}

void AdNotification::unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
}

void AdNotification::fire(const AdInfo& info) const {
    // A copy: a handler may unsubscribe, or destroy the one who subscribed.
    auto handlers = handlers_;
    // Each token is looked up in the live list before its call, so a handler removed by an earlier
    // one is skipped. A handler added during the round waits for the next fire.
    for (auto& [token, h] : handlers)
        if (std::any_of(handlers_.begin(), handlers_.end(), [t = token](const auto& e) { return e.first == t; })) h(info);
}

// Takes the notification as a member pointer and may be called from another thread, as the lock
// guards the queue. Nothing is delivered here.
void AdService::post(AdNotification AdService::*which, AdInfo info) {
    std::lock_guard lock(queueMutex_);
    queue_.emplace_back(which, std::move(info));
}

void AdService::poll(float now) {
    // Comes first, so that what the clock completes now is delivered in this same poll.
    advance(now);
    std::vector<std::pair<AdNotification AdService::*, AdInfo>> due;
    {
        std::lock_guard lock(queueMutex_);
        // The lock is held only for the swap. Handlers may call load or show, which post again and
        // would otherwise lock the same mutex twice; those events go out with the next poll.
        due.swap(queue_);
    }
    for (auto& [which, info] : due) (this->*which).fire(info);
}

// ---- settings ----

void AdSettings::describe(Describe<AdSettings>& d) {
    d.field("serviceKey", &AdSettings::serviceKey)
        .field("interstitialUnitId", &AdSettings::interstitialUnitId)
        .field("loadSeconds", &AdSettings::loadSeconds)
        .field("showSeconds", &AdSettings::showSeconds)
        .field("failLoads", &AdSettings::failLoads)
        .field("card", &AdSettings::card);
}

void AdSettings::validate(LoadContext& c) const {
    c.field = "interstitialUnitId";
    if (interstitialUnitId.empty()) c.fail("expected an ad-unit id");
    c.field = "loadSeconds";
    if (loadSeconds < 0) c.fail("expected 0 or more seconds");
    c.field = "showSeconds";
    // Written as a negated comparison so that NaN is refused too.
    if (!(showSeconds > 0)) c.fail("expected more than 0 seconds");
    c.field.clear();
}

// ---- the desktop stand-in ----

namespace {

constexpr const char* kNetwork = "desktop";

/// The card's close control and its body: a press on either tells the service.
class AdCardControl : public Component, public PointerHandler {
public:
    // Weak because the card belongs to the scene and can outlast the service; a press after that
    // does nothing.
    std::weak_ptr<DesktopAdService> service;
    bool closes = false;
    void onPointerUp(const PointerEvent&) override {
        auto s = service.lock();
        if (!s || !s->showing()) return;
        if (closes)
            s->close();
        else
            s->click();
    }
};

// Drawn over every interface: the highest order a canvas of the game uses is far below.
const char* kCardTree = R"({
  "name": "InterstitialCard", "active": false,
  "components": [ { "type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": 30000 } ],
  "children": [
    { "name": "Panel", "components": [
        { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "UIImage", "color": "#101218" } ] },
    { "name": "Frame", "components": [
        { "type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [760, 420] },
        { "type": "UIImage", "color": "#262b38", "raycastTarget": false } ] },
    { "name": "Title", "components": [
        { "type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 90], "sizeDelta": [700, 80] },
        { "type": "UILabel", "text": "Advertisement", "fontSize": 64, "alignment": "center", "color": "#f2f2f2" } ] },
    { "name": "Countdown", "components": [
        { "type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -60], "sizeDelta": [700, 40] },
        { "type": "UILabel", "text": "", "fontSize": 28, "alignment": "center", "color": "#9aa3b5" } ] },
    { "name": "Close", "components": [
        { "type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-24, -24], "sizeDelta": [72, 72] },
        { "type": "UIImage", "color": "#d94040" } ],
      "children": [
        { "name": "X", "components": [
            { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "UILabel", "text": "X", "fontSize": 48, "alignment": "center", "color": "#ffffff" } ] } ] }
  ]
})";

}  // namespace

DesktopAdService::~DesktopAdService() {
    // The card stays in the scene after the service is gone, so it is hidden here, or it would
    // remain on screen with controls that no longer answer.
    if (GameObject* c = card_.get()) c->setActive(false);
}

AdInfo DesktopAdService::info(const std::string& unit, int error, std::string message) const {
    return AdInfo{unit, kNetwork, error, std::move(message)};
}

void DesktopAdService::initialise() {
    started_ = true;
    post(&AdService::initialised, {});
}

void DesktopAdService::load(const std::string& unit) {
    if (!started_ || unit.empty()) {
        post(&AdService::loadFailed, info(unit, 1, started_ ? "no ad-unit id" : "service not initialised"));
        return;
    }
    // A request for a unit already on its way restarts it, as a new request replaces the last.
    std::erase_if(pending_, [&](const auto& p) { return p.first == unit; });
    // Due time on the clock of the last poll: at 10 with loadSeconds 2, the unit is ready at the
    // first poll that reaches 12.
    pending_.emplace_back(unit, now_ + settings_.loadSeconds);
}

bool DesktopAdService::isReady(const std::string& unit) const {
    return std::find(ready_.begin(), ready_.end(), unit) != ready_.end();
}

void DesktopAdService::show(const std::string& unit) {
    if (showing() || !isReady(unit)) {
        post(&AdService::displayFailed, info(unit, 2, showing() ? "an ad is already on screen" : "no ad ready"));
        return;
    }
    // One load pays for one showing; the unit must be loaded again before the next.
    std::erase(ready_, unit);
    showing_ = unit;
    shownAt_ = now_;
    if (GameObject* c = card_.get()) {
        // A scene without an interface has no event system, and the close control needs one.
        UiEventSystem::ensure(c->world());
        c->setActive(true);
    }
    post(&AdService::displayed, info(unit));
}

// Reached from the close control and from the timer in advance. The first call wins and a later
// one returns at once, so hidden is posted once per showing.
void DesktopAdService::close() {
    if (!showing()) return;
    std::string unit = std::move(showing_);
    showing_.clear();
    if (GameObject* c = card_.get()) c->setActive(false);
    post(&AdService::hidden, info(unit));
}

void DesktopAdService::click() {
    if (showing()) post(&AdService::clicked, info(showing_));
}

void DesktopAdService::attachCard(GameObject& host) {
    if (!settings_.card || card_) return;
    GameObject* c = host.world().build(Json::parse(kCardTree), "the interstitial card", &host);
    auto wire = [&](const char* path, bool closes) {
        auto* control = c->find(path)->addComponent<AdCardControl>();
        // Needs the service to be owned by a shared_ptr; without one this pointer is empty and the
        // controls ignore presses.
        control->service = weak_from_this();
        control->closes = closes;
    };
    // The panel fills the canvas and the frame over it is no raycast target, so a press on the
    // frame counts as a click on the ad.
    wire("Panel", false);
    wire("Close", true);
    countdown_ = c->find("Countdown")->getComponent<UILabel>();
    card_ = c;
}

void DesktopAdService::advance(float now) {
    now_ = now;
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].second > now_) {
            ++i;
            continue;
        }
        std::string unit = pending_[i].first;
        // The index stays put after the erase, since the next entry has moved into this place.
        pending_.erase(pending_.begin() + long(i));
        if (settings_.failLoads) {
            post(&AdService::loadFailed, info(unit, 3, "no fill"));
        } else {
            // A unit loaded twice without being shown is still listed once, though loaded is
            // posted each time.
            if (!isReady(unit)) ready_.push_back(unit);
            post(&AdService::loaded, info(unit));
        }
    }
    if (!showing()) return;
    float left = settings_.showSeconds - (now_ - shownAt_);
    if (left <= 0) {
        close();
        return;
    }
    // Rounded up, so with 3.8 seconds left it reads 4, and it does not reach 0 while the card is
    // up.
    if (UILabel* l = countdown_.get()) l->text = "Closes in " + std::to_string(int(std::ceil(left)));
}

}  // namespace eng
