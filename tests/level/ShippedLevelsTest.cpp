// The shipped first island is playable: a player who goes for the chips wins every level, and the
// levels get harder along the island.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/AttemptBot.h"

namespace lumorisle::test {
namespace {

// Lets a bot that goes for the chips play levels 1 to 20 with six fixed seeds each and compares
// the wins, with LevelHost telling each attempt its level number.
struct LevelHost : GamePlayHost {
    int map = 1;
    int MapNo() const override { return map; }
};

TEST(ShippedLevels, EveryFirstIslandLevelCanBeWon)
{
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml");
    std::stringstream text;
    text << in.rdbuf();
    GameConfigModel::LevelDatasSet(text.str());
    constexpr int kSeeds = 6;
    int winsFirstFive = 0, winsLastFive = 0;
    for (int map = 1; map <= 20; ++map) {
        int wins = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            // Every pair gets its own seed because map stays below 100: level 7 with seed 2 gives
            // 207.
            engine::Random::Seed(static_cast<std::uint64_t>(seed * 100 + map));
            LevelHost host;
            host.map = map;
            LevelAttempt attempt(&host);
            AttemptResult r = AttemptBot::Play(attempt, 60L * 60 * 10, AttemptBot::Policy::ChipSeeker);
            // An attempt that never started must not pass for a loss.
            ASSERT_TRUE(r.started) << "level 1-" << map;
            wins += r.won;
        }
        EXPECT_GE(wins, 1) << "level 1-" << map << " was never won";
        if (map <= 5) winsFirstFive += wins;
        if (map > 15) winsLastFive += wins;
    }
    EXPECT_EQ(winsFirstFive, 5 * kSeeds) << "the first levels are won every time";
    // Both sums cover five levels, 1 to 5 and 16 to 20, so they compare directly, each out of 30.
    EXPECT_LE(winsLastFive, winsFirstFive);
}

} // namespace
} // namespace lumorisle::test
