// The guided start and the introduction cards: each shows once for good and never stands in the way.
#include "EndScreensFixture.h"
#include "board/LevelData.h"
#include "level/GamePlayControllers.h"
#include "level/ObstacleIntroControllers.h"
#include "platform/headless/MemoryPreferenceStore.h"

namespace lumorisle::test {
namespace {

class GuidedStartTest : public LevelScreensTest {
protected:
    GuidedStart& Guide() { return GamePlayControllers::Instance->guide; }
    platform::PreferenceStore& Prefs() { return *Runner().Platform().preferences; }
};

TEST_F(GuidedStartTest, TheFirstLevelShowsOneSwapThenTheGoalOnceForGood)
{
    Runner().Execute("level 1 1");
    Runner().Execute("idle");
    ASSERT_EQ(Guide().stage(), GuidedStart::Stage::Swap);
    EXPECT_TRUE(ShownOnScreen("GamePlay", "Guide/Hand"));
    // The shown swap is a real one: the board takes it and it makes a line.
    Vec2 a = Guide().From(), b = Guide().To();
    auto& board = GamePlayControllers::Instance->board();
    EXPECT_EQ(board.CheckExchange(a, b), ExchangeResult::NeedMove);
    // Only the cells of that line are left bright.
    int dim = 0;
    for (engine::GameObject* child : Find("GamePlay", "Guide")->Children()) dim += child->Name() == "Dim";
    EXPECT_GE(dim, 64 - 5);
    EXPECT_LE(dim, 64 - 3);
    EXPECT_EQ(Prefs().GetInt(GuidedStart::DoneKey), 0) << "not done before the swap";

    Runner().Execute("swap " + std::to_string(int(a.x)) + " " + std::to_string(int(a.y)) + " "
        + std::to_string(int(b.x)) + " " + std::to_string(int(b.y)));
    Frames(30);
    EXPECT_EQ(Guide().stage(), GuidedStart::Stage::Goal);
    EXPECT_EQ(TextOf("GamePlay", "Tex_Guide"), "Bring every treasure down to the bottom row");
    EXPECT_FALSE(ShownOnScreen("GamePlay", "Guide")) << "the board is bright again";
    EXPECT_EQ(Prefs().GetInt(GuidedStart::DoneKey), 1);
    Wait(GuidedStart::GoalSeconds + 0.5f);
    EXPECT_EQ(Guide().stage(), GuidedStart::Stage::Off);
    EXPECT_FALSE(ShownOnScreen("GamePlay", "GuideLine"));

    // Never again, not even after a restart of the app.
    Runner().Execute("restart");
    Runner().Execute("frames 3");
    Runner().Execute("level 1 1");
    Runner().Execute("idle");
    EXPECT_EQ(Guide().stage(), GuidedStart::Stage::Off);
}

TEST_F(GuidedStartTest, TheGuideWaitsForASwapAndOtherLevelsHaveNone)
{
    Runner().Execute("level 1 1");
    Runner().Execute("idle");
    Wait(20);
    EXPECT_EQ(Guide().stage(), GuidedStart::Stage::Swap) << "it stays until a swap is made";
    Game().unlockMission[0][1] = 1;
    Runner().Execute("level 1 2");
    Runner().Execute("idle");
    EXPECT_EQ(Guide().stage(), GuidedStart::Stage::Off);
    EXPECT_FALSE(ShownOnScreen("GamePlay", "Guide"));
}

TEST(ObstacleIntro, EveryNewThingOfALevelGetsOneCardUntilSeen)
{
    LevelData level;
    level.wood = "33";
    level.Locked = "44";
    level.Bulkhead = true;
    level.Time = "A60";
    platform::MemoryPreferenceStore prefs;
    auto keys = [&](int world, int map) {
        std::vector<std::string> out;
        for (const auto& t : ObstacleIntroControllers::NewTopics(level, world, map, prefs))
            out.push_back(t.key);
        return out;
    };
    EXPECT_EQ(keys(1, 3),
        (Strings {
            "Intro_Wood", "Intro_Lock", "Intro_Wall", "Intro_Time", "Intro_Booster_1", "Intro_Booster_2" }));
    prefs.SetInt("Intro_Wood", 1);
    prefs.SetInt("Intro_Booster_1", 1);
    prefs.SetInt("Intro_Booster_2", 1);
    // Island 3 opens booster 4 (and 3 came with island 2, not yet seen here).
    EXPECT_EQ(keys(3, 1),
        (Strings { "Intro_Lock", "Intro_Wall", "Intro_Time", "Intro_Booster_3", "Intro_Booster_4" }));
    LevelData plain;
    plain.Time = "B20";
    EXPECT_TRUE(ObstacleIntroControllers::NewTopics(plain, 1, 1, prefs).empty())
        << "1-1 has the guide instead";
}

TEST_F(GuidedStartTest, ACardPerNewThingBeforeTheLevelThenNeverAgain)
{
    // Level 1-3 of the shipped set has the first wood; boosters 1 and 2 are new too.
    int opened = 0;
    EXPECT_TRUE(ObstacleIntroControllers::OpenFor(1, 3, [&] { ++opened; }));
    Wait(0.6f);
    EXPECT_EQ(Top(), "ObstacleIntro");
    EXPECT_EQ(TextOf("ObstacleIntro", "Tex_Sentence"), "Crates break when a jewel next to them is cleared.");
    Tap("ObstacleIntro", "Btn_Got");
    EXPECT_EQ(Prefs().GetInt("Intro_Wood"), 1);
    EXPECT_EQ(opened, 0) << "two booster cards follow";
    Tap("ObstacleIntro", "Btn_Got");
    Back(); // the back key closes a card as a tap does
    Wait(0.6f);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(Top(), "ObstacleIntro");
    EXPECT_FALSE(ObstacleIntroControllers::OpenFor(1, 3, [&] { ++opened; }));
    EXPECT_EQ(opened, 2) << "nothing new: the level opens at once";
}

} // namespace
} // namespace lumorisle::test
