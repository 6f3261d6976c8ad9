// The ads component next to the application root: consent, a banner, the paced interstitial and rewarded
// videos.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "platform/AdsSdk.h"

namespace lumorisle {

// Talks to the ads SDK of ServiceHost::Ads(); without one it logs that ads are off and every ad is
// "not ready". Every failure is logged and changes nothing else.
//
// The game ships with fetchAds off: the SDK is never started and interstitial and rewarded requests
// fetch nothing, so no full-screen ad is ever shown. Turned on, the SDK is started once consent allows
// and ads are loaded; the pacing and the logs stay the same.
class AdsController : public engine::Component {
public:
    // The preference holding the pacing counter across runs.
    static constexpr const char* kTimerKey = "xtimer";

    enum class AppState { Foreground, Background };

    AdsController();
    ~AdsController() override;

    // The one ads component, or nullptr.
    static AdsController* Instance() { return instance_; }
    // The result screen's interstitial: ShowAds on the ads component when there is one, else nothing.
    static void ShowInterstitial();

    // Identifiers at the ad network (configuration).
    std::string appid_android, appid_ios;
    std::string banner_adid_android, inter_adid_android, reward_adid_android;
    std::string banner_adid_ios, inter_adid_ios, reward_adid_ios; // kept for an iOS build; unused here
    // An interstitial shows on every timerset-th ready request.
    int timerset = 3;
    // Ready requests left before the next interstitial; mirrored in the preference "xtimer".
    int timer = 0;
    // Whether the SDK is started and ads are really fetched (off in the game; see above).
    bool fetchAds = false;

    // Devices that receive test ads: the emulator and the configured test phone.
    static inline std::vector<std::string> TestDeviceIds = { "SIMULATOR" };
    // Absent until the SDK's initialisation starts; false once started, true when it completed.
    static inline std::optional<bool> _isInitialized;

    // Takes the fields above from the configuration's "ads" object; missing members keep their values.
    void ApplyConfig(const nlohmann::json& ads);

    void OpenAdInspector();
    void OpenPrivacyOptions();

    void RequestInterstitial();
    // The paced interstitial: shows the ready ad on every timerset-th call.
    void ShowAds();
    void DestroyInter();
    void LogResponseInfo();

    void RequestBanner();
    void LoadAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();
    void LogResponseInfoBanner();

    void RequestRewardBasedVideo();
    // Shows the ready rewarded ad; the reward is logged, nothing is credited.
    void RewardShow();
    void DestroyRewardAd();
    void LogResponseInfoReward();

    void OnAppStateChanged(AppState state);

    void watchVideo(const std::string& key);
    void watchVideoPlayNotKey();
    // A rewarded video with game time stopped while it plays; time runs again when the ad closes
    // or cannot open. With no ad ready, time is not stopped.
    void watchVideoPlay(const std::string& key);

    // What the controller holds (tests, the runner).
    bool HasInterstitial() const { return _interstitialAd != nullptr; }
    bool HasBanner() const { return _bannerView != nullptr; }
    bool HasRewardedAd() const { return _rewardedAd != nullptr; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeAdsConsent();
    void InitializeAds();
    void HandleInitCompleteAction();
    void RegisterEventHandlers(platform::InterstitialAd& ad);
    void RegisterEventHandlers(platform::RewardedAd& ad);
    void ListenToAdEvents();
    void PrintStatus(const std::string& message);
    void StoreTimer();
    void ResumeGameTime();

    platform::AdsSdk* sdk_ = nullptr;
    platform::ConsentController* _consentController = nullptr;
    std::unique_ptr<platform::InterstitialAd> _interstitialAd;
    std::unique_ptr<platform::BannerView> _bannerView;
    std::unique_ptr<platform::RewardedAd> _rewardedAd;
    // Ads destroyed while one of their own events may still be running; freed on the next frame.
    std::vector<std::unique_ptr<platform::InterstitialAd>> retiredInterstitials_;
    std::vector<std::unique_ptr<platform::RewardedAd>> retiredRewarded_;
    std::vector<std::unique_ptr<platform::BannerView>> retiredBanners_;
    // Completions that arrive after the controller is gone, or after a newer request, are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int interstitialRequest_ = 0;
    int rewardedRequest_ = 0;
    bool requestAfterInit_ = false;
    std::optional<float> stoppedTimeScale_; // the time scale watchVideoPlay stopped
    static inline AdsController* instance_ = nullptr;
};

} // namespace lumorisle
