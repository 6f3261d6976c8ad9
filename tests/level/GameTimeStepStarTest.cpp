// The limit widget: what is left, stars at their boundaries, the clock's rounding, credits and the hurry warning.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/GameTimeStepStar.h"

namespace lumorisle::test {
namespace {

GameTimeStepStar Widget(bool time, int limit)
{
    GameTimeStepStar w;
    w.AorB = time;
    w.MainLimit = limit;
    w.Intial();
    return w;
}

TEST(GameTimeStepStar, StarBoundaries)
{
    struct Case {
        int left, limit, stars;
    };
    for (Case c : {Case{11, 20, 3}, {10, 20, 2}, {7, 20, 2}, {6, 20, 1}, {1, 20, 1}, {0, 20, 0}, {31, 60, 3},
                   {30, 60, 2}, {19, 60, 2}, {18, 60, 1}, {3, 10, 1}, {4, 10, 2}, {-2, 10, 0}})
        EXPECT_EQ(GameTimeStepStar::Stars(c.left, c.limit), c.stars) << c.left << " of " << c.limit;
}

// The widget's rating follows Stars for every count left near each boundary, also after the limit changes
// under it (and past 2^24, where single precision rounds the limit).
TEST(GameTimeStepStar, RatingFollowsTheStarBoundariesOfEachLimit)
{
    for (bool time : { false, true }) {
        GameTimeStepStar w = Widget(time, 20);
        for (int limit : { 20, 1, 2, 3, 7, 10, 33, 60, 97, 100, 121, 1000, 16777217, 33554435 }) {
            w.MainLimit = limit;
            for (int near : { 0, limit * 3 / 10, limit / 2, limit })
                for (int left = std::max(near - 3, 0); left <= std::min(near + 3, limit); ++left) {
                    (time ? w.MainCountTime : w.MainCountStep) = limit - left;
                    w.TimeStepStarRefresh();
                    ASSERT_EQ(w.StarCount, GameTimeStepStar::Stars(left, limit)) << left << " of " << limit;
                }
        }
    }
}

TEST(GameTimeStepStar, MoveLevelCountsMovesAndNeverPassesTheLimit)
{
    GameTimeStepStar w = Widget(false, 20);
    EXPECT_EQ(w.Tex_MoveTime, "Moves");
    EXPECT_TRUE(w.Tex_MoveLeftShown);
    EXPECT_EQ(w.Tex_MoveLeft, "20");
    EXPECT_EQ(w.StarCount, 3);
    w.MainCountStep = 14;
    w.TimeStepStarRefresh();
    EXPECT_EQ(w.MoveLeft, 6);
    EXPECT_EQ(w.StarCount, 1);
    w.MainCountStep = 25;
    w.TimeStepStarRefresh();
    EXPECT_EQ(w.MoveLeft, 0);
    EXPECT_EQ(w.MainCountStep, 20);
    EXPECT_EQ(w.StarCount, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.StarShown(i));
}

TEST(GameTimeStepStar, TimeLevelRoundsHalvesToEven)
{
    GameTimeStepStar w = Widget(true, 60);
    EXPECT_EQ(w.Tex_MoveTime, "01:00");
    EXPECT_FALSE(w.Tex_MoveLeftShown);
    w.IsPlaying = true;
    struct Step {
        int ms;
        int counted;
    };
    // 0.5 s counts 0, 1.5 s counts 2, 2.5 s counts 2, 3.5 s counts 4; a millisecond either side of a half
    // goes to its nearer second.
    for (Step s : { Step { 500, 0 }, { 1000, 1 }, { 1499, 1 }, { 1500, 2 }, { 2500, 2 }, { 2501, 3 },
             { 3499, 3 }, { 3500, 4 } }) {
        w.TimePassSpan = s.ms - 100;
        w.TimeStepStarRefresh(0.1f);
        EXPECT_EQ(w.TimePassSpan, s.ms);
        EXPECT_EQ(w.MainCountTime, s.counted) << s.ms << " ms";
    }
    // Frames are counted to the millisecond: a 1/60 s frame adds 17 ms.
    w.TimePassSpan = 0;
    w.TimeStepStarRefresh(1.0f / 60);
    EXPECT_EQ(w.TimePassSpan, 17);
    w.TimePassSpan = 42000;
    w.TimeStepStarRefresh(0);
    EXPECT_EQ(w.TimeLeft, 18);
    EXPECT_EQ(w.Tex_MoveTime, "00:18");
    EXPECT_EQ(w.StarCount, 1);
    EXPECT_EQ(GameTimeStepStar::FormatTime(75), "01:15");
    // Not playing, the clock stands still.
    w.IsPlaying = false;
    w.TimeStepStarRefresh(5);
    EXPECT_EQ(w.TimePassSpan, 42000);
}

TEST(GameTimeStepStar, CreditGivesBackFifteenSecondsAndFiveMovesNeverBelowZero)
{
    GameTimeStepStar w = Widget(false, 20);
    w.MainCountStep = 8;
    w.LimitCredit();
    w.TimeStepStarRefresh();
    EXPECT_EQ(w.MoveLeft, 17);
    w.MainCountStep = 2;
    w.LimitCredit();
    EXPECT_EQ(w.MainCountStep, 0);
    EXPECT_EQ(w.MainCountTime, 0);
    GameTimeStepStar t = Widget(true, 60);
    t.MainCountTime = 40;
    t.TimePassSpan = 40321;
    t.LimitCredit();
    EXPECT_EQ(t.MainCountTime, 25);
    EXPECT_EQ(t.TimePassSpan, 25000);
}

TEST(GameTimeStepStar, HurryWarningOncePerSecondOfPlayInsideTheZone)
{
    struct Case {
        bool time;
        int limit;
        bool inZone;
    };
    for (Case c : {Case{false, 5, true}, {false, 6, false}, {true, 10, true}, {true, 12, false}}) {
        GameTimeStepStar w = Widget(c.time, c.limit);
        w.IsPlaying = true;
        int sounds = 0, firstAt = -1;
        for (int frame = 1; frame <= 60 * 3 / 2; ++frame)
            if (w.Update(1.0f / 60) && sounds++ == 0) firstAt = frame;
        if (!c.inZone) {
            EXPECT_EQ(sounds, 0) << c.limit;
            continue;
        }
        EXPECT_TRUE(w.IsHurry);
        EXPECT_EQ(sounds, 1) << c.limit;
        EXPECT_EQ(firstAt, 59) << "one second of 17 ms frames";
        w.IsPlaying = false;
        for (int frame = 0; frame < 120; ++frame) EXPECT_FALSE(w.Update(1.0f / 60)) << "no warning while stopped";
    }
}

// A skip of the frames QuietFrames finds quiet must end right before the first frame Update would show
// something in: the count of whole seconds (halves to even), the stars or the warning.
TEST(GameTimeStepStar, QuietFramesEndRightBeforeTheFirstFrameThatShowsAChange)
{
    struct Case {
        int limit;
        std::int64_t span; // milliseconds played before the first frame
        float dt;
    };
    constexpr int kMost = 2000;
    for (Case c :
        { Case { 60, 0, 1.0f / 60 }, { 60, 400, 1.0f / 60 }, { 60, 483, 1.0f / 60 }, { 60, 1400, 0.1f },
            { 60, 1483, 1.0f / 60 }, { 60, 2400, 0.1f }, { 60, 2499, 0.001f }, { 60, 3499, 0.001f },
            { 60, 41900, 1.0f / 30 }, { 60, 59600, 0.1f }, { 12, 500, 1.0f / 60 }, { 30, 20400, 0.05f } }) {
        GameTimeStepStar w = Widget(true, c.limit);
        w.IsPlaying = true;
        w.TimePassSpan = c.span;
        w.Update(c.dt); // the counters caught up with the span
        int quiet = w.QuietFrames(c.dt, kMost);
        GameTimeStepStar frames = w;
        int shownAt = 0;
        for (int f = 1; f <= kMost && shownAt == 0; ++f) {
            int count = frames.MainCountTime, stars = frames.StarCount;
            bool hurry = frames.IsHurry;
            bool warned = frames.Update(c.dt);
            if (warned || frames.MainCountTime != count || frames.StarCount != stars
                || frames.IsHurry != hurry)
                shownAt = f;
        }
        EXPECT_EQ(quiet, shownAt > 0 ? shownAt - 1 : kMost)
            << c.limit << " s level from " << c.span << " ms, frames of " << c.dt << " s";
    }
}

} // namespace
} // namespace lumorisle::test
