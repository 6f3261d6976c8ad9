// Tests of the analytics manager: one start per run, the project handed to the service, events and their
// answers.
#include "services/AnalyticsManager.h"
#include "ServicesFixture.h"
#include "platform/linux/LoggingAnalyticsService.h"

namespace lumorisle::testing {
namespace {

using platform::AnalyticsResult;

// Adds nothing to ServicesTest, which provides the analytics fake and the log; the type gives
// these tests their own suite name.
class AnalyticsManagerTest : public ServicesTest { };

// The second Initialize differs in both settings, so either one leaking into the running manager
// would be noticed. The service is configured once, and only uninstalling the services ends the
// manager's life.
TEST_F(AnalyticsManagerTest, StartsOncePerRunWithTheFirstSettings)
{
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
    EXPECT_EQ(AnalyticsManager::CustomEvent("early", {}), AnalyticsResult::NotInitialized);

    AnalyticsManager::Initialize({ true, "project-a" });
    AnalyticsManager* first = AnalyticsManager::Instance();
    ASSERT_NE(first, nullptr);
    first->StartSession();
    AnalyticsManager::Initialize({ false, "project-b" });
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    EXPECT_EQ(first->Settings().UPID, "project-a");
    EXPECT_TRUE(first->Settings().PerformanceReportingEnabled);
    ASSERT_EQ(analytics->configurations.size(), 1u);
    EXPECT_EQ(analytics->configurations[0], std::make_pair(std::string("project-a"), true));
    EXPECT_EQ(log.Take(), Lines { "[debug] #### AnalyticsManager initialized." });
    // Starting a session sends nothing by itself.
    EXPECT_TRUE(analytics->events.empty());

    // A restarted app starts afresh.
    ServiceHost::Uninstall();
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
}

// Each event is sent through the manager, and the service's answer has to come back unchanged, be
// it Ok or a refusal.
TEST_F(AnalyticsManagerTest, EventsGetTheServicesAnswer)
{
    AnalyticsManager::Initialize({ true, "project-a" });
    // The keys p0 to p10 make eleven entries, which the service answers with TooManyItems.
    platform::AnalyticsEventData tooMany;
    for (int i = 0; i < 11; ++i) tooMany["p" + std::to_string(i)] = std::int64_t { i };
    struct Case {
        std::string name;
        platform::AnalyticsEventData data;
        AnalyticsResult expected;
    };
    const Case cases[] = {
        { "level_won", { { "level", std::int64_t { 12 } }, { "stars", 2.5 }, { "boosted", true } },
            AnalyticsResult::Ok },
        { "empty_value", { { "note", std::monostate {} } }, AnalyticsResult::Ok },
        { "", {}, AnalyticsResult::InvalidData },
        { std::string(101, 'e'), {}, AnalyticsResult::SizeLimitReached },
        { "long_text", { { "t", std::string(1001, 'x') } }, AnalyticsResult::SizeLimitReached },
        { "nameless", { { "", true } }, AnalyticsResult::InvalidData },
        { "crowded", tooMany, AnalyticsResult::TooManyItems },
    };
    for (const Case& k : cases) {
        // Shortened because one of the names is 101 characters long.
        SCOPED_TRACE(k.name.substr(0, 20));
        EXPECT_EQ(AnalyticsManager::CustomEvent(k.name, k.data), k.expected);
        ASSERT_FALSE(analytics->events.empty());
        // The fake records refused events too, so the last entry is always the one just sent, and
        // its name and data must have arrived whole.
        EXPECT_EQ(analytics->events.back().name, k.name);
        EXPECT_EQ(analytics->events.back().data, k.data);
    }
    log.Clear();
    // Replaces the fake's own judgement, which would accept this event, to show that a refusal is
    // logged with the event's name and the reason.
    analytics->forcedResult = AnalyticsResult::TooManyRequests;
    EXPECT_EQ(AnalyticsManager::CustomEvent("throttled", {}), AnalyticsResult::TooManyRequests);
    EXPECT_EQ(log.Take(), Lines { "[warning] #### Analytics event throttled not sent: TooManyRequests" });
}

// Three stages: no service at all, a service without a project, and the same service once it has a
// project. The first two give different answers, UnsupportedPlatform and NotInitialized.
TEST_F(AnalyticsManagerTest, WithoutAServiceOrAProjectNothingIsCounted)
{
    analytics.reset();
    InstallFacilities();
    AnalyticsManager::Initialize({ true, "project-a" });
    EXPECT_EQ(AnalyticsManager::CustomEvent("level_won", {}), AnalyticsResult::UnsupportedPlatform);

    // Without this the manager from the first stage would live on and ignore the second
    // Initialize.
    ServiceHost::Uninstall();
    platform::LoggingAnalyticsService desktop;
    ServiceFacilities f;
    f.analytics = &desktop;
    ServiceHost::Install(f);
    log.Clear();
    AnalyticsManager::Initialize({ true, "" });
    EXPECT_EQ(log.Take(),
        (Lines { "[debug] Analytics: project <none> (performance reports on)",
            "[warning] #### No analytics project id is configured; events are not counted.",
            "[debug] #### AnalyticsManager initialized." }));
    EXPECT_EQ(AnalyticsManager::CustomEvent("level_won", {}), AnalyticsResult::NotInitialized);

    // The service is configured directly, because another Initialize would have no effect while
    // the manager exists.
    desktop.Configure("project-a", false);
    log.Clear();
    EXPECT_EQ(AnalyticsManager::CustomEvent(
                  "level_won", { { "level", std::int64_t { 3 } }, { "who", std::string("me") } }),
        AnalyticsResult::Ok);
    // The desktop service writes the whole event on one line, with texts in quotes and numbers
    // bare.
    EXPECT_EQ(log.Take(), Lines { "[debug] Analytics: event level_won {level=3, who=\"me\"}: Ok" });
}

} // namespace
} // namespace lumorisle::testing
