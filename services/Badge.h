// The app icon's number badge: a service started with a repeat interval or a time of day, and the number
// shown.
#pragma once

#include <string>

namespace lumorisle {

// On an Android app (ServiceHost::Android()) each call goes to AndroidBadge; elsewhere they do nothing.
class Badge {
public:
    static void StartService(int interval);
    // Throws std::out_of_range naming the offending argument ("hour", "minute" or "second") when the
    // time is not a time of day; else starts the service with the time written "HH:MM:SS".
    static void StartService(int hour, int minute, int second);
    static void ShowNumber(int number);
    static void RemoveNumber();

    // "HH:MM:SS" with two digits each, after the same checks.
    static std::string FormatTime(int hour, int minute, int second);
};

} // namespace lumorisle
