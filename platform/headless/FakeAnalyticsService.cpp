// The recording analytics service of the headless backend.
#include "platform/headless/FakeAnalyticsService.h"

namespace platform {

// Keeps each configuration and event in public lists, so a test can read back what was sent and
// how it was answered. The latest Configure decides: an empty project id there gives
// NotInitialized, even when forcedResult is set.
void FakeAnalyticsService::Configure(const std::string& projectId, bool performanceReporting)
{
    configurations.emplace_back(projectId, performanceReporting);
}

AnalyticsResult FakeAnalyticsService::CustomEvent(
    const std::string& eventName, const AnalyticsEventData& data)
{
    AnalyticsResult result;
    if (configurations.empty() || configurations.back().first.empty())
        result = AnalyticsResult::NotInitialized;
    else if (forcedResult)
        result = *forcedResult;
    else
        result = CheckAnalyticsEvent(eventName, data);
    events.push_back({ eventName, data, result });
    return result;
}

} // namespace platform
