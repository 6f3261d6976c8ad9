// Speed of the level tool: whole-set play with the greedy and random bots, and one greedy decision.
// The whole set at 100 runs per level is meant to take under 10 minutes on one core; the "set_100_runs_s"
// counter projects it from one run per level.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "levels/GreedyBot.h"
#include "levels/LevelPlayer.h"

using namespace lumorisle;
using namespace lumorisle::levels;

namespace {

void LoadShippedLevels()
{
    spdlog::set_level(spdlog::level::warn);
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    GameConfigModel::LevelSetting = LevelSetting::Parse(text.str());
}

// One attempt at every level of the file per iteration.
void WholeSet(benchmark::State& state, const char* botName)
{
    LoadShippedLevels();
    const LevelSetting& setting = *GameConfigModel::LevelSetting;
    int levels = static_cast<int>(setting.Items.size());
    std::unique_ptr<LevelBot> bot = LevelBot::Create(botName);
    PlayOptions options;
    std::uint64_t round = 0;
    long wins = 0, attempts = 0;
    for (auto _ : state) {
        for (int i = 0; i < levels; ++i) {
            int world = i / LevelSetting::LevelsPerWorld + 1, map = i % LevelSetting::LevelsPerWorld + 1;
            AttemptOutcome o = LevelPlayer::PlayOnce(
                world, map, *bot, options, LevelPlayer::RunSeed(1, world, map, static_cast<int>(round)));
            wins += o.won;
            ++attempts;
        }
        ++round;
    }
    state.SetItemsProcessed(attempts);
    state.counters["win_rate"] = attempts ? static_cast<double>(wins) / static_cast<double>(attempts) : 0;
    // Seconds for a whole set at 100 runs per level, at this pace.
    state.counters["set_100_runs_s"] = benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WholeSetGreedy(benchmark::State& state)
{
    WholeSet(state, "greedy");
}
void BM_WholeSetRandom(benchmark::State& state)
{
    WholeSet(state, "random");
}

// One greedy choice on the first board of a level with obstacles.
void BM_GreedyChoice(benchmark::State& state)
{
    LoadShippedLevels();
    struct Host : GamePlayHost {
        int WorldNo() const override { return 1; }
        int MapNo() const override { return 20; }
    } host;
    engine::Random::Seed(3);
    LevelAttempt attempt(&host);
    attempt.GameIntial();
    GreedyBot bot;
    for (auto _ : state) benchmark::DoNotOptimize(bot.Choose(attempt));
}

} // namespace

BENCHMARK(BM_WholeSetGreedy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeSetRandom)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GreedyChoice)->Unit(benchmark::kMicrosecond);
