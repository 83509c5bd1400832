#pragma once
// The ad-mediation client: what the game asks of it (a key, start, load, ready, show) and what it
// tells back. A phone client calls back from its own threads, so every notification is queued and
// handed out by poll() on the thread that polls: the main loop, once a frame.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/graphics.h"

namespace eng {

/// What a notification carries: the ad unit and the service's ad or error information.
struct AdInfo {
    std::string adUnitId;
    std::string network;  ///< who served (or failed to serve) the ad
    int errorCode = 0;    ///< 0: no error
    std::string message;
};

/// One kind of notification. Subscribing gives a token to unsubscribe with; a handler may
/// unsubscribe (itself or others) while it runs.
class AdNotification {
public:
    using Handler = std::function<void(const AdInfo&)>;
    int subscribe(Handler h);
    void unsubscribe(int token);
    int subscribers() const { return int(handlers_.size()); }
    void fire(const AdInfo& info) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

class AdService {
public:
    virtual ~AdService() = default;

    /// The app's key with the mediation service. Kept private: never logged.
    virtual void setKey(std::string key) = 0;
    /// Starts the service; `initialised` follows on a later poll.
    virtual void initialise() = 0;
    /// Requests an interstitial for the unit; `loaded` or `loadFailed` follows.
    virtual void load(const std::string& unit) = 0;
    virtual bool isReady(const std::string& unit) const = 0;
    /// Shows the unit's loaded interstitial; `displayed` (then `clicked`, `hidden`) or `displayFailed` follows.
    virtual void show(const std::string& unit) = 0;

    /// Brings the service to `now` (seconds of real time, which keeps running while the game's time
    /// stands still) and hands out the queued notifications on the calling thread.
    void poll(float now);

    AdNotification initialised;
    AdNotification loaded, loadFailed, displayed, clicked, hidden, displayFailed;

protected:
    /// The service's own clock work, before the queue is drained.
    virtual void advance(float /*now*/) {}
    /// Queues a notification; safe from any thread.
    void post(AdNotification AdService::*which, AdInfo info);

private:
    std::mutex queueMutex_;
    std::vector<std::pair<AdNotification AdService::*, AdInfo>> queue_;
};

/// The ad settings asset (settings/ads): the service key, the interstitial unit and how the desktop
/// stand-in behaves.
struct AdSettings {
    static void describe(Describe<AdSettings>& d);
    void validate(LoadContext& c) const;

    std::string serviceKey;
    std::string interstitialUnitId;
    float loadSeconds = 2;  ///< real seconds from a request to its answer
    float showSeconds = 5;  ///< real seconds an interstitial stays up unless closed sooner
    bool failLoads = false; ///< every request fails (to see the retries)
    bool card = true;       ///< false: nothing is drawn (headless runs); the rest behaves the same
};

/// The desktop stand-in for the phone client: a request answers after `loadSeconds`; show() puts a
/// full-screen card over everything (a dark panel, "Advertisement", a close control) that goes on
/// a click of the close control or after `showSeconds`. Its card is built under `host`.
class DesktopAdService : public AdService, public std::enable_shared_from_this<DesktopAdService> {
public:
    explicit DesktopAdService(const AdSettings& s) : settings_(s) {}
    ~DesktopAdService() override;

    void setKey(std::string key) override { key_ = std::move(key); }
    void initialise() override;
    void load(const std::string& unit) override;
    bool isReady(const std::string& unit) const override;
    void show(const std::string& unit) override;

    /// Where the card is built (its object must outlive the service's use of it, or be destroyed:
    /// the card is held by a reference that clears).
    void attachCard(GameObject& host);
    /// The interstitial on screen: the card's close control, or its time ran out.
    void close();
    /// A click on the card outside its close control.
    void click();
    bool showing() const { return !showing_.empty(); }
    GameObject* card() const { return card_.get(); }
    /// Test hook: requests from now on fail (true) or answer (false).
    void setFailLoads(bool fail) { settings_.failLoads = fail; }

protected:
    void advance(float now) override;

private:
    AdInfo info(const std::string& unit, int error = 0, std::string message = {}) const;

    AdSettings settings_;
    std::string key_;
    bool started_ = false;
    float now_ = 0;
    std::vector<std::pair<std::string, float>> pending_;  // unit, answer time
    std::vector<std::string> ready_;
    std::string showing_;
    float shownAt_ = 0;
    Ref<GameObject> card_;
    Ref<UILabel> countdown_;
};

}  // namespace eng
