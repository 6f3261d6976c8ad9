// The daily login bonus: the day last counted and the length of the streak.
#include "state/LoginModel.h"

#include <algorithm>

namespace lumorisle {

namespace {

// The local midnight starting the day of at, as a reading without an offset (the stored form
// of a day start).
DateTime MidnightOf(const DateTime& at)
{
    return DateTime::FromTicks(at.Date().Ticks(), DateTime::Kind::Unspecified);
}

} // namespace

void LoginModel::Intial()
{
    LoginedDataTime = MidnightOf(DateTime::Now() - DateTime::OneDay);
    SerialDays = 0;
}

int LoginModel::GetLoginBonusDay()
{
    DateTime now = DateTime::Now();
    // A clock set back before the last counted day also waits here: no day is taken away.
    if (now < LoginedDataTime + DateTime::OneDay) return 0;
    if (now < LoginedDataTime + 2 * DateTime::OneDay) {
        // A stored streak outside 0..5 (a damaged or edited save) still yields a day of the table.
        SerialDays = std::clamp(SerialDays, 0, BonusDays - 1) + 1;
    } else {
        SerialDays = 1;
    }
    LoginedDataTime = MidnightOf(now);
    return SerialDays;
}

} // namespace lumorisle
