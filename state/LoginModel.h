// The daily login bonus: the day last counted and the length of the streak.
#pragma once

#include "state/DateTime.h"
#include "state/StoredModel.h"

#include <array>

namespace lumorisle {

class LoginModel : public StoredModel<LoginModel> {
public:
    static constexpr const char* TypeName = "LoginModel";
    static constexpr const char* StoreKey = "__LoginModel";
    static constexpr int BonusDays = 5;

    // Coins and lives of bonus day 1 to 5.
    static constexpr std::array<int, BonusDays> login_money { 50, 100, 150, 200, 300 };
    static constexpr std::array<int, BonusDays> login_energy { 0, 0, 1, 2, 3 };

    // Midnight starting the day on which the bonus was last counted.
    DateTime LoginedDataTime;
    // Bonus day (1 to 5) the streak has reached; 0 before the first bonus.
    int SerialDays = 0;

    LoginModel() { Intial(); }
    // Yesterday's local midnight and no streak, so the first visit gives day 1.
    void Intial();

    // 0 when no bonus is due now (already counted today, or the clock is before the last counted
    // day's end); otherwise counts today and returns its bonus day: the day after the last counted
    // one continues the streak (up to day 5, which then repeats), a later day starts again at 1.
    // Called by the home screen when it is shown.
    int GetLoginBonusDay();

    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("LoginedDataTime", self.LoginedDataTime);
        visit("SerialDays", self.SerialDays);
    }
};

} // namespace lumorisle
