// What the analytics manager is started with: the project to count under and whether performance reports go
// too.
#pragma once

#include <string>

namespace lumorisle {

struct AnalyticsSettings {
    bool PerformanceReportingEnabled = false;
    std::string UPID; // the analytics project id (configuration "analyticsProjectId")
};

} // namespace lumorisle
