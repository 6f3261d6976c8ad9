// An ads SDK for tests and the scenario runner: records every call and hands out ads the test controls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"

namespace platform {

class FakeAdsSdk : public AdsSdk {
public:
    // One full-screen ad handed out by a load: the test reads what happened to it and raises its events.
    struct FullScreenAdState {
        std::string adUnitId;
        bool ready = true; // CanShowAd() while not yet shown
        int shows = 0;
        bool destroyed = false;
        FullScreenAdEvents events;
        std::function<void(const AdReward&)> onReward; // rewarded ads: set by Show
    };
    struct BannerState {
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        int loads = 0;
        bool visible = true;
        bool destroyed = false;
        BannerEvents events;
    };

    // What the consent component answers.
    bool canRequestAdsBefore = false; // before consent is gathered this run (an earlier run's answer)
    bool canRequestAdsAfter = true; // once gathering completed
    ConsentStatus statusAfter = ConsentStatus::Obtained;
    std::optional<std::string> consentError; // given to the gathering's completion
    bool holdConsent = false; // keep the completion until FinishConsent()
    std::optional<std::string> privacyFormError;
    std::optional<std::string> inspectorError;
    // Whether loads find an ad; without one they fail with kNoFill.
    bool fill = true;
    bool bannerFill = true;
    static constexpr const char* kNoFill = "No fill.";

    FakeAdsSdk();

    // Every call in order, e.g. "SetRequestConfiguration(SIMULATOR,abc)", "LoadInterstitial(unit)".
    std::vector<std::string> calls;
    bool initialized = false;
    std::vector<std::shared_ptr<FullScreenAdState>> interstitials; // in load order
    std::vector<std::shared_ptr<FullScreenAdState>> rewardedAds;
    std::vector<std::shared_ptr<BannerState>> banners;

    // Runs a held consent completion; false when none is held.
    bool FinishConsent();
    // Whether a call with this text was made.
    bool Called(const std::string& call) const;

    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetRaiseAdEventsOnMainThread(bool mainThread) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void Initialize(std::function<void()> done) override;
    ConsentController& Consent() override { return *consent_; }
    void OpenAdInspector(std::function<void(const std::optional<std::string>& error)> done) override;
    std::unique_ptr<BannerView> CreateBannerView(
        const std::string& adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(
        const std::string& adUnitId, const AdRequest& request, InterstitialLoaded done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) override;

private:
    friend class FakeConsent;
    std::unique_ptr<ConsentController> consent_;
    ConsentController::Completion heldConsent_;
    bool gathered_ = false;
};

} // namespace platform
