// The badge facade: argument checks, then the Android plugin when there is one.
#include "services/Badge.h"

#include <stdexcept>

#include <fmt/format.h>

#include "services/AndroidBadge.h"
#include "services/ServiceHost.h"

namespace lumorisle {

namespace {
// Checks times of day and forwards badge calls to AndroidBadge when an Android bridge exists. The
// limit is exclusive: with 24, hour 23 passes and 24 throws.
void Check(int value, int limit, const char* name)
{
    if (value < 0 || value >= limit)
        throw std::out_of_range(
            fmt::format("Specified argument was out of the range of valid values. (Parameter '{}')"
                        " Actual value was {}.",
                name, value));
}
} // namespace

std::string Badge::FormatTime(int hour, int minute, int second)
{
    // The first bad argument in this order is the one named: 24, 60, 0 reports "hour".
    Check(hour, 24, "hour");
    Check(minute, 60, "minute");
    Check(second, 60, "second");
    // Zero-padded to two digits: 7, 5, 0 gives "07:05:00".
    return fmt::format("{:02}:{:02}:{:02}", hour, minute, second);
}

void Badge::StartService(int interval)
{
    if (ServiceHost::Android()) AndroidBadge::StartService(interval);
}

void Badge::StartService(int hour, int minute, int second)
{
    // Formatted before the platform test, so a bad time throws even where there is no badge to
    // start.
    std::string time = FormatTime(hour, minute, second);
    if (ServiceHost::Android()) AndroidBadge::StartService(time);
}

void Badge::ShowNumber(int number)
{
    if (ServiceHost::Android()) AndroidBadge::ShowNumber(number);
}

void Badge::RemoveNumber()
{
    if (ServiceHost::Android()) AndroidBadge::RemoveNumber();
}

} // namespace lumorisle
