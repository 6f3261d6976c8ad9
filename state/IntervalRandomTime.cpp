// A timer on game time whose every interval is drawn between a shortest and a longest length.
#include "state/IntervalRandomTime.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace lumorisle {

IntervalRandomTime::IntervalRandomTime(float x, float y)
    : x_(x)
    , y_(y)
{
}

bool IntervalRandomTime::IsNextTime() const
{
    return nextTime < engine::Time::GameTime();
}

bool IntervalRandomTime::IsAutoNextTime()
{
    if (!IsNextTime()) return false;
    RandomNextTime();
    return true;
}

void IntervalRandomTime::RandomNextTime()
{
    nextTime = engine::Time::GameTime() + engine::Random::Range(x_, y_);
}

} // namespace lumorisle
