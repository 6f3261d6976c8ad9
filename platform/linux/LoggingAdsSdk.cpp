// The desktop ads SDK: logs each call and answers as an SDK that never has an ad to show.
#include "platform/linux/LoggingAdsSdk.h"

#include <spdlog/spdlog.h>

namespace platform {

namespace {

// Answers each ads request at once, without a network: a load reports kNoAdError, and the consent
// object passes from Unknown to NotRequired when consent is gathered. LoggingAdsSdk makes that
// consent object when it is built and keeps it, while a banner belongs to the caller that asked
// for it. Since callbacks run before the call returns, a caller must have its own state ready
// before it asks. An empty callback is skipped, and the call is still logged.
class DesktopConsent : public ConsentController {
public:
    // False until GatherConsent has run, the one place that changes status_.
    bool CanRequestAds() const override { return status_ != ConsentStatus::Unknown; }
    ConsentStatus Status() const override { return status_; }
    void GatherConsent(const ConsentRequestParameters& parameters, Completion done) override
    {
        spdlog::debug("Ads SDK: consent update ({} test devices); no form is required on this device",
            parameters.testDeviceHashedIds.size());
        // Set before done runs, so a completion that asks CanRequestAds() already gets true.
        status_ = ConsentStatus::NotRequired;
        if (done) done(std::nullopt);
    }
    void ShowPrivacyOptionsForm(Completion done) override
    {
        spdlog::debug("Ads SDK: privacy options form asked for");
        // The error text is the whole answer: status_ stays as it was, so asking for this form
        // does not change whether ads can be requested.
        if (done) done(std::string("The privacy options form is not available on this device."));
    }

private:
    ConsentStatus status_ = ConsentStatus::Unknown;
};

class DesktopBanner : public BannerView {
public:
    explicit DesktopBanner(std::string adUnitId)
        : adUnitId_(std::move(adUnitId))
    {
    }
    void LoadAd(const AdRequest&) override
    {
        spdlog::debug("Ads SDK: banner {} load asked for; no ad", adUnitId_);
        // SetEvents has to come before LoadAd for the failure to reach anyone; without a handler
        // it is only logged.
        if (events_.onFailedToLoad) events_.onFailedToLoad(LoggingAdsSdk::kNoAdError);
    }
    void Show() override { spdlog::debug("Ads SDK: banner {} shown", adUnitId_); }
    void Hide() override { spdlog::debug("Ads SDK: banner {} hidden", adUnitId_); }
    void Destroy() override { spdlog::debug("Ads SDK: banner {} destroyed", adUnitId_); }
    std::string ResponseInfo() const override { return ""; }
    void SetEvents(BannerEvents events) override { events_ = std::move(events); }

private:
    std::string adUnitId_;
    BannerEvents events_;
};

} // namespace

// Made here rather than on first use, because Consent() dereferences the pointer without a check.
LoggingAdsSdk::LoggingAdsSdk()
    : consent_(std::make_unique<DesktopConsent>())
{
}

void LoggingAdsSdk::SetiOSAppPauseOnBackground(bool pause)
{
    spdlog::debug("Ads SDK: pause on background {}", pause);
}

void LoggingAdsSdk::SetRaiseAdEventsOnMainThread(bool mainThread)
{
    spdlog::debug("Ads SDK: events on the main thread {}", mainThread);
}

void LoggingAdsSdk::SetRequestConfiguration(const AdRequestConfiguration& configuration)
{
    spdlog::debug("Ads SDK: {} test devices", configuration.testDeviceIds.size());
}

void LoggingAdsSdk::Initialize(std::function<void()> done)
{
    spdlog::debug("Ads SDK: initialised without ad networks");
    if (done) done();
}

void LoggingAdsSdk::OpenAdInspector(std::function<void(const std::optional<std::string>& error)> done)
{
    spdlog::debug("Ads SDK: ad inspector asked for");
    if (done) done(std::string("The ad inspector is not available on this device."));
}

// The size and position go only to the log; the banner keeps just its ad unit id. A position other
// than Top is logged as "bottom".
std::unique_ptr<BannerView> LoggingAdsSdk::CreateBannerView(
    const std::string& adUnitId, AdSize size, AdPosition position)
{
    spdlog::debug("Ads SDK: banner {} of {}x{} at the {}", adUnitId, size.width, size.height,
        position == AdPosition::Top ? "top" : "bottom");
    return std::make_unique<DesktopBanner>(adUnitId);
}

void LoggingAdsSdk::LoadInterstitial(const std::string& adUnitId, const AdRequest&, InterstitialLoaded done)
{
    spdlog::debug("Ads SDK: interstitial {} load asked for; no ad", adUnitId);
    // A null ad together with an error text is how the caller learns that the load failed.
    if (done) done(nullptr, std::string(kNoAdError));
}

void LoggingAdsSdk::LoadRewarded(const std::string& adUnitId, const AdRequest&, RewardedLoaded done)
{
    spdlog::debug("Ads SDK: rewarded ad {} load asked for; no ad", adUnitId);
    if (done) done(nullptr, std::string(kNoAdError));
}

} // namespace platform
