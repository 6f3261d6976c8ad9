// Life regeneration: one life every 20 minutes while the player has fewer than 6.
#include "state/LifeBonusModel.h"

#include "state/UserModel.h"

#include <algorithm>
#include <cmath>

namespace lumorisle {

void LifeBonusModel::Intial()
{
    LifeBonusDataTime = DateTime::Now();
}

TimeSpan LifeBonusModel::GetLifeonusTimeSpan()
{
    const auto period = std::chrono::duration_cast<TimeSpan>(
        std::chrono::duration<double, std::ratio<60>>(LifeBonusSpaceMinutes));
    UserModel& user = UserModel::Instance();
    DateTime now = DateTime::Now();

    // While lives are full the stamp follows the clock, so the first period starts at the last
    // call made while full.
    if (user.Life >= LifeFullCount) {
        LifeBonusDataTime = now;
        return NoCountdownSpan;
    }
    if (now < LifeBonusDataTime) {
        LifeBonusDataTime = now;
        return NoCountdownSpan;
    }
    if (now <= LifeBonusDataTime + period) return period - (now - LifeBonusDataTime);

    timePass = now - LifeBonusDataTime;
    LifeBonusDataTime = now;
    // Whole periods, halves to the even neighbour (30 minutes give 2 lives, 50 give 2); the rest
    // of the elapsed time is dropped.
    double minutes = std::chrono::duration<double, std::ratio<60>>(timePass).count();
    double periods = std::nearbyint(minutes / LifeBonusSpaceMinutes);
    LifeAdd = static_cast<int>(std::clamp(periods, 0.0, static_cast<double>(LifeFullCount)));
    user.Life = std::clamp(user.Life + LifeAdd, 0, LifeFullCount);
    return TimeSpan(0);
}

} // namespace lumorisle
