// Headless play of whole attempts: repeatable by seed, results added up and written as the tool prints them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "LevelXml.h"
#include "board/GameConfigModel.h"
#include "leveltool/LevelPlayer.h"

using namespace lumorisle;
using namespace lumorisle::levels;
using lumorisle::test::LevelXml;

namespace {

class LevelPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        spdlog::set_level(spdlog::level::warn);
        LevelXml easy; // low chips, plenty of moves
        easy.chip = "52,55";
        LevelXml hopeless; // chips at the top, three moves, six colours
        hopeless.Level = "1-2";
        hopeless.chip = "00,07";
        hopeless.Time = "B3";
        hopeless.Style = "6";
        LevelXml timed; // a time level
        timed.Level = "1-3";
        timed.chip = "41,46";
        timed.Time = "A60";
        GameConfigModel::LevelSetting = LevelSetting::Parse(LevelXml::File({ easy, hopeless, timed }));
        ASSERT_TRUE(GameConfigModel::LevelSetting->Errors().empty());
    }
    void TearDown() override { GameConfigModel::LevelSetting.reset(); }
};

} // namespace

TEST_F(LevelPlayerTest, SameSeedSameGamesOtherSeedOtherGames)
{
    std::unique_ptr<LevelBot> bot = LevelBot::Create("random");
    PlayOptions options;
    options.runs = 6;
    options.seed = 5;
    // Everything but the wall time repeats.
    auto play = [&] {
        LevelStats s = LevelPlayer::PlayLevel(1, 1, *bot, options);
        EXPECT_GT(s.seconds, 0);
        s.seconds = 0;
        return s.JsonLine();
    };
    std::string first = play();
    EXPECT_EQ(play(), first);
    // Each attempt has its own seed, so one attempt alone replays the same as inside a series.
    AttemptOutcome third = LevelPlayer::PlayOnce(1, 1, *bot, options, LevelPlayer::RunSeed(5, 1, 1, 2));
    AttemptOutcome again = LevelPlayer::PlayOnce(1, 1, *bot, options, LevelPlayer::RunSeed(5, 1, 1, 2));
    EXPECT_EQ(third.used, again.used);
    EXPECT_EQ(third.won, again.won);
    EXPECT_NE(LevelPlayer::RunSeed(5, 1, 1, 2), LevelPlayer::RunSeed(5, 1, 1, 3));
    EXPECT_NE(LevelPlayer::RunSeed(5, 1, 2, 0), LevelPlayer::RunSeed(5, 2, 1, 0));
    options.seed = 6;
    options.runs = 20;
    LevelStats a = LevelPlayer::PlayLevel(1, 1, *bot, options);
    options.seed = 7;
    LevelStats b = LevelPlayer::PlayLevel(1, 1, *bot, options);
    EXPECT_NE(a.usedByWins, b.usedByWins);
}

TEST_F(LevelPlayerTest, AttemptsEndAsTheLevelSays)
{
    std::unique_ptr<LevelBot> greedy = LevelBot::Create("greedy");
    PlayOptions options;
    options.runs = 10;
    LevelStats easy = LevelPlayer::PlayLevel(1, 1, *greedy, options);
    EXPECT_EQ(easy.wins, 10);
    EXPECT_FALSE(easy.timeLevel);
    // A time special gives 5 moves back, so a win can count fewer moves than it took, never more.
    for (int used : easy.usedByWins) EXPECT_LE(used, 20);
    LevelStats hopeless = LevelPlayer::PlayLevel(1, 2, *greedy, options);
    EXPECT_EQ(hopeless.wins, 0);
    EXPECT_EQ(hopeless.stars[0], 10);
    EXPECT_EQ(hopeless.stalled, 0);

    // On a time level the used amount is seconds; thinking longer uses more of them.
    options.runs = 3;
    LevelStats quick = LevelPlayer::PlayLevel(1, 3, *greedy, options);
    options.thinkSeconds = 3;
    LevelStats slow = LevelPlayer::PlayLevel(1, 3, *greedy, options);
    EXPECT_TRUE(quick.timeLevel);
    ASSERT_TRUE(quick.HasUsed());
    ASSERT_TRUE(slow.HasUsed());
    EXPECT_LT(quick.UsedMean(), 60);
    EXPECT_GT(slow.UsedMean(), quick.UsedMean());
}

// An attempt is cut off in the first frame after which more than its time is gone, with the still frames
// skipped in between or run one by one: the start tip holds every swap back for 3.2 s, so the time
// counted here is frames alone.
TEST_F(LevelPlayerTest, AttemptsStopInTheFirstFrameTheirTimeIsUp)
{
    std::unique_ptr<LevelBot> bot = LevelBot::Create("random");
    struct Case {
        float stallSeconds, mostSeconds, frameSeconds;
        bool everyFrame;
    };
    const Case cases[] = {
        { 120, 0.5f, 1.0f / 60, false }, // no more playing time
        { 1, 3600, 1.0f / 60, false }, // no swap for too long
        { 2, 3600, 1.0f / 30, true },
        { 120, 1.25f, 1.0f / 30, false },
    };
    for (const Case& c : cases) {
        PlayOptions options;
        options.stallSeconds = c.stallSeconds;
        options.mostSeconds = c.mostSeconds;
        options.frameSeconds = c.frameSeconds;
        options.everyFrame = c.everyFrame;
        AttemptOutcome o = LevelPlayer::PlayOnce(1, 1, *bot, options, LevelPlayer::RunSeed(1, 1, 1, 0));
        double limit = std::min<double>(c.stallSeconds, c.mostSeconds);
        long frames = 0;
        while (static_cast<double>(frames) * c.frameSeconds <= limit) ++frames;
        EXPECT_TRUE(o.stalled) << limit;
        EXPECT_EQ(o.moves, 0) << limit;
        EXPECT_EQ(o.frames, frames) << limit;
    }
}

TEST(LevelStats, AddsUpAttemptsAndWritesOneJsonLine)
{
    LevelStats s;
    s.world = 3;
    s.map = 14;
    auto won = [](int used, int stars) {
        AttemptOutcome o;
        o.started = o.won = true;
        o.used = used;
        o.stars = stars;
        o.moves = used + 1;
        return o;
    };
    s.Add(won(10, 3));
    s.Add(won(14, 2));
    AttemptOutcome lost;
    lost.moves = 20;
    s.Add(lost);
    s.Add(won(11, 2));
    s.seconds = 1.25;
    EXPECT_EQ(s.JsonLine(),
        R"({"level":"3-14","runs":4,"wins":3,"win_rate":0.75,"used_mean":11.666666666666666,"used_median":11.0,"stars":[1,0,2,1],"moves":58,"seconds":1.25,"spread":{"blocks":2,"min":0.5,"max":1.0,"sd":0.25},"decided":null,"luck":false})");
    // A worker's line reads back into the same results.
    LevelStats back;
    ASSERT_TRUE(LevelStats::Parse(s.Serialize(), back));
    EXPECT_EQ(back.JsonLine(), s.JsonLine());
    EXPECT_EQ(back.usedByWins, s.usedByWins);
    EXPECT_FALSE(LevelStats::Parse("3 14 0 4", back));
    EXPECT_FALSE(LevelStats::Parse("3 14 0 4 3 0 0 58 1.25 1 0 2 1 9 10 14 11", back)); // more wins than runs
    s.Add(won(20, 1));
    EXPECT_DOUBLE_EQ(s.UsedMedian(), 12.5);

    LevelStats none;
    none.world = none.map = 1;
    none.Add(AttemptOutcome {});
    nlohmann::json j = nlohmann::json::parse(none.JsonLine());
    EXPECT_TRUE(j["used_mean"].is_null());
    EXPECT_EQ(j["win_rate"], 0.0);
    EXPECT_EQ(j["stars"], nlohmann::json::array({ 1, 0, 0, 0 }));
}
