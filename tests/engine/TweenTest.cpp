// Tweens: delay, speed, eases, kill and completion.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using lumorisle::testing::EngineTest;
using namespace engine;

// Checks tweens by running a known number of frames, about 1/60 second each, and reading the
// object's transform and a completion counter. A tween is started through Tweens, shaped by
// chained setters, and then advanced by the engine's frames. The last test needs no engine, since
// it samples the ease curves directly.
TEST_F(EngineTest, MoveWaitsForItsDelayThenArrivesAndCompletesOnce)
{
    GameObject* go = Screen("S")->AddChild("Piece");
    int done = 0;
    Tweens::Move(go, {100, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(15);
    EXPECT_EQ(go->LocalPosition().x, 0); // still in its delay
    Frames(15);
    // Half a second has passed, 0.25 of it delay, so the move is halfway through its 0.5 seconds.
    // One frame covers about 3.3 units, and the tolerance of 4 allows for being one frame off.
    EXPECT_NEAR(go->LocalPosition().x, 50, 4);
    Frames(20);
    EXPECT_EQ(go->LocalPosition(), Vec3(100, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(EngineTest, SpeedBasedTakesDistanceOverSpeed)
{
    GameObject* go = Screen("S")->AddChild("Piece");
    bool done = false;
    // With SetSpeedBased the 600 is units per second, not a duration: 300 units take 0.5 seconds,
    // or 30 frames.
    Tweens::Move(go, {0, -300}, 600).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Frames(29);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(EngineTest, KillStopsWhereItIsOrJumpsToTheEnd)
{
    GameObject* screen = Screen("S");
    GameObject* a = screen->AddChild("A");
    GameObject* b = screen->AddChild("B");
    int doneA = 0, doneB = 0;
    Tween& ta = Tweens::Move(a, {100, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
    Tweens::Scale(b, {2, 2, 1}, 1).OnComplete([&] { ++doneB; });
    Frames(30);
    // Both tweens are half done here. A plain kill freezes the value and skips the callback;
    // passing true applies the end value and runs it.
    ta.Kill();
    Tweens::KillAll(b, true);
    float stoppedAt = a->LocalPosition().x;
    Frames(60);
    EXPECT_EQ(a->LocalPosition().x, stoppedAt);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(b->LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(doneB, 1);
}

TEST_F(EngineTest, RealTimeTweensRunWhileTheGameClockIsStopped)
{
    GameObject* go = Screen("S")->AddChild("Panel");
    Tweens::Scale(go, {0, 0, 1}, 0.2f).SetRealTime();
    Time::SetTimeScale(0);
    Frames(13);
    EXPECT_EQ(go->LocalScale(), Vec3(0, 0, 1));
}

TEST(Ease, OvershootAndPullBackLeaveTheRangeButEndExactly)
{
    struct Case {
        Ease ease;
        bool leavesBelow, leavesAbove;
    } cases[] = {{Ease::OutBack, false, true}, {Ease::InBack, true, false}, {Ease::Linear, false, false}};
    for (auto c : cases) {
        // Starting from the normal range 0 to 1 means lo and hi move only when a sample leaves it.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 100; ++i) {
            float v = Evaluate(c.ease, i / 100.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo < -0.01f, c.leavesBelow);
        EXPECT_EQ(hi > 1.01f, c.leavesAbove);
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-5);
    }
}
