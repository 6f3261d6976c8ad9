// The services in a whole app run: the start-up steps, the ads component on the boot object, a restarted app.
#include "ServicesFixture.h"
#include "app/AppConfig.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "platform/headless/FakeAdsSdk.h"
#include "platform/headless/FakeAnalyticsService.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/Initializer.h"
#include "services/ServiceHost.h"

namespace lumorisle::testing {
namespace {

// Runs the whole app on a headless platform and checks that its start-up brings up analytics and
// the ads component from the configuration, and does so again after a restart. The platform, with
// its fakes and preferences, belongs to the fixture and outlives the app, so a test can drop app_,
// start another and compare what the two left behind. TearDown destroys the app first and then
// puts back the static configuration path and test device list, which would otherwise carry over
// into later tests.
class ServicesStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfig::SetUserFile(std::string()); // the shipped configuration only
        platform_ = MakeHeadlessPlatform();
        platform_.ads = std::make_unique<platform::FakeAdsSdk>();
        platform_.analytics = std::make_unique<platform::FakeAnalyticsService>();
    }
    void TearDown() override
    {
        app_.reset();
        AppConfig::SetUserFile(std::nullopt);
        AdsController::TestDeviceIds = { "SIMULATOR" };
    }
    void StartApp()
    {
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        for (int i = 0; i < 3; ++i) app_->Frame(1.f / 60.f);
    }
    // The cast is unchecked and holds because SetUp puts this very type into platform_; the same
    // goes for Analytics.
    platform::FakeAdsSdk& Ads() { return static_cast<platform::FakeAdsSdk&>(*platform_.ads); }
    platform::FakeAnalyticsService& Analytics()
    {
        return static_cast<platform::FakeAnalyticsService&>(*platform_.analytics);
    }

    platform::Platform platform_;
    // Declared after platform_, so it is destroyed before the platform it runs on.
    std::unique_ptr<GameApp> app_;
    LogCapture log;
};

TEST_F(ServicesStartupTest, TheAppStartsAnalyticsAndTheAdsComponentFromItsConfiguration)
{
    StartApp();
    const std::string projectId = AppConfig::Get().String("analyticsProjectId");
    // With an empty id, the comparisons below could pass without showing that the configuration
    // was read.
    ASSERT_FALSE(projectId.empty());
    ASSERT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_EQ(AnalyticsManager::Instance()->Settings().UPID, projectId);
    EXPECT_TRUE(AnalyticsManager::Instance()->Settings().PerformanceReportingEnabled);
    ASSERT_EQ(Analytics().configurations.size(), 1u);
    EXPECT_EQ(Analytics().configurations[0].first, projectId);

    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject(), app_->Main()->gameObject());
    EXPECT_FALSE(ads->fetchAds);
    EXPECT_EQ(ads->timerset, 3);
    EXPECT_EQ(ads->inter_adid_android, "brimvale-lumora-android/interstitial");
    // The configured device comes after the built-in entry, and the SDK must be given the list in
    // the same order.
    EXPECT_EQ(
        AdsController::TestDeviceIds, (std::vector<std::string> { "SIMULATOR", "lumora-test-phone-1" }));
    EXPECT_TRUE(Ads().Called("SetRequestConfiguration(SIMULATOR,lumora-test-phone-1)"));
    EXPECT_NE(Initializer::Instance(), nullptr);
    // The shipped game fetches no ads, so the result screen's interstitial stays unseen.
    AdsController::ShowInterstitial();
    EXPECT_FALSE(platform_.preferences->HasKey(AdsController::kTimerKey));
}

TEST_F(ServicesStartupTest, ARestartedAppStartsTheServicesAfreshOverTheSameStore)
{
    StartApp();
    ASSERT_NE(AnalyticsManager::Instance(), nullptr);
    // Taken after the first start, when the steps are already in the list, so a second start that
    // added them again would raise the count.
    const size_t steps = MainController::StartupSteps.size();
    // Written to the store behind the first app's back; the second app's timer can start at 2 only
    // by reading it from there.
    platform_.preferences->SetInt(AdsController::kTimerKey, 2);
    app_.reset();
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
    EXPECT_EQ(AdsController::Instance(), nullptr);
    EXPECT_EQ(ServiceHost::Ads(), nullptr);

    StartApp();
    ASSERT_NE(AnalyticsManager::Instance(), nullptr);
    // The fake lives on across the restart and keeps its record, so two starts leave two entries.
    EXPECT_EQ(Analytics().configurations.size(), 2u);
    ASSERT_NE(AdsController::Instance(), nullptr);
    EXPECT_EQ(AdsController::Instance()->timer, 2);
    // The start-up steps were added once, not once per start.
    EXPECT_EQ(MainController::StartupSteps.size(), steps);
}

} // namespace
} // namespace lumorisle::testing
