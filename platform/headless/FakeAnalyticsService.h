// An analytics service for tests and the scenario runner: keeps what it was told and answers as configured.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

namespace platform {

class FakeAnalyticsService : public AnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsEventData data;
        AnalyticsResult result;
    };

    // Every Configure call, in order.
    std::vector<std::pair<std::string, bool>> configurations;
    // Every event asked for, with the answer given.
    std::vector<Event> events;
    // When set, every event gets this answer instead of the usual checks.
    std::optional<AnalyticsResult> forcedResult;

    void Configure(const std::string& projectId, bool performanceReporting) override;
    // NotInitialized before a Configure with a project id; else forcedResult or the event limits' answer.
    AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& data) override;
};

} // namespace platform
