// The ads component: start-up with consent, the paced interstitial, the banner and rewarded ads, their event
// logs.
#include "services/AdsController.h"

#include <limits>

#include <spdlog/spdlog.h>

#include "engine/Time.h"
#include "platform/PreferenceStore.h"
#include "services/ServiceHost.h"

namespace lumorisle {

namespace {
// Drives the ads SDK for the game: consent, initialization, loading, showing and logging. Start
// asks for consent and the first ads, Update asks again once the SDK reports it is ready, and
// closing a full-screen ad loads the next one. SDK callbacks may arrive late, so loads carry a
// request number and callbacks that use the component check alive_ first. Replaced ads are parked
// in retired lists until the next Update. The static ShowInterstitial reaches the current
// component through instance_, and a stored counter paces how often an interstitial really
// appears.
std::string Paid(const char* format, const platform::AdValue& value)
{
    return fmt::format(fmt::runtime(format), value.valueMicros, value.currencyCode);
}
} // namespace

AdsController::AdsController()
{
    // The newest component takes over the static entry point, even if an older one still exists.
    instance_ = this;
}

AdsController::~AdsController()
{
    *alive_ = false;
    // Cleared only if it still points here; a newer component may hold the slot, and wiping it
    // would cut ShowInterstitial off from that one.
    if (instance_ == this) instance_ = nullptr;
}

// Does the destructor's work as soon as the component is destroyed, so SDK callbacks that arrive
// before its memory is released find alive_ false and do nothing.
void AdsController::OnDestroy()
{
    *alive_ = false;
    if (instance_ == this) instance_ = nullptr;
}

void AdsController::ShowInterstitial()
{
    if (instance_) instance_->ShowAds();
}

// Takes over only keys that are present with the right type; anything else keeps its current
// value. Call it before Start, which hands the test devices to the SDK and uses timerset as the
// counter's first value.
void AdsController::ApplyConfig(const nlohmann::json& ads)
{
    if (!ads.is_object()) return;
    auto text = [&](const char* key, std::string& field) {
        if (auto it = ads.find(key); it != ads.end() && it->is_string()) field = it->get<std::string>();
    };
    text("appIdAndroid", appid_android);
    text("appIdIos", appid_ios);
    text("bannerAndroid", banner_adid_android);
    text("interstitialAndroid", inter_adid_android);
    text("rewardedAndroid", reward_adid_android);
    text("bannerIos", banner_adid_ios);
    text("interstitialIos", inter_adid_ios);
    text("rewardedIos", reward_adid_ios);
    if (auto it = ads.find("interstitialEvery"); it != ads.end() && it->is_number_integer())
        timerset = it->get<int>();
    if (auto it = ads.find("fetchAds"); it != ads.end() && it->is_boolean()) fetchAds = it->get<bool>();
    // A non-empty id replaces the whole list with the simulator and that one device; an empty one
    // leaves the list alone.
    if (auto it = ads.find("testDeviceId");
        it != ads.end() && it->is_string() && !it->get<std::string>().empty())
        TestDeviceIds = { "SIMULATOR", it->get<std::string>() };
}

void AdsController::Start()
{
    sdk_ = ServiceHost::Ads();
    if (!sdk_) {
        spdlog::info("No ads SDK on this device; ads stay off.");
    } else {
        _consentController = &sdk_->Consent();
        sdk_->SetiOSAppPauseOnBackground(true);
        sdk_->SetRaiseAdEventsOnMainThread(true);
        // Set before InitializeAds can run below, so the SDK already knows the test devices when
        // it starts.
        sdk_->SetRequestConfiguration({ TestDeviceIds });
        // Consent given in an earlier run lets the SDK start before this run's consent check ends.
        if (_consentController->CanRequestAds()) InitializeAds();
        InitializeAdsConsent();
        // These first requests do not wait for initialization. When it completes, Update asks
        // again, and the higher request numbers make late answers to these be dropped.
        RequestInterstitial();
        RequestRewardBasedVideo();
    }
    platform::PreferenceStore* prefs = ServiceHost::Preferences();
    // A stored counter wins over timerset, so the pacing continues across runs instead of starting
    // afresh.
    timer = prefs ? prefs->GetInt(kTimerKey, timerset) : timerset;
}

void AdsController::Update()
{
    // Ads retired since the last frame are freed here, outside their own callbacks.
    retiredInterstitials_.clear();
    retiredRewarded_.clear();
    retiredBanners_.clear();
    if (requestAfterInit_) {
        // Reset before the requests, so one completed initialization leads to one extra round of
        // loading.
        requestAfterInit_ = false;
        RequestInterstitial();
        RequestRewardBasedVideo();
    }
}

void AdsController::PrintStatus(const std::string& message)
{
    spdlog::info("{}", message);
}

void AdsController::InitializeAdsConsent()
{
    if (!_consentController) return;
    PrintStatus("Gathering ad consent.");
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeographyEea = false;
    parameters.testDeviceHashedIds = TestDeviceIds;
    std::weak_ptr<bool> alive = alive_;
    _consentController->GatherConsent(parameters, [this, alive](const std::optional<std::string>& error) {
        // Both tests are needed: an expired pointer means the component is gone from memory, a
        // false value that it was destroyed but still exists.
        if (alive.expired() || !*alive.lock()) return;
        if (error)
            spdlog::error("Failed to gather consent with error: {}", *error);
        else
            PrintStatus(
                std::string("Consent status: ") + platform::ConsentStatusName(_consentController->Status()));
        // Checked even after an error, because consent from an earlier run may still allow ads.
        if (_consentController->CanRequestAds()) InitializeAds();
    });
}

void AdsController::InitializeAds()
{
    // The optional has three states: empty before the first attempt, false once begun, true when
    // complete. Start and the consent callback may both get here, and only the first gets past
    // this line. With fetchAds off it stays false.
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    PrintStatus("Initializing the ads SDK.");
    if (!fetchAds || !sdk_) return;
    std::weak_ptr<bool> alive = alive_;
    sdk_->Initialize([this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        HandleInitCompleteAction();
    });
}

void AdsController::HandleInitCompleteAction()
{
    _isInitialized = true;
    PrintStatus("Initialization complete.");
    // Only leaves a flag, so the loading itself happens in Update rather than inside the SDK's
    // callback.
    requestAfterInit_ = true;
}

void AdsController::OpenAdInspector()
{
    if (!sdk_) return;
    PrintStatus("Opening ad Inspector.");
    sdk_->OpenAdInspector([](const std::optional<std::string>& error) {
        if (error)
            spdlog::error("Ad Inspector failed to open with error: {}", *error);
        else
            spdlog::info("Ad Inspector opened successfully.");
    });
}

void AdsController::OpenPrivacyOptions()
{
    if (!_consentController) return;
    _consentController->ShowPrivacyOptionsForm([](const std::optional<std::string>& error) {
        if (error)
            spdlog::error("Failed to show consent privacy form with error: {}", *error);
        else
            spdlog::info("Privacy form opened successfully.");
    });
}

// ---- Interstitial ----

void AdsController::RequestInterstitial()
{
    // Drops the current ad and asks for a new one, so no interstitial is ready until the answer
    // comes. With fetchAds off the old ad is still dropped.
    DestroyInter();
    PrintStatus("Loading interstitial ad.");
    platform::AdRequest request;
    // Raised before the early return, so an answer still under way becomes outdated even when no
    // new load starts.
    int id = ++interstitialRequest_;
    if (!fetchAds || !sdk_) return;
    std::weak_ptr<bool> alive = alive_;
    sdk_->LoadInterstitial(inter_adid_android, request,
        [this, alive, id](
            std::unique_ptr<platform::InterstitialAd> ad, const std::optional<std::string>& error) {
            if (alive.expired() || !*alive.lock()) {
                // The callback owns the ad it is given, so an unwanted one must be destroyed here
                // before it is let go.
                if (ad) ad->Destroy();
                return;
            }
            if (id != interstitialRequest_) {
                // A newer request replaced this one.
                if (ad) ad->Destroy();
                return;
            }
            if (!ad) {
                spdlog::error(
                    "Interstitial ad failed to load an ad with error : {}", error.value_or("no ad"));
                return;
            }
            PrintStatus("Interstitial ad loaded with response : " + ad->ResponseInfo());
            _interstitialAd = std::move(ad);
            RegisterEventHandlers(*_interstitialAd);
        });
}

// Counts calls and shows the ad only when one is due. With timerset 3 the counter goes 3 to 2,
// then 2 to 1, and the third call shows the ad and resets it to 3. Calls made while no ad is ready
// return early and do not count.
void AdsController::ShowAds()
{
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
        spdlog::error("Interstitial ad is not ready yet.");
        return;
    }
    PrintStatus("Showing interstitial ad.");
    int old = timer;
    // A damaged stored counter as low as it goes still counts as due, without wrapping around.
    timer = old == std::numeric_limits<int>::min() ? old : old - 1;
    // The second test catches a counter that was already 0 or below, from storage or from
    // timerset, so it shows at once instead of counting down forever.
    if (old == 1 || timer < 0) {
        _interstitialAd->Show();
        PrintStatus("Showroi");
        timer = timerset;
    }
    StoreTimer();
}

void AdsController::StoreTimer()
{
    // Written now, made durable by the store's next commit.
    if (platform::PreferenceStore* prefs = ServiceHost::Preferences()) prefs->SetInt(kTimerKey, timer);
}

void AdsController::DestroyInter()
{
    if (!_interstitialAd) return;
    PrintStatus("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    // Moved rather than freed, because the ad's own onClosed handler leads here through
    // RequestInterstitial; freeing it would destroy the object whose callback is still running.
    // The move also leaves _interstitialAd empty, which marks it as not ready.
    retiredInterstitials_.push_back(std::move(_interstitialAd));
}

void AdsController::LogResponseInfo()
{
    if (_interstitialAd) PrintStatus(_interstitialAd->ResponseInfo());
}

void AdsController::RegisterEventHandlers(platform::InterstitialAd& ad)
{
    platform::FullScreenAdEvents events;
    events.onPaid
        = [](const platform::AdValue& v) { spdlog::info("{}", Paid("Interstitial ad paid {0} {1}.", v)); };
    events.onImpression = [] { spdlog::info("Interstitial ad recorded an impression."); };
    events.onClicked = [] { spdlog::info("Interstitial ad was clicked."); };
    events.onOpened = [] { spdlog::info("Interstitial ad full screen content opened."); };
    events.onClosed = [this] {
        // An interstitial is used up once shown, so its replacement starts loading as soon as it
        // closes.
        RequestInterstitial();
        spdlog::info("Interstitial ad full screen content closed.");
    };
    events.onFailedToOpen = [](const std::string& error) {
        spdlog::error("Interstitial ad failed to open full screen content with error : {}", error);
    };
    ad.SetEvents(std::move(events));
}

// ---- Banner ----

void AdsController::RequestBanner()
{
    if (!sdk_) return;
    PrintStatus("Creating banner view.");
    // Retires the old banner first, so there is at most one in use. The new one has no ad until
    // LoadAd is called.
    DestroyBannerAd();
    _bannerView
        = sdk_->CreateBannerView(banner_adid_android, platform::AdSize::Banner(), platform::AdPosition::Top);
    if (!_bannerView) return;
    ListenToAdEvents();
    PrintStatus("Banner view created.");
}

void AdsController::LoadAd()
{
    // Creates the banner on first use; the second check covers a missing SDK or a failed creation.
    if (!_bannerView) RequestBanner();
    if (!_bannerView) return;
    PrintStatus("Loading banner ad.");
    _bannerView->LoadAd(platform::AdRequest {});
}

void AdsController::ShowBanner()
{
    if (!_bannerView) return;
    PrintStatus("Showing banner view.");
    _bannerView->Show();
}

void AdsController::HideBanner()
{
    if (!_bannerView) return;
    PrintStatus("Hiding banner view.");
    _bannerView->Hide();
}

void AdsController::DestroyBannerAd()
{
    if (!_bannerView) return;
    PrintStatus("Destroying banner view.");
    _bannerView->Destroy();
    retiredBanners_.push_back(std::move(_bannerView));
}

void AdsController::LogResponseInfoBanner()
{
    if (_bannerView) PrintStatus(_bannerView->ResponseInfo());
}

void AdsController::ListenToAdEvents()
{
    platform::BannerEvents events;
    // The handler keeps the plain pointer to its own banner, not the member, which may be empty or
    // hold a newer banner by the time the event fires.
    platform::BannerView* banner = _bannerView.get();
    events.onLoaded
        = [banner] { spdlog::info("Banner view loaded an ad with response : {}", banner->ResponseInfo()); };
    events.onFailedToLoad = [](const std::string& error) {
        spdlog::error("Banner view failed to load an ad with error : {}", error);
    };
    events.onPaid
        = [](const platform::AdValue& v) { spdlog::info("{}", Paid("Banner view paid {0} {1}.", v)); };
    events.onImpression = [] { spdlog::info("Banner view recorded an impression."); };
    events.onClicked = [] { spdlog::info("Banner view was clicked."); };
    events.onOpened = [] { spdlog::info("Banner view full screen content opened."); };
    events.onClosed = [] { spdlog::info("Banner view full screen content closed."); };
    _bannerView->SetEvents(std::move(events));
}

// ---- Rewarded ----

void AdsController::RequestRewardBasedVideo()
{
    // Works like RequestInterstitial, with its own counter, so the two kinds of ad never outdate
    // each other's requests.
    DestroyRewardAd();
    PrintStatus("Loading rewarded ad.");
    platform::AdRequest request;
    int id = ++rewardedRequest_;
    if (!fetchAds || !sdk_) return;
    std::weak_ptr<bool> alive = alive_;
    sdk_->LoadRewarded(reward_adid_android, request,
        [this, alive, id](std::unique_ptr<platform::RewardedAd> ad, const std::optional<std::string>& error) {
            // Destroyed component and outdated request end the same way: the ad is destroyed and
            // _rewardedAd stays untouched.
            if (alive.expired() || !*alive.lock() || id != rewardedRequest_) {
                if (ad) ad->Destroy();
                return;
            }
            if (!ad) {
                spdlog::error("Rewarded ad failed to load an ad with error : {}", error.value_or("no ad"));
                return;
            }
            PrintStatus("Rewarded ad loaded with response : " + ad->ResponseInfo());
            _rewardedAd = std::move(ad);
            RegisterEventHandlers(*_rewardedAd);
        });
}

void AdsController::RewardShow()
{
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
        spdlog::error("Rewarded ad is not ready yet.");
        return;
    }
    PrintStatus("Showing rewarded ad.");
    // The reward is only logged; no coins or lives are granted here.
    _rewardedAd->Show([](const platform::AdReward& reward) {
        spdlog::info("Rewarded ad granted a reward: {0} {1}", reward.amount, reward.type);
    });
}

void AdsController::DestroyRewardAd()
{
    if (!_rewardedAd) return;
    PrintStatus("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    retiredRewarded_.push_back(std::move(_rewardedAd));
}

void AdsController::LogResponseInfoReward()
{
    if (_rewardedAd) PrintStatus(_rewardedAd->ResponseInfo());
}

void AdsController::RegisterEventHandlers(platform::RewardedAd& ad)
{
    platform::FullScreenAdEvents events;
    events.onPaid
        = [](const platform::AdValue& v) { spdlog::info("{}", Paid("Rewarded ad paid {0} {1}.", v)); };
    events.onImpression = [] { spdlog::info("Rewarded ad recorded an impression."); };
    events.onClicked = [] { spdlog::info("Rewarded ad was clicked."); };
    events.onOpened = [] { spdlog::info("Rewarded ad full screen content opened."); };
    events.onClosed = [this] {
        // Undoes the pause set by watchVideoPlay and does nothing for videos started without one.
        // The failure handler needs the same call, as no close event can be counted on there.
        ResumeGameTime();
        RequestRewardBasedVideo();
        spdlog::info("Rewarded ad full screen content closed.");
    };
    events.onFailedToOpen = [this](const std::string& error) {
        ResumeGameTime();
        spdlog::error("Rewarded ad failed to open full screen content with error : {}", error);
    };
    ad.SetEvents(std::move(events));
}

// ---- Other entries ----

void AdsController::OnAppStateChanged(AppState state)
{
    PrintStatus(std::string("App State is ") + (state == AppState::Foreground ? "Foreground" : "Background"));
}

void AdsController::watchVideo(const std::string& /*key*/)
{
    RewardShow();
}

void AdsController::watchVideoPlayNotKey()
{
    RewardShow();
}

void AdsController::watchVideoPlay(const std::string& /*key*/)
{
    // Read before showing, because RewardShow does not report whether it found an ad.
    bool ready = _rewardedAd && _rewardedAd->CanShowAd();
    RewardShow();
    // Stopping time with no video to end it would freeze the game for good.
    if (!ready) return;
    // Only the first pause records the speed. A second call before the video ends would read the 0
    // set below, and resuming would then leave the game stopped.
    if (!stoppedTimeScale_) stoppedTimeScale_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void AdsController::ResumeGameTime()
{
    if (!stoppedTimeScale_) return;
    engine::Time::SetTimeScale(*stoppedTimeScale_);
    // Emptied after use, so a further close or failure event cannot overwrite a speed set in the
    // meantime.
    stoppedTimeScale_.reset();
}

} // namespace lumorisle
