// The platform's analytics service: one project, sessions it tracks itself, and custom events.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

// What the service answers to an event. The numbers are stable (they reach the log).
enum class AnalyticsResult {
    Ok = 0,
    NotInitialized = 1, // no project configured yet
    AnalyticsDisabled = 2, // the player or the build turned analytics off
    TooManyItems = 3, // more parameters than one event may carry
    SizeLimitReached = 4, // a name or value is too long
    TooManyRequests = 5, // the service is throttling this app
    InvalidData = 6, // an empty or malformed event name
    UnsupportedPlatform = 7, // no analytics service on this device
};

// "Ok", "NotInitialized", ...
inline const char* AnalyticsResultName(AnalyticsResult result)
{
    switch (result) {
    case AnalyticsResult::Ok:
        return "Ok";
    case AnalyticsResult::NotInitialized:
        return "NotInitialized";
    case AnalyticsResult::AnalyticsDisabled:
        return "AnalyticsDisabled";
    case AnalyticsResult::TooManyItems:
        return "TooManyItems";
    case AnalyticsResult::SizeLimitReached:
        return "SizeLimitReached";
    case AnalyticsResult::TooManyRequests:
        return "TooManyRequests";
    case AnalyticsResult::InvalidData:
        return "InvalidData";
    case AnalyticsResult::UnsupportedPlatform:
        return "UnsupportedPlatform";
    }
    return "Unknown";
}

// One parameter value of an event: nothing, a flag, a whole number, a number or a text.
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using AnalyticsEventData = std::map<std::string, AnalyticsValue>;

// Limits every implementation applies, so the game sees the same answers everywhere.
constexpr std::size_t kMaxAnalyticsEventParameters = 10;
constexpr std::size_t kMaxAnalyticsNameLength = 100; // event and parameter names, bytes
constexpr std::size_t kMaxAnalyticsTextLength = 1000; // text values, bytes

// The answer the limits above give for an event, or Ok when it may be sent.
inline AnalyticsResult CheckAnalyticsEvent(const std::string& eventName, const AnalyticsEventData& data)
{
    if (eventName.empty()) return AnalyticsResult::InvalidData;
    if (eventName.size() > kMaxAnalyticsNameLength) return AnalyticsResult::SizeLimitReached;
    if (data.size() > kMaxAnalyticsEventParameters) return AnalyticsResult::TooManyItems;
    for (const auto& [name, value] : data) {
        if (name.empty()) return AnalyticsResult::InvalidData;
        if (name.size() > kMaxAnalyticsNameLength) return AnalyticsResult::SizeLimitReached;
        if (auto* text = std::get_if<std::string>(&value); text && text->size() > kMaxAnalyticsTextLength)
            return AnalyticsResult::SizeLimitReached;
    }
    return AnalyticsResult::Ok;
}

// Called by the game's AnalyticsManager only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Names the project events are counted under, and whether frame-rate and crash reports go with them.
    // Called once at start-up; events before it answer NotInitialized.
    virtual void Configure(const std::string& projectId, bool performanceReporting) = 0;
    virtual AnalyticsResult CustomEvent(const std::string& eventName, const AnalyticsEventData& data) = 0;
};

} // namespace platform
