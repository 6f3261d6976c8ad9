// The shipped level file: every level passes the checks, and every level is won within a few attempts:
// by the greedy bot, or else by the lookahead bot the levels are tuned with. A level neither wins in that
// many is unwinnable in practice.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "LevelXml.h"
#include <spdlog/spdlog.h>

#include "board/GameConfigModel.h"
#include "leveltool/LevelChecker.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/LookaheadBot.h"

using namespace lumorisle;
using namespace lumorisle::levels;

namespace {


// The easiest shipped level is won by the greedy bot far more often than one attempt in five; 30 attempts
// without a win would happen to such a level about once in a thousand.
constexpr int kAttempts = 30;
// The tightest levels are tuned for the lookahead bot, which wins each of them at least every third time.
constexpr int kLookaheadAttempts = 12;

} // namespace

TEST(ShippedLevelSet, PassTheChecks)
{
    std::string text = lumorisle::test::ShippedLevelText();
    ASSERT_FALSE(text.empty());
    std::string all;
    for (const LevelProblem& p : LevelChecker::Check(text)) all += p.Text() + "\n";
    EXPECT_EQ(all, "");
}

TEST(ShippedLevelSet, BotsWinEachOne)
{
    spdlog::set_level(spdlog::level::warn);
    GameConfigModel::LevelSetting = LevelSetting::Parse(lumorisle::test::ShippedLevelText());
    const LevelSetting& setting = *GameConfigModel::LevelSetting;
    ASSERT_EQ(setting.Items.size(), 160u);
    std::unique_ptr<LevelBot> bot = LevelBot::Create("greedy");
    LookaheadBot lookahead;
    PlayOptions options;
    std::string neverWon;
    for (int world = 1; world <= 8; ++world)
        for (int map = 1; map <= LevelSetting::LevelsPerWorld; ++map) {
            bool won = false;
            for (int run = 0; run < kAttempts && !won; ++run)
                won = LevelPlayer::PlayOnce(
                    world, map, *bot, options, LevelPlayer::RunSeed(2024, world, map, run))
                          .won;
            for (int run = 0; run < kLookaheadAttempts && !won; ++run)
                won = LevelPlayer::PlayOnce(
                    world, map, lookahead, options, LevelPlayer::RunSeed(2024, world, map, run))
                          .won;
            if (!won) neverWon += " " + std::to_string(world) + "-" + std::to_string(map);
        }
    EXPECT_EQ(neverWon, "") << "never won in " << kAttempts << " greedy and " << kLookaheadAttempts
                            << " lookahead attempts";
    GameConfigModel::LevelSetting.reset();
}
