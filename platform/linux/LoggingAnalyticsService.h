// The analytics service of a desktop: events are checked like everywhere and written to the log, not sent.
#pragma once

#include <string>

#include "platform/AnalyticsService.h"

namespace platform {

class LoggingAnalyticsService : public AnalyticsService {
public:
    void Configure(const std::string& projectId, bool performanceReporting) override;
    // NotInitialized before Configure (or with an empty project id); else the answer of the event limits.
    AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& data) override;

private:
    std::string projectId_;
};

} // namespace platform
