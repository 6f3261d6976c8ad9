// A fixed-rate timer on game time that catches up: one true answer for every tick that came due.
#include "state/HighIntervalTime.h"

#include "engine/Time.h"

namespace lumorisle {

HighIntervalTime::HighIntervalTime(float interval)
    : interval(interval)
{
}

bool HighIntervalTime::IsNextTime()
{
    double now = engine::Time::GameTime();
    double late = now - nextTime;
    if (late < 0) return false;
    nextTime = now + interval - late;
    return true;
}

} // namespace lumorisle
