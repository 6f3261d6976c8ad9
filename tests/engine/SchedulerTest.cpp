// Timed actions and routines under the game clock and the real clock.
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessFixture.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

using lumorisle::testing::EngineTest;
using namespace engine;

namespace {
// Checks delayed calls and coroutine routines by stepping the engine frame by frame and reading
// counters or a log of strings. Both kinds of work are tied to an owner component, which needs no
// behaviour of its own, and end when its object is destroyed. The frame counts take a frame as
// about 1/60 second and leave a little slack around each deadline.
struct Owner : Component {};

// The coroutine keeps only a reference to log across its waits, so the vector must outlive the
// last resumption.
Routine Steps(std::vector<std::string>& log)
{
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("next frame");
    co_await WaitForSeconds{0.5f};
    log.push_back("half a second");
    co_await WaitForSecondsRealtime{0.25f};
    log.push_back("real quarter");
}

Routine Child(std::vector<std::string>& log)
{
    co_await WaitForSeconds{0.1f};
    log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log)
{
    co_await Child(log);
    log.push_back("parent resumed");
}
} // namespace

TEST_F(EngineTest, GameTimeActionsStopWithTheClockRealTimeOnesDoNot)
{
    Owner* owner = Screen("S")->AddComponent<Owner>();
    int game = 0, real = 0;
    Scheduler::After(0.5f, [&] { ++game; }, owner);
    Scheduler::After(0.5f, [&] { ++real; }, owner, true);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // 29 frames are about 0.483 seconds and 31 about 0.517, so the 0.5 second deadline falls
    // between the two checks. The 60 stopped frames before must add nothing.
    Frames(29);
    EXPECT_EQ(game, 0);
    Frames(2);
    EXPECT_EQ(game, 1);
    Frames(60);
    EXPECT_EQ(game, 1); // once only
}

TEST_F(EngineTest, RoutinesWaitFramesGameTimeAndRealTime)
{
    Owner* owner = Screen("S")->AddComponent<Owner>();
    std::vector<std::string> log;
    StartRoutine(owner, Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"start"}); // runs at once up to its first wait
    Frames(1);
    EXPECT_EQ(log.back(), "next frame");
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(log.back(), "next frame"); // game time is stopped
    Time::SetTimeScale(1);
    Frames(31);
    EXPECT_EQ(log.back(), "half a second");
    Frames(16);
    EXPECT_EQ(log.back(), "real quarter");
}

TEST_F(EngineTest, AwaitingARoutineContinuesWhenItEnds)
{
    Owner* owner = Screen("S")->AddComponent<Owner>();
    std::vector<std::string> log;
    StartRoutine(owner, Parent(log));
    // Eight frames, about 0.133 seconds, pass the child's 0.1 second wait and let the parent
    // resume.
    Frames(8);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "child done");
    EXPECT_EQ(log[1], "parent resumed");
}

TEST_F(EngineTest, DestroyingTheOwnerCancelsItsActionsAndRoutines)
{
    GameObject* screen = Screen("S");
    Owner* owner = screen->AddComponent<Owner>();
    int fired = 0;
    std::vector<std::string> log;
    Scheduler::After(0.1f, [&] { ++fired; }, owner);
    StartRoutine(owner, Steps(log));
    screen->Destroy();
    // Two seconds outlast every wait involved, so anything still alive would have shown itself.
    Frames(120);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}
