// The recording ads SDK of the headless backend.
#include "platform/headless/FakeAdsSdk.h"

#include <algorithm>

namespace platform {

// Plays the consent dialogue from values set on the SDK object. The answers switch from the
// "before" set to the "after" set once gathering has finished, with or without an error.
class FakeConsent : public ConsentController {
public:
    explicit FakeConsent(FakeAdsSdk& sdk)
        : sdk_(sdk)
    {
    }
    bool CanRequestAds() const override
    {
        return sdk_.gathered_ ? sdk_.canRequestAdsAfter : sdk_.canRequestAdsBefore;
    }
    ConsentStatus Status() const override
    {
        return sdk_.gathered_ ? sdk_.statusAfter : ConsentStatus::Unknown;
    }
    void GatherConsent(const ConsentRequestParameters& parameters, Completion done) override
    {
        std::string ids;
        for (auto& id : parameters.testDeviceHashedIds) ids += (ids.empty() ? "" : ",") + id;
        // The arguments become part of the recorded text. An adult in the EEA with test devices A
        // and B gives "GatherConsent(adult,eea,A,B)"; with no devices the text ends in a comma and
        // the bracket.
        sdk_.calls.push_back(std::string("GatherConsent(")
            + (parameters.tagForUnderAgeOfConsent ? "underage" : "adult") + ","
            + (parameters.debugGeographyEea ? "eea" : "off") + "," + ids + ")");
        // gathered_ is set before done runs, so a callback that asks CanRequestAds or Status
        // already sees the new answers. The closure keeps a pointer to this object, which the SDK
        // owns along with the held closure.
        auto finish = [this, done = std::move(done)](const std::optional<std::string>& error) {
            sdk_.gathered_ = true;
            if (done) done(error);
        };
        // When held, done waits for FinishConsent; otherwise it runs before GatherConsent returns.
        // There is room for one held closure, and a later one replaces it.
        if (sdk_.holdConsent)
            sdk_.heldConsent_ = std::move(finish);
        else
            finish(sdk_.consentError);
    }
    void ShowPrivacyOptionsForm(Completion done) override
    {
        sdk_.calls.push_back("ShowPrivacyOptionsForm()");
        if (done) done(sdk_.privacyFormError);
    }

private:
    FakeAdsSdk& sdk_;
};

namespace {

// A thin handle over state shared with the SDK's interstitials list. The state outlives this
// object, so counts and events can still be reached after the ad has been dropped.
class FakeInterstitial : public InterstitialAd {
public:
    explicit FakeInterstitial(std::shared_ptr<FakeAdsSdk::FullScreenAdState> s)
        : s_(std::move(s))
    {
    }
    // An ad can be shown once: the first Show makes this false for good, as does Destroy.
    bool CanShowAd() const override { return s_->ready && s_->shows == 0 && !s_->destroyed; }
    // Only counts the call. No event is raised from here; the handlers stay in the shared state
    // for whoever holds it to call.
    void Show() override { s_->shows += 1; }
    void Destroy() override { s_->destroyed = true; }
    std::string ResponseInfo() const override { return "FakeResponse(" + s_->adUnitId + ")"; }
    void SetEvents(FullScreenAdEvents events) override { s_->events = std::move(events); }

private:
    std::shared_ptr<FakeAdsSdk::FullScreenAdState> s_;
};

class FakeRewarded : public RewardedAd {
public:
    explicit FakeRewarded(std::shared_ptr<FakeAdsSdk::FullScreenAdState> s)
        : s_(std::move(s))
    {
    }
    bool CanShowAd() const override { return s_->ready && s_->shows == 0 && !s_->destroyed; }
    // The reward callback is stored, not called, so showing the ad does not by itself grant
    // anything. Another Show replaces the stored callback.
    void Show(std::function<void(const AdReward&)> onReward) override
    {
        s_->shows += 1;
        s_->onReward = std::move(onReward);
    }
    void Destroy() override { s_->destroyed = true; }
    std::string ResponseInfo() const override { return "FakeResponse(" + s_->adUnitId + ")"; }
    void SetEvents(FullScreenAdEvents events) override { s_->events = std::move(events); }

private:
    std::shared_ptr<FakeAdsSdk::FullScreenAdState> s_;
};

class FakeBanner : public BannerView {
public:
    FakeBanner(FakeAdsSdk& sdk, std::shared_ptr<FakeAdsSdk::BannerState> s)
        : sdk_(sdk)
        , s_(std::move(s))
    {
    }
    // The outcome is raised before LoadAd returns, so handlers must be set beforehand to hear it.
    // bannerFill is read on every load, which lets one banner succeed and later fail. The count
    // goes up first, so ResponseInfo is already filled inside the handlers.
    void LoadAd(const AdRequest&) override
    {
        s_->loads += 1;
        if (sdk_.bannerFill) {
            if (s_->events.onLoaded) s_->events.onLoaded();
        } else if (s_->events.onFailedToLoad) {
            s_->events.onFailedToLoad(FakeAdsSdk::kNoFill);
        }
    }
    void Show() override { s_->visible = true; }
    void Hide() override { s_->visible = false; }
    void Destroy() override { s_->destroyed = true; }
    std::string ResponseInfo() const override
    {
        return s_->loads ? "FakeResponse(" + s_->adUnitId + ")" : "";
    }
    void SetEvents(BannerEvents events) override { s_->events = std::move(events); }

private:
    FakeAdsSdk& sdk_;
    std::shared_ptr<FakeAdsSdk::BannerState> s_;
};

} // namespace

// The consent object only stores the reference here and reads nothing through it, so it may be
// made while the SDK is still being constructed.
FakeAdsSdk::FakeAdsSdk()
    : consent_(std::make_unique<FakeConsent>(*this))
{
}

// Ends a held GatherConsent and returns false when none is held. consentError is read now, so it
// can still be changed while the request waits.
bool FakeAdsSdk::FinishConsent()
{
    if (!heldConsent_) return false;
    // The slot is emptied before the call, so the callback may start another GatherConsent and
    // have it held without it being wiped afterwards. A moved-from std::function has no guaranteed
    // state, hence the explicit nullptr.
    auto done = std::move(heldConsent_);
    heldConsent_ = nullptr;
    done(consentError);
    return true;
}

// Compares the whole recorded text, arguments included: "LoadRewarded" does not match an entry
// "LoadRewarded(x)".
bool FakeAdsSdk::Called(const std::string& call) const
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void FakeAdsSdk::SetiOSAppPauseOnBackground(bool pause)
{
    calls.push_back(std::string("SetiOSAppPauseOnBackground(") + (pause ? "true" : "false") + ")");
}

void FakeAdsSdk::SetRaiseAdEventsOnMainThread(bool mainThread)
{
    calls.push_back(std::string("SetRaiseAdEventsOnMainThread(") + (mainThread ? "true" : "false") + ")");
}

void FakeAdsSdk::SetRequestConfiguration(const AdRequestConfiguration& configuration)
{
    std::string ids;
    for (auto& id : configuration.testDeviceIds) ids += (ids.empty() ? "" : ",") + id;
    calls.push_back("SetRequestConfiguration(" + ids + ")");
}

void FakeAdsSdk::Initialize(std::function<void()> done)
{
    calls.push_back("Initialize()");
    // Set before done runs, so the callback finds the SDK initialized.
    initialized = true;
    if (done) done();
}

void FakeAdsSdk::OpenAdInspector(std::function<void(const std::optional<std::string>& error)> done)
{
    calls.push_back("OpenAdInspector()");
    if (done) done(inspectorError);
}

std::unique_ptr<BannerView> FakeAdsSdk::CreateBannerView(
    const std::string& adUnitId, AdSize size, AdPosition position)
{
    calls.push_back("CreateBannerView(" + adUnitId + ")");
    auto state = std::make_shared<BannerState>();
    state->adUnitId = adUnitId;
    state->size = size;
    state->position = position;
    // The list and the banner share one state, so what the banner does shows up here. The banner
    // also refers to this SDK object and must not outlive it.
    banners.push_back(state);
    return std::make_unique<FakeBanner>(*this, state);
}

// Calls done before returning, with either an ad or an error. The call is recorded in both cases,
// but an unfilled load adds nothing to interstitials, so that list holds filled loads only.
void FakeAdsSdk::LoadInterstitial(const std::string& adUnitId, const AdRequest&, InterstitialLoaded done)
{
    calls.push_back("LoadInterstitial(" + adUnitId + ")");
    if (!fill) {
        if (done) done(nullptr, std::string(kNoFill));
        return;
    }
    auto state = std::make_shared<FullScreenAdState>();
    state->adUnitId = adUnitId;
    interstitials.push_back(state);
    if (done) done(std::make_unique<FakeInterstitial>(state), std::nullopt);
}

void FakeAdsSdk::LoadRewarded(const std::string& adUnitId, const AdRequest&, RewardedLoaded done)
{
    calls.push_back("LoadRewarded(" + adUnitId + ")");
    if (!fill) {
        if (done) done(nullptr, std::string(kNoFill));
        return;
    }
    auto state = std::make_shared<FullScreenAdState>();
    state->adUnitId = adUnitId;
    // Stored before done runs, so the callback can already find the new ad's state at the end of
    // the list.
    rewardedAds.push_back(state);
    if (done) done(std::make_unique<FakeRewarded>(state), std::nullopt);
}

} // namespace platform
