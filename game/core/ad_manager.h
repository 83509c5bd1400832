#pragma once
// The one persistent ad controller: starts the ad service, asks for an interstitial every 75 s of
// game time, retries a failed request after a growing delay, and shows a loaded ad when the game asks.
// While an ad is on screen the game's time stands still and every sound source is muted.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/ad_service.h"

namespace knockabout {

class AdManager : public eng::Component {
public:
    static void describe(eng::Describe<AdManager>& d);

    /// The world's one persistent ad controller (null before the first is made).
    static AdManager* Instance(const eng::World& w) { return w.service<AdManager>(); }
    int timeForAds = 0;
    bool canShowAds = false;
    std::string interstitialUnitId;
    bool InitMobilAd = false;
    int loadRetryCount = 0;
    /// The service key, the ad unit (when interstitialUnitId is empty) and the desktop stand-in's
    /// behaviour; defaults when unset.
    eng::Asset<eng::AdSettings> settings;

    /// Game seconds between two requests.
    static constexpr int requestInterval = 75;
    /// Retry delays stop growing at 2^6 s.
    static constexpr int maxRetryPower = 6;

    ~AdManager() override;
    void awake() override;
    void update() override;
    void onDestroy() override;
    void report(eng::Json& out) const override;

    void InitAd();
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void timeAd();
    void ShowVideo();
    void OnInterstitialLoaded(const eng::AdInfo& info);
    void OnInterstitialLoadFailed(const eng::AdInfo& info);
    void OnInterstitialDisplayed(const eng::AdInfo& info);
    void OnInterstitialClicked(const eng::AdInfo& info);
    void OnInterstitialHidden(const eng::AdInfo& info);
    void OnInterstitialDisplayFailed(const eng::AdInfo& info);

    /// What the next-level and continue buttons do: show the interstitial when one is loaded.
    static void showWhenLoaded(const eng::World& w);
    /// The desktop stand-in behind the service (null before InitAd): its card and its test hooks.
    eng::DesktopAdService* provider() const { return service_.get(); }

private:
    void subscribe(eng::AdNotification& n, void (AdManager::*handler)(const eng::AdInfo&));
    void unsubscribeAll();
    void muteAll(bool mute);

    std::shared_ptr<eng::DesktopAdService> service_;
    std::vector<std::pair<eng::AdNotification*, int>> subscriptions_;
};

}  // namespace knockabout
