// The three frame-time interval timers on game time.
#include "state/IntervalTime.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "state/HighIntervalTime.h"
#include "state/IntervalRandomTime.h"

#include <gtest/gtest.h>

using namespace lumorisle;

// Steps the engine's game clock by hand and asks each timer whether a tick is due. That clock is
// shared static state, so the fixture resets it before and after each test. Timers are created
// first, then Run moves time on in whole frames, and only the queries show what happened in
// between.
class IntervalTimeTest : public ::testing::Test {
protected:
    IntervalTimeTest() { engine::Time::Reset(); }
    ~IntervalTimeTest() override { engine::Time::Reset(); }
    void Run(double seconds, float frame = 0.25f)
    {
        // The small slack stops rounding in the summed frames from adding one too many: Run(1.0)
        // makes exactly four frames of 0.25 s.
        for (double t = 0; t + 1e-9 < seconds; t += frame) engine::Time::Advance(frame);
    }
};

TEST_F(IntervalTimeTest, IntervalTimeTicksStrictlyAfterEachInterval)
{
    IntervalTime timer(1.0f);
    Run(1.0);
    EXPECT_FALSE(timer.IsNextTime()) << "at exactly one interval it is not yet past";
    Run(0.25);
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_FALSE(timer.IsNextTime());
    Run(5.0); // late: one tick, the next one an interval from now
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_FALSE(timer.IsNextTime());
    timer.ForceNextTime();
    EXPECT_TRUE(timer.IsNextTime());

    // The first tick comes after 0.5 s and later ones 2 s apart: it fires at 0.75 s, so the next
    // is due at 2.75 s, not yet at 2.5 s but past at 3.0 s.
    IntervalTime delayed(0.5f, 2.0f);
    Run(0.75);
    EXPECT_TRUE(delayed.IsNextTime());
    Run(1.75);
    EXPECT_FALSE(delayed.IsNextTime());
    Run(0.5);
    EXPECT_TRUE(delayed.IsNextTime());
}

TEST_F(IntervalTimeTest, IntervalTimeStandsStillWhileTimeIsStopped)
{
    IntervalTime timer(1.0f);
    // With a scale of 0, the ten seconds of frames add nothing to game time, so the full interval
    // is still ahead afterwards.
    engine::Time::SetTimeScale(0);
    Run(10.0);
    EXPECT_FALSE(timer.IsNextTime());
    engine::Time::SetTimeScale(1);
    Run(1.25);
    EXPECT_TRUE(timer.IsNextTime());
}

TEST_F(IntervalTimeTest, HighIntervalTimeCatchesUpOneTickPerQuery)
{
    HighIntervalTime timer(1.0f);
    Run(3.5, 0.5f);
    // Ticks due at 0, 1, 2 and 3.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(timer.IsNextTime()) << i;
    EXPECT_FALSE(timer.IsNextTime());
    Run(0.5, 0.5f); // time 4.0: the tick at 4 is due, with no drift from the late start
    EXPECT_TRUE(timer.IsNextTime());
    EXPECT_FALSE(timer.IsNextTime());
}

TEST_F(IntervalTimeTest, IntervalRandomTimeDrawsEachIntervalBetweenItsBounds)
{
    engine::Random::Seed(5);
    IntervalRandomTime timer(2.0f, 3.0f);
    EXPECT_EQ(timer.x(), 2.0f);
    EXPECT_EQ(timer.y(), 3.0f);
    Run(0.25);
    EXPECT_TRUE(timer.IsNextTime());
    // IsNextTime only looks, so it stays true; IsAutoNextTime in the loop below also draws the
    // next interval.
    EXPECT_TRUE(timer.IsNextTime()) << "IsNextTime does not start a new interval";
    int ticks = 0;
    double lastTick = -1;
    for (int frame = 0; frame < 4000; ++frame) {
        if (timer.IsAutoNextTime()) {
            double now = engine::Time::GameTime();
            // The first tick has no earlier one to measure from, which the -1 marks.
            if (lastTick >= 0) {
                double gap = now - lastTick;
                EXPECT_GE(gap, 2.0 - 1e-6);
                EXPECT_LE(gap, 3.0 + 0.01 + 1e-6); // plus at most one frame
            }
            lastTick = now;
            ++ticks;
        }
        engine::Time::Advance(0.01f);
    }
    // The first tick falls at the start of the loop. Gaps of at most 3.01 s then leave room for at
    // least 13 more, and gaps of 2 s for at most 20.
    EXPECT_GE(ticks, 14); // 40 s at 2 to 3 s a tick
    EXPECT_LE(ticks, 21);
}
