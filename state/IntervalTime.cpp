// A fixed-interval timer on game time: true once each time the interval has passed.
#include "state/IntervalTime.h"

#include "engine/Time.h"

namespace lumorisle {

IntervalTime::IntervalTime(float interval)
    : IntervalTime(interval, interval)
{
}

IntervalTime::IntervalTime(float start_interval, float interval)
    : interval(interval)
    , nextTime(engine::Time::GameTime() + start_interval)
{
}

bool IntervalTime::IsNextTime()
{
    double now = engine::Time::GameTime();
    if (now <= nextTime) return false;
    nextTime = now + interval;
    return true;
}

} // namespace lumorisle
