/*
 * Requests and shows interstitials through a service that answers by notification. InitAd has to
 * run first: it creates the service, whose ready signal leads to InitializeInterstitialAds and the
 * wiring of the handlers. From then on timeAd or a retry asks for an ad, the loaded handler raises
 * canShowAds, and showWhenLoaded acts on that flag. The load, show and poll paths do nothing while
 * the service is null, so the timer may tick before InitAd.
 */
#include "game/core/ad_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/single_instance.h"

namespace knockabout {

void AdManager::describe(eng::Describe<AdManager>& d) {
    d.field("timeForAds", &AdManager::timeForAds)
        .field("canShowAds", &AdManager::canShowAds)
        .field("interstitialUnitId", &AdManager::interstitialUnitId)
        .field("InitMobilAd", &AdManager::InitMobilAd)
        .field("loadRetryCount", &AdManager::loadRetryCount)
        .field("settings", &AdManager::settings)
        .method("InitAd", &AdManager::InitAd)
        .method("OnSdkInitialized", &AdManager::OnSdkInitialized)
        .method("InitializeInterstitialAds", &AdManager::InitializeInterstitialAds)
        .method("LoadInterstitial", &AdManager::LoadInterstitial)
        .method("timeAd", &AdManager::timeAd)
        .method("ShowVideo", &AdManager::ShowVideo);
}

AdManager::~AdManager() {
    // A world torn down at once skips onDestroy; neither the slot nor a handler may outlive us.
    unsubscribeAll();
    world().clearService(this);
}

// Only the object that wins the slot gets the timer, so a duplicate does not count or request a
// second time.
void AdManager::awake() {
    // At creation, not at the first frame: the boot scene is replaced before its first frame runs.
    if (claimFirstInstance(*this)) invokeRepeating("timeAd", 1, 1);
}

void AdManager::update() {
    // Real time: the service answers and the card closes while the game's time stands still.
    if (service_) service_->poll(world().time.unscaledTime);
}

void AdManager::onDestroy() {
    unsubscribeAll();
    world().clearService(this);
}

void AdManager::report(eng::Json& out) const {
    // Only the slot's holder reports, so a duplicate cannot overwrite its entry.
    if (Instance(world()) != this) return;
    out["AdManager"] = {{"timeForAds", timeForAds},
                        {"canShowAds", canShowAds},
                        {"InitMobilAd", InitMobilAd},
                        {"loadRetryCount", loadRetryCount}};
}

void AdManager::subscribe(eng::AdNotification& n, void (AdManager::*handler)(const eng::AdInfo&)) {
    // The handler captures a raw `this`, so its token is kept with its notification for
    // unsubscribeAll to remove before this object goes.
    subscriptions_.emplace_back(&n, n.subscribe([this, handler](const eng::AdInfo& info) { (this->*handler)(info); }));
}

void AdManager::unsubscribeAll() {
    // The stored pointers lead into the service's own members, so service_ must still be alive
    // here.
    for (auto& [n, token] : subscriptions_) n->unsubscribe(token);
    subscriptions_.clear();
}

void AdManager::InitAd() {
    eng::log::info("ads: starting the ad service");
    // A second call keeps the existing service and its subscriptions.
    if (InitMobilAd) return;
    eng::AdSettings s = settings ? *settings : eng::AdSettings{};
    // An id set on the component wins over the one in the settings.
    if (interstitialUnitId.empty()) interstitialUnitId = s.interstitialUnitId;
    service_ = std::make_shared<eng::DesktopAdService>(s);
    service_->attachCard(gameObject());
    // Subscribed before initialise(), so a ready signal raised inside that call is not missed.
    service_->initialised.subscribe([this](const eng::AdInfo&) { OnSdkInitialized(); });
    service_->setKey(s.serviceKey);
    service_->initialise();
    InitMobilAd = true;
}

void AdManager::OnSdkInitialized() {
    eng::log::info("ads: service ready");
    InitializeInterstitialAds();
}

void AdManager::InitializeInterstitialAds() {
    if (!service_) return;
    // Dropping the old handlers first keeps a repeated ready signal from doubling them; a failed
    // load would then count as two retries.
    unsubscribeAll();
    subscribe(service_->loaded, &AdManager::OnInterstitialLoaded);
    subscribe(service_->loadFailed, &AdManager::OnInterstitialLoadFailed);
    subscribe(service_->displayed, &AdManager::OnInterstitialDisplayed);
    subscribe(service_->clicked, &AdManager::OnInterstitialClicked);
    subscribe(service_->hidden, &AdManager::OnInterstitialHidden);
    subscribe(service_->displayFailed, &AdManager::OnInterstitialDisplayFailed);
}

void AdManager::LoadInterstitial() {
    if (service_) service_->load(interstitialUnitId);
}

void AdManager::timeAd() {
    // A request every interval whether or not an ad waits: a newer one replaces it.
    if (++timeForAds < requestInterval) return;
    // Ticks 1 to 74 return above; the 75th restarts the count and sends the request.
    timeForAds = 0;
    LoadInterstitial();
}

void AdManager::ShowVideo() {
    // canShowAds is this class's own flag, so the service is asked as well whether the ad is still
    // ready.
    if (service_ && service_->isReady(interstitialUnitId)) service_->show(interstitialUnitId);
}

void AdManager::showWhenLoaded(const eng::World& w) {
    if (AdManager* ads = Instance(w); ads && ads->canShowAds) ads->ShowVideo();
}

void AdManager::OnInterstitialLoaded(const eng::AdInfo&) {
    canShowAds = true;
    loadRetryCount = 0;
}

void AdManager::OnInterstitialLoadFailed(const eng::AdInfo& info) {
    ++loadRetryCount;
    // The delay is 2 to the power of the failure count: 2 s after the first failure, 4 s after the
    // second, and 64 s from the sixth on. A successful load resets the count.
    float delay = std::ldexp(1.0f, std::min(maxRetryPower, loadRetryCount));
    eng::log::info("ads: request failed (", info.message, "), next try in ", delay, " s");
    invoke("LoadInterstitial", delay);
}

void AdManager::OnInterstitialDisplayed(const eng::AdInfo&) {
    eng::log::info("ads: interstitial on screen");
    // The interval to the next request starts again from the moment the ad appears.
    timeForAds = 0;
    canShowAds = false;
    muteAll(true);
    world().time.setTimeScale(0);
}

void AdManager::OnInterstitialClicked(const eng::AdInfo&) {}

void AdManager::OnInterstitialHidden(const eng::AdInfo&) {
    eng::log::info("ads: interstitial closed");
    world().time.setTimeScale(1);
    muteAll(false);
    canShowAds = false;
    timeForAds = 0;
}

void AdManager::OnInterstitialDisplayFailed(const eng::AdInfo&) {
    // Time and sound need no restoring here, because only the displayed handler stops them.
    canShowAds = false;
    timeForAds = 0;
}

void AdManager::muteAll(bool mute) {
    // The sources are looked up on each call, so closing the ad also reaches ones created while it
    // was up.
    for (eng::AudioSource* s : world().findObjectsOfType<eng::AudioSource>(true)) s->setMute(mute);
}

}  // namespace knockabout
