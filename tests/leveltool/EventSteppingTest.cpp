// Skipping the still frames plays the very same games as running every frame on the game's own board, and
// the level tool's compact attempts play the very same games as the game's Board and LevelAttempt: every
// shipped level, each bot, with and without thinking time, compared swap by swap and board by board. A
// rule changed on one side only fails here.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LevelXml.h"
#include <spdlog/spdlog.h>

#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/AttemptBot.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/LookaheadBot.h"

using namespace lumorisle;
using namespace lumorisle::levels;

namespace {

class EventStepping : public ::testing::Test {
protected:
    void SetUp() override
    {
        spdlog::set_level(spdlog::level::warn);
        GameConfigModel::LevelSetting = LevelSetting::Parse(lumorisle::test::ShippedLevelText());
        ASSERT_EQ(GameConfigModel::LevelSetting->Items.size(), 160u);
    }
    void TearDown() override { GameConfigModel::LevelSetting.reset(); }
};
// The compact attempts' comparisons are a suite of their own, so the two long walks over the shipped
// levels run side by side.
using CompactAttempts = EventStepping;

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

TEST_F(EventStepping, PlaysEveryShippedLevelAsFrameByFrame)
{
    struct Way {
        const char* bot;
        float thinkSeconds;
    };
    // Thinking time moves the swaps against the clocks of time levels, chip flights and countdowns.
    const Way ways[] = { { "greedy", 1.5f }, { "random", 0.0f }, { "greedy", 0.25f } };
    int wins = 0, differ = 0;
    std::string first;
    for (int world = 1; world <= 8; ++world)
        for (int map = 1; map <= LevelSetting::LevelsPerWorld; ++map) {
            const Way& way = ways[(world * 7 + map) % 3];
            std::unique_ptr<LevelBot> bot = LevelBot::Create(way.bot);
            PlayOptions options;
            options.trace = true;
            options.thinkSeconds = way.thinkSeconds;
            std::uint64_t seed = LevelPlayer::RunSeed(77, world, map, 0);
            // The game's own board frame by frame is the truth; its event stepping and the level tool's
            // compact attempts (which step by events too) must play the very same games.
            options.gameBoard = true;
            options.everyFrame = true;
            AttemptOutcome frames = LevelPlayer::PlayOnce(world, map, *bot, options, seed);
            options.everyFrame = false;
            AttemptOutcome events = LevelPlayer::PlayOnce(world, map, *bot, options, seed);
            options.gameBoard = false;
            AttemptOutcome compact = LevelPlayer::PlayOnce(world, map, *bot, options, seed);
            ASSERT_TRUE(events.started);
            wins += events.won;
            if (!(events == frames) || !(compact == frames)) {
                ++differ;
                if (first.empty())
                    first = std::to_string(world) + "-" + std::to_string(map) + " " + way.bot + ": events "
                        + Describe(events) + " / compact " + Describe(compact) + " / every frame "
                        + Describe(frames);
            }
        }
    EXPECT_EQ(differ, 0) << "first: " << first;
    // The comparison covers won and lost attempts alike.
    EXPECT_GT(wins, 20);
    EXPECT_LT(wins, 150);
}

TEST_F(EventStepping, AttemptBotPlaysTheSameEitherWay)
{
    struct Host : GamePlayHost {
        int world = 1, map = 1;
        int WorldNo() const override { return world; }
        int MapNo() const override { return map; }
    };
    for (int level : { 1, 9, 20, 47, 88, 133, 160 }) {
        AttemptResult results[2];
        for (int way = 0; way < 2; ++way) {
            Host host;
            host.world = (level - 1) / 20 + 1;
            host.map = (level - 1) % 20 + 1;
            engine::Random::Seed(static_cast<std::uint64_t>(level));
            LevelAttempt attempt(&host);
            results[way] = AttemptBot::Play(attempt, 60L * 60 * 10, AttemptBot::Policy::ChipSeeker,
                way == 0 ? AttemptBot::Stepping::Events : AttemptBot::Stepping::EveryFrame);
        }
        const AttemptResult &a = results[0], &b = results[1];
        EXPECT_TRUE(a.started);
        EXPECT_EQ(std::tie(a.won, a.stars, a.moves, a.seconds, a.chipsLeft, a.frames),
            std::tie(b.won, b.stars, b.moves, b.seconds, b.chipsLeft, b.frames))
            << "level " << level;
    }
}

TEST_F(CompactAttempts, PlayEveryShippedLevelAsTheGameBoard)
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

TEST_F(CompactAttempts, WithLookaheadEveryFrameOrAtThirtyFramesPlayTheSame)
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
