// Starting the analytics manager and passing custom events to the platform's analytics service.
#include "services/AnalyticsManager.h"

#include "services/Debugger.h"
#include "services/ServiceHost.h"

namespace lumorisle {

// Sets up analytics once and forwards custom events. Both functions ask ServiceHost for the
// platform service on each call, while the static instance acts as the gate that holds events back
// until Initialize has run.
void AnalyticsManager::Initialize(const AnalyticsSettings& settings)
{
    if (instance_) return;
    // The constructor is private, so std::make_unique could not reach it.
    instance_.reset(new AnalyticsManager(settings));
    if (platform::AnalyticsService* service = ServiceHost::Analytics())
        service->Configure(settings.UPID, settings.PerformanceReportingEnabled);
    // An empty id only adds this warning: the manager exists by now, and CustomEvent still hands
    // events to the service.
    if (settings.UPID.empty())
        Debugger::Warn("No analytics project id is configured; events are not counted.");
    Debugger::Debug("AnalyticsManager initialized.");
}

platform::AnalyticsResult AnalyticsManager::CustomEvent(
    const std::string& eventName, const platform::AnalyticsEventData& eventData)
{
    platform::AnalyticsService* service = ServiceHost::Analytics();
    // Tested before the instance, so a device with no service gets UnsupportedPlatform even before
    // Initialize.
    if (!service) return platform::AnalyticsResult::UnsupportedPlatform;
    if (!instance_) return platform::AnalyticsResult::NotInitialized;
    platform::AnalyticsResult result = service->CustomEvent(eventName, eventData);
    if (result != platform::AnalyticsResult::Ok)
        Debugger::Warn("Analytics event {0} not sent: {1}", eventName, platform::AnalyticsResultName(result));
    return result;
}

} // namespace lumorisle
