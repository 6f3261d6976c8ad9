// The ads SDK of a desktop: no ad network, so every load finds no ad; each call is written to the log.
#pragma once

#include "platform/AdsSdk.h"

namespace platform {

// Consent is not asked on a desktop (no form is required), ad loads fail with kNoAdError, and the
// inspector and privacy form are unavailable. Completions and events run inside the call that causes them.
class LoggingAdsSdk : public AdsSdk {
public:
    static constexpr const char* kNoAdError = "No ad to show on this device.";

    LoggingAdsSdk();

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
    std::unique_ptr<ConsentController> consent_;
};

} // namespace platform
