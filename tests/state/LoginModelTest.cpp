// The daily login bonus: streaks, missed days, a second visit on one day and a clock set back.
#include "StateTestSupport.h"

#include "state/LoginModel.h"

using namespace lumorisle;

// Sets the last counted day, the streak and the device clock, then asks for the day's bonus.
// GetLoginBonusDay both answers and counts: a visit on a later day moves the stored day and the
// streak, so asking again that day gives 0. The change is in memory until Save, which is what the
// last test relies on.
class LoginModelTest : public statetest::StateTest { };

TEST_F(LoginModelTest, BonusDayFromTheLastCountedDay)
{
    struct Case {
        const char* name;
        const char* lastCounted; // LoginedDataTime
        int serialDays;
        const char* now;
        int result;
        int serialAfter;
        const char* lastCountedAfter;
    };
    // Whole calendar days are compared, not hours. One day on, the streak grows by one and is held
    // to 1 to 5, so -4 becomes 1 and 99 becomes 5. A longer gap starts again at 1. The same day or
    // an earlier one gives 0 and changes neither the streak nor the stored day.
    const Case cases[] = {
        { "first visit ever", nullptr, 0, "2024-05-10T12:34:56", 1, 1, "2024-05-10T00:00:00" },
        { "day after, streak goes on", "2024-05-09T00:00:00", 2, "2024-05-10T08:00:00", 3, 3,
            "2024-05-10T00:00:00" },
        { "day after day 5 stays 5", "2024-05-09T00:00:00", 5, "2024-05-10T23:59:59", 5, 5,
            "2024-05-10T00:00:00" },
        { "first moment of the next day", "2024-05-09T00:00:00", 1, "2024-05-10T00:00:00", 2, 2,
            "2024-05-10T00:00:00" },
        { "a missed day starts over", "2024-05-08T00:00:00", 4, "2024-05-10T00:00:00", 1, 1,
            "2024-05-10T00:00:00" },
        { "long absence starts over", "2023-01-01T00:00:00", 5, "2024-05-10T09:00:00", 1, 1,
            "2024-05-10T00:00:00" },
        { "already counted today", "2024-05-10T00:00:00", 3, "2024-05-10T23:59:59.9999999", 0, 3,
            "2024-05-10T00:00:00" },
        { "clock set back before the last day", "2024-05-10T00:00:00", 3, "2024-05-01T10:00:00", 0, 3,
            "2024-05-10T00:00:00" },
        { "damaged negative streak", "2024-05-09T00:00:00", -4, "2024-05-10T10:00:00", 1, 1,
            "2024-05-10T00:00:00" },
        { "damaged huge streak", "2024-05-09T00:00:00", 99, "2024-05-10T10:00:00", 5, 5,
            "2024-05-10T00:00:00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateServices::DropModels();
        device.SetLocal(c.now);
        // Fetched again for each case, after DropModels, so that it refers to the fresh model and
        // not to the dropped one.
        LoginModel& login = LoginModel::Instance();
        // The first case gives no day, so the fresh model's own default date stands.
        if (c.lastCounted) login.LoginedDataTime = *DateTime::Parse(c.lastCounted);
        login.SerialDays = c.serialDays;
        EXPECT_EQ(login.GetLoginBonusDay(), c.result);
        EXPECT_EQ(login.SerialDays, c.serialAfter);
        // The stored day is always midnight, whatever the time of the visit; this is why 00:00:00
        // on the next day already counts.
        EXPECT_EQ(login.LoginedDataTime.ToString(), c.lastCountedAfter);
    }
}

TEST_F(LoginModelTest, AWeekOfVisits)
{
    // Days 1 to 5, day 5 again, a second visit on the same day, then a missed day.
    const std::pair<const char*, int> visits[] = {
        { "2024-05-10T09:00:00", 1 },
        { "2024-05-11T22:00:00", 2 },
        { "2024-05-12T00:30:00", 3 },
        { "2024-05-13T12:00:00", 4 },
        { "2024-05-14T12:00:00", 5 },
        { "2024-05-15T12:00:00", 5 },
        { "2024-05-15T18:00:00", 0 },
        { "2024-05-17T08:00:00", 1 },
        { "2024-05-18T08:00:00", 2 },
    };
    // The model is kept between visits, so each answer builds on the visits before it and the
    // order of the table matters. No visit falls on 16 May, so the 17th starts again at 1.
    for (const auto& [now, day] : visits) {
        device.SetLocal(now);
        EXPECT_EQ(LoginModel::Instance().GetLoginBonusDay(), day) << now;
    }
}

TEST_F(LoginModelTest, ABonusCountedButNotSavedIsOfferedAgain)
{
    EXPECT_EQ(LoginModel::Instance().GetLoginBonusDay(), 1);
    // The crash loses the unsaved count, so the same day gives its bonus a second time; after Save
    // and Restart it gives 0.
    Crash();
    EXPECT_EQ(LoginModel::Instance().GetLoginBonusDay(), 1);
    LoginModel::Instance().Save();
    Restart();
    EXPECT_EQ(LoginModel::Instance().GetLoginBonusDay(), 0);
    EXPECT_EQ(LoginModel::login_money[4], 300);
    EXPECT_EQ(LoginModel::login_energy[4], 3);
}
