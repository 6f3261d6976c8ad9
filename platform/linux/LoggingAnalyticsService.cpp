// The desktop analytics service: checks events and logs them.
#include "platform/linux/LoggingAnalyticsService.h"

#include <spdlog/spdlog.h>

namespace platform {

namespace {
// Turns an event and its parameters into one line of the log, after CheckAnalyticsEvent has judged
// them. Configure must come first with a project id that is not empty, since CustomEvent answers
// by projectId_.
std::string Describe(const AnalyticsValue& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        // The quotes keep the text "3" apart from the number 3 in the log.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor {}, value);
}
} // namespace

void LoggingAnalyticsService::Configure(const std::string& projectId, bool performanceReporting)
{
    projectId_ = projectId;
    spdlog::debug("Analytics: project {} (performance reports {})", projectId.empty() ? "<none>" : projectId,
        performanceReporting ? "on" : "off");
}

AnalyticsResult LoggingAnalyticsService::CustomEvent(
    const std::string& eventName, const AnalyticsEventData& data)
{
    // Comes before the check, so even an event that breaks the limits gets NotInitialized here,
    // and nothing is logged.
    if (projectId_.empty()) return AnalyticsResult::NotInitialized;
    AnalyticsResult result = CheckAnalyticsEvent(eventName, data);
    std::string params;
    for (const auto& [name, value] : data) {
        if (!params.empty()) params += ", ";
        params += name + "=" + Describe(value);
    }
    // Doubled braces print as one, so a parameter level of 3 shows as {level=3}. Refused events
    // are logged too, with their result.
    spdlog::debug("Analytics: event {} {{{}}}: {}", eventName, params, AnalyticsResultName(result));
    return result;
}

} // namespace platform
