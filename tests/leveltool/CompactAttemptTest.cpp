// The level tool's compact attempts play the very same games as the game's own Board and LevelAttempt:
// every shipped level, several seeds, each bot, with and without thinking time, compared swap by swap
// and board by board. A rule changed on one side only fails here.
#include <gtest/gtest.h>

#include "LevelXml.h"
#include <spdlog/spdlog.h>

#include "board/GameConfigModel.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/LookaheadBot.h"

using namespace lumorisle;
using namespace lumorisle::levels;

namespace {

class CompactAttempt : public ::testing::Test {
protected:
    void SetUp() override
    {
        spdlog::set_level(spdlog::level::warn);
        GameConfigModel::LevelSetting = LevelSetting::Parse(lumorisle::test::ShippedLevelText());
        ASSERT_EQ(GameConfigModel::LevelSetting->Items.size(), 160u);
    }
    void TearDown() override { GameConfigModel::LevelSetting.reset(); }
};

std::string Describe(const AttemptOutcome& o)
{
    return "won " + std::to_string(o.won) + " stars " + std::to_string(o.stars) + " used "
        + std::to_string(o.used) + " moves " + std::to_string(o.moves) + " frames " + std::to_string(o.frames)
        + " stalled " + std::to_string(o.stalled) + " chip lost " + std::to_string(o.chipLost) + " trace "
        + std::to_string(o.trace);
}

// Plays the attempt both ways; "" when they agree, else what differed.
std::string Compare(int world, int map, LevelBot& bot, PlayOptions options, std::uint64_t seed, int& wins)
{
    options.trace = true;
    options.gameBoard = false;
    AttemptOutcome compact = LevelPlayer::PlayOnce(world, map, bot, options, seed);
    options.gameBoard = true;
    AttemptOutcome game = LevelPlayer::PlayOnce(world, map, bot, options, seed);
    wins += compact.won;
    if (!compact.started) return "not started";
    if (compact == game) return "";
    return std::to_string(world) + "-" + std::to_string(map) + " " + bot.Name() + ": compact "
        + Describe(compact) + " / game " + Describe(game);
}

} // namespace

TEST_F(CompactAttempt, PlaysEveryShippedLevelAsTheGameBoard)
{
    struct Way {
        const char* bot;
        float thinkSeconds;
    };
    // Thinking time moves the swaps against the clocks of time levels, chip flights and countdowns.
    const Way ways[] = { { "greedy", 1.5f }, { "random", 0.0f }, { "greedy", 0.25f }, { "random", 1.5f } };
    int wins = 0, differ = 0, attempts = 0;
    std::string first;
    for (int world = 1; world <= 8; ++world)
        for (int map = 1; map <= LevelSetting::LevelsPerWorld; ++map)
            for (int run = 0; run < 3; ++run) {
                const Way& way = ways[(world * 7 + map + run) % 4];
                std::unique_ptr<LevelBot> bot = LevelBot::Create(way.bot);
                PlayOptions options;
                options.thinkSeconds = way.thinkSeconds;
                std::string d
                    = Compare(world, map, *bot, options, LevelPlayer::RunSeed(91, world, map, run), wins);
                ++attempts;
                if (!d.empty() && differ++ == 0) first = d;
            }
    EXPECT_EQ(differ, 0) << "first: " << first;
    // The comparison covers won and lost attempts alike.
    EXPECT_GT(wins, attempts / 10);
    EXPECT_LT(wins, attempts * 9 / 10);
}

TEST_F(CompactAttempt, LookaheadAndEveryFramePlayTheSame)
{
    LookaheadBot lookahead({ 3, 2, 2 });
    std::unique_ptr<LevelBot> greedy = LevelBot::Create("greedy");
    int wins = 0;
    for (int level : { 1, 14, 33, 58, 77, 101, 126, 149, 160 }) {
        int world = (level - 1) / 20 + 1, map = (level - 1) % 20 + 1;
        PlayOptions options;
        EXPECT_EQ(Compare(world, map, lookahead, options, LevelPlayer::RunSeed(4, world, map, 0), wins), "");
        // Frame by frame on the compact board and with a frame time of 30 per second, too.
        options.everyFrame = true;
        EXPECT_EQ(Compare(world, map, *greedy, options, LevelPlayer::RunSeed(5, world, map, 0), wins), "");
        options.everyFrame = false;
        options.frameSeconds = 1.0f / 30;
        EXPECT_EQ(Compare(world, map, *greedy, options, LevelPlayer::RunSeed(6, world, map, 0), wins), "");
    }
}
