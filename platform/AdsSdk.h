// The mobile ads SDK as the game sees it: ad objects of three formats, the request settings and the consent
// component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What an ad earned, as the SDK reports it: the value in millionths of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode; // "USD", "EUR"...
};

// The reward of a rewarded ad.
struct AdReward {
    double amount = 0;
    std::string type; // "coins", "lives"...
};

// An ad request. The game sends them empty: no keywords, no extras.
struct AdRequest { };

// Devices that receive test ads, given to the SDK once at start.
struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

enum class AdPosition { Top, Bottom };

// Ad sizes in density-independent pixels; Banner() is the standard 320 × 50 banner.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return { 320, 50 }; }
};

// The events of a full-screen ad (interstitial or rewarded). Handlers run on the main thread; any may be
// empty.
struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onFailedToOpen;
};

// The events of a banner view. Handlers run on the main thread; any may be empty.
struct BannerEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

// A loaded interstitial. Owned by the ads component; Destroy() releases the SDK's side of it.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // False once shown, or when the ad expired.
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // The network's description of the response that delivered this ad, for the log.
    virtual std::string ResponseInfo() const = 0;
    virtual void SetEvents(FullScreenAdEvents events) = 0;
};

// A loaded rewarded ad. onReward runs once, when the player has watched long enough.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;
    virtual void SetEvents(FullScreenAdEvents events) = 0;
};

// A banner over the game. Loading fills it; it shows as soon as it is created unless hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // Empty before the first load.
    virtual std::string ResponseInfo() const = 0;
    virtual void SetEvents(BannerEvents events) = 0;
};

// How the player's consent to personalised ads stands after the last update.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// "Unknown", "NotRequired", "Required", "Obtained".
inline const char* ConsentStatusName(ConsentStatus status)
{
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "Unknown";
}

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEea = false; // pretend the device is in the European area (tests of the form)
    std::vector<std::string> testDeviceHashedIds;
};

// The SDK's consent component. Completions run on the main thread, later or at once; error is empty on
// success.
class ConsentController {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    virtual ~ConsentController() = default;
    // True once the player's answer (this run or an earlier one) allows ad requests.
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus Status() const = 0;
    // Updates the consent information, shows the consent form when one is required, then completes.
    virtual void GatherConsent(const ConsentRequestParameters& parameters, Completion done) = 0;
    // Shows the form where the player can change an earlier answer.
    virtual void ShowPrivacyOptionsForm(Completion done) = 0;
};

// The ads SDK itself. Called by the ads component (AdsController) only.
class AdsSdk {
public:
    using InterstitialLoaded
        = std::function<void(std::unique_ptr<InterstitialAd> ad, const std::optional<std::string>& error)>;
    using RewardedLoaded
        = std::function<void(std::unique_ptr<RewardedAd> ad, const std::optional<std::string>& error)>;

    virtual ~AdsSdk() = default;

    // Whether the app pauses while a full-screen ad covers it (iOS only; other platforms ignore it).
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // Whether ad events are delivered on the game's main thread rather than the SDK's own.
    virtual void SetRaiseAdEventsOnMainThread(bool mainThread) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    // Starts the SDK; done runs when every ad network adapter has answered.
    virtual void Initialize(std::function<void()> done) = 0;

    virtual ConsentController& Consent() = 0;

    // Opens the SDK's own debugging screen; done gets an error text when it could not open.
    virtual void OpenAdInspector(std::function<void(const std::optional<std::string>& error)> done) = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(
        const std::string& adUnitId, AdSize size, AdPosition position)
        = 0;
    // Fetches an ad; done gets the ad, or no ad and an error text.
    virtual void LoadInterstitial(
        const std::string& adUnitId, const AdRequest& request, InterstitialLoaded done)
        = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) = 0;
};

} // namespace platform
