// Tests of the ads component: start-up and consent, the interstitial's pacing through "xtimer", rewarded ads,
// banners.
#include <climits>
#include <optional>

#include "ServicesFixture.h"
#include "platform/linux/LoggingAdsSdk.h"
#include "services/AdSettings.h"
#include "services/AdsController.h"

namespace lumorisle::testing {
namespace {

// Runs AdsController against the fake ads SDK of ServicesTest and reads the outcome from the SDK's
// recorded calls, the log and the stored "xtimer" preference. The fakes and preferences have to be
// set before StartAds, because start-up already uses them; ad events are then fired by hand
// through the callbacks the component put on each fake ad. AdsController also has static state,
// such as TestDeviceIds and _isInitialized, which outlives a single component, so tests that
// depend on it set or reset it themselves.
class AdsControllerTest : public ServicesTest {
protected:
    // An ads component on its own object, configured as the boot scene would, then started.
    AdsController* StartAds(int timerset = 3, bool fetch = true)
    {
        engine::GameObject* go = engine_->World()->AddChild("Boot");
        auto* c = go->AddComponent<AdsController>();
        c->timerset = timerset;
        c->fetchAds = fetch;
        c->inter_adid_android = "inter-unit";
        c->reward_adid_android = "reward-unit";
        c->banner_adid_android = "banner-unit";
        // The fields are filled in before this frame, since start-up is over by its end and uses
        // them: the unit ids appear in the SDK's load calls, and timerset gives the counter its
        // first value when none is stored.
        Frames(1);
        return c;
    }
    // The interstitial the player just saw is closed, so the next one loads.
    void CloseShownInterstitial()
    {
        for (auto& ad : ads->interstitials)
            if (ad->shows > 0 && !ad->destroyed && ad->events.onClosed) ad->events.onClosed();
    }
    std::optional<int> StoredTimer()
    {
        // Tells a missing key from a stored number, so a test can show that the counter was never
        // written. With the key known to exist, the default passed to GetInt should not come back.
        if (!Prefs().HasKey("xtimer")) return std::nullopt;
        return Prefs().GetInt("xtimer", -12345);
    }
    int TotalShows()
    {
        // Sums over the whole list because a closed ad is replaced by a new object; a rise between
        // two calls means that a request led to a show.
        int n = 0;
        for (auto& ad : ads->interstitials) n += ad->shows;
        return n;
    }
};

TEST_F(AdsControllerTest, StartUpConfiguresTheSdkAsksConsentAndFetchesNothingInTheShippedGame)
{
    AdsController::TestDeviceIds = { "SIMULATOR", "phone-1" };
    AdsController* c = StartAds(3, /*fetch*/ false);
    // The list is compared whole, so it proves the order (SDK options first, consent last) and
    // also that no Initialize or load call reached the SDK. The "Loading" lines checked below are
    // logged even so, which means that such a line alone does not prove a load.
    EXPECT_EQ(ads->calls,
        (Lines { "SetiOSAppPauseOnBackground(true)", "SetRaiseAdEventsOnMainThread(true)",
            "SetRequestConfiguration(SIMULATOR,phone-1)", "GatherConsent(adult,off,SIMULATOR,phone-1)" }));
    EXPECT_FALSE(c->HasInterstitial());
    EXPECT_FALSE(c->HasRewardedAd());
    EXPECT_FALSE(ads->initialized);
    // Consent allowed ads, so initialisation started, but it never completes without the SDK being asked.
    ASSERT_TRUE(AdsController::_isInitialized.has_value());
    // Present but false means that initialisation was started and has not finished; an empty
    // optional means that it was never started, as ConsentPaths checks.
    EXPECT_FALSE(*AdsController::_isInitialized);
    EXPECT_TRUE(log.Has("[info] Loading interstitial ad."));
    EXPECT_TRUE(log.Has("[info] Loading rewarded ad."));
    EXPECT_TRUE(log.Has("[info] Consent status: Obtained"));

    // So the result screen's interstitial never shows, and the counter is never written.
    log.Clear();
    AdsController::ShowInterstitial();
    EXPECT_EQ(log.Take(), Lines { "[error] Interstitial ad is not ready yet." });
    EXPECT_FALSE(StoredTimer().has_value());
    // The list is static, so "phone-1" would otherwise still be there for the next test in the
    // same process.
    AdsController::TestDeviceIds = { "SIMULATOR" };
}

// A request with a ready ad lowers a counter above 1 and stores it; at 1 or less it shows the ad
// and stores timerset again. With timerset 3 and nothing stored, the counter starts at 3, goes to
// 2 and 1 without a show, then the third request shows and writes 3.
TEST_F(AdsControllerTest, PacingShowsEveryTimersetThReadyRequestAndStoresTheCounter)
{
    struct Case {
        int timerset;
        std::optional<int> stored; // "xtimer" from an earlier run
        std::string shown; // per request: '1' shown, '.' not
        std::vector<int> stores; // "xtimer" after each request
    };
    // The odd rows guard the edges. Stored values of 0 and -7 show at once instead of counting
    // further down, and INT_MIN would overflow if it were lowered before being compared. A stored
    // 5 with timerset 2 is not cut down to 2: it runs through 4, 3, 2 and 1 first, and only the
    // show brings in the new rhythm.
    const Case cases[] = {
        { 3, std::nullopt, "..1..1", { 2, 1, 3, 2, 1, 3 } },
        { 1, std::nullopt, "111", { 1, 1, 1 } },
        { 0, std::nullopt, "111", { 0, 0, 0 } },
        { 3, 0, "1..1", { 3, 2, 1, 3 } },
        { 3, -7, "1..", { 3, 2, 1 } },
        { 3, 2, ".1..1", { 1, 3, 2, 1, 3 } },
        { 4, INT_MIN, "1", { 4 } },
        { 2, 5, "....1", { 4, 3, 2, 1, 2 } },
    };
    for (const Case& k : cases) {
        // In this trace 999 stands for a case with no stored counter.
        SCOPED_TRACE(
            ::testing::Message() << "timerset " << k.timerset << " stored " << k.stored.value_or(999));
        // Each case needs its own starting counter, so the one left by the case before is wiped,
        // and the new one is written before StartAds because the component reads it while
        // starting.
        Prefs().DeleteAll();
        if (k.stored) Prefs().SetInt("xtimer", *k.stored);
        // Drops the ads of the previous case, so that TotalShows and CloseShownInterstitial see
        // only the ads of this one.
        ads->interstitials.clear();
        AdsController* c = StartAds(k.timerset);
        std::string shown;
        std::vector<int> stores;
        for (size_t i = 0; i < k.shown.size(); ++i) {
            int before = TotalShows();
            c->ShowAds();
            shown += TotalShows() > before ? '1' : '.';
            stores.push_back(StoredTimer().value_or(-999));
            // After a show this brings in the next ad, which the following request needs in order
            // to count at all. After a request without a show it finds nothing to close, and the
            // loaded ad stays for the next request.
            CloseShownInterstitial();
        }
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(stores, k.stores);
        // The component goes away, with a frame to complete its removal, before the next case
        // starts another one.
        c->gameObject()->Destroy();
        Frames(1);
    }
}

// The first component takes the counter from 3 to 2 to 1 and is destroyed before it shows. The
// second one picks up the stored 1 rather than its timerset, so its very first request shows and
// resets the counter to 3.
TEST_F(AdsControllerTest, TheRhythmContinuesAcrossRestarts)
{
    AdsController* first = StartAds(3);
    first->ShowAds();
    first->ShowAds();
    EXPECT_EQ(TotalShows(), 0);
    first->gameObject()->Destroy();
    Frames(1);

    AdsController* second = StartAds(3);
    EXPECT_EQ(second->timer, 1);
    second->ShowAds();
    EXPECT_EQ(TotalShows(), 1);
    EXPECT_EQ(StoredTimer(), 3);
}

TEST_F(AdsControllerTest, AnAdThatIsNotReadyLeavesTheCounterAlone)
{
    Prefs().SetInt("xtimer", 2);
    // Has to be set before StartAds, as the first load already happens during start-up.
    ads->fill = false;
    AdsController* c = StartAds(3);
    EXPECT_TRUE(log.Has("[error] Interstitial ad failed to load an ad with error : No fill."));
    log.Clear();
    c->ShowAds();
    EXPECT_EQ(log.Take(), Lines { "[error] Interstitial ad is not ready yet." });
    // Both the stored value and the one in memory are checked: a request without a ready ad must
    // not use up a step, or the pacing would count ads that could not have been shown.
    EXPECT_EQ(StoredTimer(), 2);
    EXPECT_EQ(c->timer, 2);

    // A loaded ad that has expired is not ready either.
    ads->fill = true;
    c->RequestInterstitial();
    // The ad loads normally and is made unready only afterwards, so this takes the path where an
    // ad object exists but can't be shown, unlike the failed load above.
    ads->interstitials.back()->ready = false;
    c->ShowAds();
    EXPECT_EQ(StoredTimer(), 2);
}

// A timerset of 1 makes every ready request show, so the test needs no counting requests first.
TEST_F(AdsControllerTest, ShowingLogsAndClosingLoadsTheNextInterstitial)
{
    AdsController* c = StartAds(1);
    log.Clear();
    c->ShowAds();
    EXPECT_EQ(log.Take(), (Lines { "[info] Showing interstitial ad.", "[info] Showroi" }));
    // Kept in a variable because closing loads another ad, after which back() names the new one
    // and no longer the ad that was shown.
    auto shownAd = ads->interstitials.back();
    const size_t loaded = ads->interstitials.size();
    shownAd->events.onPaid({ 1500, "USD" });
    shownAd->events.onImpression();
    shownAd->events.onClicked();
    shownAd->events.onOpened();
    shownAd->events.onFailedToOpen("busy");
    shownAd->events.onClosed();
    // The order matters here: on closing, the old ad is destroyed and the next one requested
    // before the "closed" line is written. The new ad's "loaded" line comes in between because the
    // fake answers the load at once.
    EXPECT_EQ(log.Take(),
        (Lines { "[info] Interstitial ad paid 1500 USD.", "[info] Interstitial ad recorded an impression.",
            "[info] Interstitial ad was clicked.", "[info] Interstitial ad full screen content opened.",
            "[error] Interstitial ad failed to open full screen content with error : busy",
            "[info] Destroying interstitial ad.", "[info] Loading interstitial ad.",
            "[info] Interstitial ad loaded with response : FakeResponse(inter-unit)",
            "[info] Interstitial ad full screen content closed." }));
    EXPECT_TRUE(shownAd->destroyed);
    EXPECT_EQ(ads->interstitials.size(), loaded + 1);
    Frames(1); // the closed ad is freed now, after its own event has ended
    c->ShowAds();
    EXPECT_EQ(ads->interstitials.back()->shows, 1);
}

// The two flags say whether the SDK allows ads before and after consent is gathered. Either one is
// enough to initialise, even when gathering ends in an error, and both together must still lead to
// a single Initialize call.
TEST_F(AdsControllerTest, ConsentPaths)
{
    struct Case {
        const char* name;
        bool before, after;
        std::optional<std::string> error;
        const char* consentLine;
        int initializeCalls;
    };
    const Case cases[] = {
        { "earlier consent and this run's", true, true, std::nullopt, "[info] Consent status: Obtained", 1 },
        { "only this run's consent", false, true, std::nullopt, "[info] Consent status: Obtained", 1 },
        { "an earlier run's consent, then an error", true, false, "offline",
            "[error] Failed to gather consent with error: offline", 1 },
        { "no consent at all", false, false, std::nullopt, "[info] Consent status: Obtained", 0 },
        { "an error and no consent", false, false, "form failed",
            "[error] Failed to gather consent with error: form failed", 0 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ads = std::make_unique<platform::FakeAdsSdk>();
        ads->canRequestAdsBefore = k.before;
        ads->canRequestAdsAfter = k.after;
        ads->consentError = k.error;
        // Installs the facilities again so that the services use the new fake instead of the one
        // just replaced.
        InstallFacilities();
        // This is static, so a value left by an earlier case would make the cases without consent
        // look as if initialisation had been started.
        AdsController::_isInitialized.reset();
        log.Clear();
        AdsController* c = StartAds(3);
        EXPECT_TRUE(log.Has(k.consentLine));
        EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "Initialize()"), k.initializeCalls);
        EXPECT_EQ(log.Count("[info] Initializing the ads SDK."), k.initializeCalls);
        EXPECT_EQ(AdsController::_isInitialized.has_value(), k.initializeCalls > 0);
        c->gameObject()->Destroy();
        Frames(1);
    }
}

TEST_F(AdsControllerTest, ConsentThatArrivesLaterStartsTheSdkThenAdsLoadOnTheNextFrame)
{
    ads->holdConsent = true;
    AdsController* c = StartAds(3);
    EXPECT_FALSE(ads->initialized);
    // Loads are counted relative to this point, so the checks below measure only what the late
    // consent answer causes.
    const size_t loadsBefore
        = std::count(ads->calls.begin(), ads->calls.end(), "LoadInterstitial(inter-unit)");
    ASSERT_TRUE(ads->FinishConsent());
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(AdsController::_isInitialized, true);
    EXPECT_TRUE(log.Has("[info] Initialization complete."));
    // Initialisation has completed inside the consent callback, yet no load has been requested
    // from there; the component asks for ads in its next frame, which is why the count rises only
    // after Frames(1).
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "LoadInterstitial(inter-unit)"), loadsBefore);
    Frames(1);
    EXPECT_EQ(
        std::count(ads->calls.begin(), ads->calls.end(), "LoadInterstitial(inter-unit)"), loadsBefore + 1);
    EXPECT_TRUE(ads->Called("LoadRewarded(reward-unit)"));
    EXPECT_TRUE(c->HasInterstitial());
}

// The held callback outlives the component that asked for consent. FinishConsent returning true
// shows that an answer was still delivered, and the SDK staying uninitialised shows that the
// answer had no effect.
TEST_F(AdsControllerTest, AConsentAnswerAfterTheComponentIsGoneIsDropped)
{
    ads->holdConsent = true;
    AdsController* c = StartAds(3);
    c->gameObject()->Destroy();
    Frames(1);
    EXPECT_TRUE(ads->FinishConsent());
    EXPECT_FALSE(ads->initialized);
    EXPECT_EQ(AdsController::Instance(), nullptr);
}

// Game time stops only once a video really plays, and it must start again on each way out, closing
// or failing to open; otherwise the game would stay frozen at a time scale of 0. The reward itself
// shows up here as a log line.
TEST_F(AdsControllerTest, RewardedAdsLogTheRewardAndCreditNothing)
{
    AdsController* c = StartAds(3, /*fetch*/ false);
    log.Clear();
    c->RewardShow();
    EXPECT_EQ(log.Take(), Lines { "[error] Rewarded ad is not ready yet." });
    // With no video to end it, game time is not stopped.
    c->watchVideoPlay("continue");
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    c->fetchAds = true;
    c->RequestRewardBasedVideo();
    // Held separately because closing this ad loads another one, and that second ad is what the
    // "again" request plays and back() then returns.
    auto ad = ads->rewardedAds.back();
    log.Clear();
    c->watchVideoPlay("continue");
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    ad->onReward({ 5, "coins" });
    ad->events.onClosed();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(log.Take(),
        (Lines { "[info] Showing rewarded ad.", "[info] Rewarded ad granted a reward: 5 coins",
            "[info] Destroying rewarded ad.", "[info] Loading rewarded ad.",
            "[info] Rewarded ad loaded with response : FakeResponse(reward-unit)",
            "[info] Rewarded ad full screen content closed." }));

    // A video that cannot open gives game time back too.
    c->watchVideoPlay("again");
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    ads->rewardedAds.back()->events.onFailedToOpen("gone");
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(log.Has("[error] Rewarded ad failed to open full screen content with error : gone"));
}

// LoadAd creates the banner view itself when there is none. The log is compared whole at the end,
// which also shows that the ShowBanner call made before any banner existed wrote nothing.
TEST_F(AdsControllerTest, BannerIsCreatedOnLoadShownHiddenAndDestroyed)
{
    AdsController* c = StartAds(3, false);
    log.Clear();
    c->ShowBanner(); // nothing yet
    c->LoadAd();
    ASSERT_EQ(ads->banners.size(), 1u);
    auto banner = ads->banners[0];
    EXPECT_EQ(banner->adUnitId, "banner-unit");
    EXPECT_EQ(banner->position, platform::AdPosition::Top);
    EXPECT_EQ(banner->size.width, 320);
    EXPECT_EQ(banner->size.height, 50);
    c->HideBanner();
    EXPECT_FALSE(banner->visible);
    c->ShowBanner();
    EXPECT_TRUE(banner->visible);
    banner->events.onPaid({ 20, "EUR" });
    c->DestroyBannerAd();
    EXPECT_TRUE(banner->destroyed);
    EXPECT_FALSE(c->HasBanner());
    EXPECT_EQ(log.Take(),
        (Lines { "[info] Creating banner view.", "[info] Banner view created.", "[info] Loading banner ad.",
            "[info] Banner view loaded an ad with response : FakeResponse(banner-unit)",
            "[info] Hiding banner view.", "[info] Showing banner view.", "[info] Banner view paid 20 EUR.",
            "[info] Destroying banner view." }));

    // A failed load still leaves a banner view in place. That makes banners[1] the failed view,
    // which RequestBanner destroys before it creates the third.
    ads->bannerFill = false;
    c->LoadAd();
    EXPECT_TRUE(log.Has("[error] Banner view failed to load an ad with error : No fill."));
    // A second request replaces the banner.
    c->RequestBanner();
    EXPECT_TRUE(ads->banners[1]->destroyed);
    EXPECT_EQ(ads->banners.size(), 3u);
}

// The first round runs with no error set in the fake, the second with one for each form. Only the
// inspector logs a line before it opens; the privacy form logs just its outcome.
TEST_F(AdsControllerTest, InspectorAndPrivacyFormReportTheirOutcome)
{
    AdsController* c = StartAds(3, false);
    log.Clear();
    c->OpenAdInspector();
    c->OpenPrivacyOptions();
    ads->inspectorError = "no network";
    ads->privacyFormError = "not required";
    c->OpenAdInspector();
    c->OpenPrivacyOptions();
    EXPECT_EQ(log.Take(),
        (Lines { "[info] Opening ad Inspector.", "[info] Ad Inspector opened successfully.",
            "[info] Privacy form opened successfully.", "[info] Opening ad Inspector.",
            "[error] Ad Inspector failed to open with error: no network",
            "[error] Failed to show consent privacy form with error: not required" }));
}

TEST_F(AdsControllerTest, WithoutAnSdkEverythingIsOffAndNothingBreaks)
{
    ads.reset();
    InstallFacilities();
    // With an SDK and a ready ad, a stored 1 would show on the next request and be reset to 3.
    // That it is still 1 at the end shows that the request did not count.
    Prefs().SetInt("xtimer", 1);
    AdsController* c = StartAds(3);
    EXPECT_TRUE(log.Has("[info] No ads SDK on this device; ads stay off."));
    c->ShowAds();
    c->RewardShow();
    c->LoadAd();
    c->OpenAdInspector();
    c->OpenPrivacyOptions();
    EXPECT_FALSE(c->HasBanner());
    EXPECT_EQ(StoredTimer(), 1);
    c->OnAppStateChanged(AdsController::AppState::Background);
    EXPECT_TRUE(log.Has("[info] App State is Background"));
}

TEST_F(AdsControllerTest, TheDesktopSdkHasNoFormsAndNoAds)
{
    auto desktop = std::make_unique<platform::LoggingAdsSdk>();
    // Only the desktop SDK and the preferences are handed over, since InstallFacilities would put
    // the fixture's fake SDK back in.
    ServiceFacilities f;
    f.ads = desktop.get();
    f.preferences = platform_.preferences.get();
    ServiceHost::Install(f);
    AdsController* c = StartAds(1);
    EXPECT_TRUE(log.Has("[info] Consent status: NotRequired"));
    EXPECT_TRUE(log.Has(std::string("[error] Interstitial ad failed to load an ad with error : ")
        + platform::LoggingAdsSdk::kNoAdError));
    c->LoadAd();
    EXPECT_TRUE(log.Has(std::string("[error] Banner view failed to load an ad with error : ")
        + platform::LoggingAdsSdk::kNoAdError));
    c->OpenAdInspector();
    EXPECT_TRUE(log.Has(
        "[error] Ad Inspector failed to open with error: The ad inspector is not available on this device."));
    c->ShowAds();
    // With a timerset of 1 a ready ad would have been shown and a counter stored, so the missing
    // key shows that the desktop SDK never had an ad ready.
    EXPECT_FALSE(StoredTimer().has_value());
    // The component must be gone before the local desktop SDK is destroyed at the end of this
    // test.
    c->gameObject()->Destroy();
    Frames(1);
}

// Banner and fullscreen support follow from a unit id that is not empty. Video and custom are
// answered with false throughout, even in the rows that set a video unit.
TEST(AdSettingsTest, ProvidersSupportTheFormatsTheyHaveUnitsFor)
{
    struct Case {
        std::string banner, fullscreen, video;
        bool b, f, v, custom;
    };
    const Case cases[] = {
        { "b", "", "", true, false, false, false },
        { "", "f", "", false, true, false, false },
        { "b", "f", "v", true, true, false, false },
        { "", "", "v", false, false, false, false },
    };
    for (const Case& k : cases) {
        AdProvider p;
        p.BannerUnitId = k.banner;
        p.FullscreenUnitId = k.fullscreen;
        p.VideoUnitId = k.video;
        EXPECT_EQ(p.SupportAdType(AdType::Banner), k.b);
        EXPECT_EQ(p.SupportAdType(AdType::Fullscreen), k.f);
        EXPECT_EQ(p.SupportAdType(AdType::Video), k.v);
        EXPECT_EQ(p.SupportAdType(AdType::Custom), k.custom);
    }

    // Both ids go to MobileAds. EngineAds is present under its own name but gets no banner unit,
    // so it reports no banner support.
    AdSettings s = AdSettings::Startup("ban", "full");
    EXPECT_FALSE(s.AutoRefreshBanner);
    EXPECT_EQ(s.AutoRefreshBannerInterval, 60);
    ASSERT_EQ(s.Providers.size(), 2u);
    EXPECT_EQ(static_cast<int>(s.Providers.begin()->first), 1);
    EXPECT_TRUE(s[AdProviderName::MobileAds].SupportAdType(AdType::Banner));
    EXPECT_TRUE(s[AdProviderName::MobileAds].SupportAdType(AdType::Fullscreen));
    EXPECT_EQ(s[AdProviderName::EngineAds].Name, AdProviderName::EngineAds);
    EXPECT_FALSE(s[AdProviderName::EngineAds].SupportAdType(AdType::Banner));
    EXPECT_TRUE(s.HomeAdUrl.ends_with("/android/index_v2.html"));
}

} // namespace
} // namespace lumorisle::testing
