// Life regeneration: the countdown, lives credited after an absence, full lives and a clock set back.
#include "StateTestSupport.h"

#include "state/LifeBonusModel.h"
#include "state/UserModel.h"

using namespace lumorisle;
using namespace std::chrono_literals;

// Sets a number of lives and a stamp, moves the fake clock, and checks what asking for the
// countdown answers and changes. Ask is not a plain read: it may credit lives to UserModel and
// move the stamp in LifeBonusModel. The lives and the stamp live in two models, so a test has to
// set up, drop or save both together.
class LifeBonusModelTest : public statetest::StateTest {
protected:
    TimeSpan Ask() { return LifeBonusModel::Instance().GetLifeonusTimeSpan(); }
    DateTime& Stamp() { return LifeBonusModel::Instance().LifeBonusDataTime; }
};

TEST_F(LifeBonusModelTest, CreditsWholePeriodsWithHalvesToEven)
{
    struct Case {
        const char* name;
        int life;
        TimeSpan ago; // stamp = now - ago
        TimeSpan answer;
        int lifeAfter;
        bool stampMovesToNow;
    };
    const TimeSpan countdownOff = LifeBonusModel::NoCountdownSpan;
    // Past 20 minutes the lives gained are minutes / 20, rounded with halves to even: 30 gives 1.5
    // and so 2, 50 gives 2.5 and also 2, 51 gives 2.55 and so 3. The sum is then held to 0 to 6,
    // so -3 + 1 ends at 0. Lives already above 6 are left alone.
    const Case cases[] = {
        { "full lives", 6, 100min, countdownOff, 6, true },
        { "more than full", 9, 5min, countdownOff, 9, true },
        { "19 minutes", 5, 19min, 1min, 5, false },
        { "exactly 20 minutes is still the countdown", 5, 20min, 0min, 5, false },
        { "just past 20 minutes", 5, 20min + TimeSpan(1), 0min, 6, true },
        { "29 minutes 59 s", 3, 29min + 59s, 0min, 4, true },
        { "exactly 30 minutes gives 2", 0, 30min, 0min, 2, true },
        { "45 minutes", 3, 45min, 0min, 5, true },
        { "exactly 50 minutes gives 2", 0, 50min, 0min, 2, true },
        { "51 minutes", 0, 51min, 0min, 3, true },
        { "109 minutes", 0, 109min, 0min, 5, true },
        { "110 minutes fills up", 0, 110min, 0min, 6, true },
        { "two days", 2, 48h, 0min, 6, true },
        { "negative lives are raised to 0", -3, 25min, 0min, 0, true },
        { "clock set back", 3, -10min, countdownOff, 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh models, so no lives or stamp carry over from the one before.
        StateServices::DropModels();
        DateTime now = DateTime::Now();
        UserModel::Instance().Life = c.life;
        Stamp() = now - c.ago;
        // Stamp() returns a reference that Ask() may write through, so the old value is copied
        // first.
        DateTime before = Stamp();
        EXPECT_EQ(Ask(), c.answer);
        EXPECT_EQ(UserModel::Instance().Life, c.lifeAfter);
        EXPECT_EQ(Stamp(), c.stampMovesToNow ? now : before);
    }
}

TEST_F(LifeBonusModelTest, NoCountdownAnswerIsLongerThanThePeriod)
{
    EXPECT_EQ(LifeBonusModel::NoCountdownSpan, 20min + 12s);
    EXPECT_GT(LifeBonusModel::NoCountdownSpan, TimeSpan(20min));
}

TEST_F(LifeBonusModelTest, TheRemainderIsDroppedAndTheNextPeriodStartsAtTheCall)
{
    UserModel::Instance().Life = 6;
    EXPECT_EQ(Ask(), LifeBonusModel::NoCountdownSpan); // full: the stamp follows the clock
    UserModel::Instance().Life = 4; // an attempt took two lives
    device.Advance(19min);
    EXPECT_EQ(Ask(), 1min);
    device.Advance(6min); // 25 minutes: one life, 5 minutes dropped
    EXPECT_EQ(Ask(), 0min);
    EXPECT_EQ(UserModel::Instance().Life, 5);
    EXPECT_EQ(LifeBonusModel::Instance().LastLifeAdd(), 1);
    EXPECT_EQ(LifeBonusModel::Instance().LastTimePass(), 25min);
    // The stamp was moved to the moment of the last call, so 15 minutes leave 5. Had the 5 spare
    // minutes been kept, nothing would be left to wait.
    device.Advance(15min);
    EXPECT_EQ(Ask(), 5min);
}

TEST_F(LifeBonusModelTest, TimeWithTheAppClosedIsCreditedFromTheSavedStamp)
{
    UserModel::Instance().Life = 1;
    Ask();
    // Both models must reach the store before Restart, or the lives and the stamp would no longer
    // belong together. The 61 minutes give 3.05, so 3 lives on top of 1.
    UserModel::Instance().Save();
    LifeBonusModel::Instance().Save();
    device.Advance(61min);
    Restart();
    EXPECT_EQ(Ask(), 0min);
    EXPECT_EQ(UserModel::Instance().Life, 4);
}
