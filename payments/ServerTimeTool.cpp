// The payment clock.
#include "payments/ServerTimeTool.h"

#include <climits>
#include <cmath>

#include "engine/Time.h"

namespace lumorisle {

void ServerTimeTool::Set(double seconds)
{
    if (!(seconds > 0) || seconds == serverTimeSpanSeconds) return;
    serverTimeSpanSeconds = seconds;
    realtimeSinceStartup = engine::Time::RealtimeSinceStartup();
}

double ServerTimeTool::ServerTimeSpanSeconds()
{
    return serverTimeSpanSeconds + (engine::Time::RealtimeSinceStartup() - realtimeSinceStartup);
}

int ServerTimeTool::ServerTimeSpanSecondsInt32()
{
    double rounded = std::nearbyint(ServerTimeSpanSeconds());
    // Past 2038 the seconds no longer fit; the timestamp then stays at the last second that does.
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

void ServerTimeTool::Reset()
{
    serverTimeSpanSeconds = 0;
    realtimeSinceStartup = 0;
}

} // namespace lumorisle
