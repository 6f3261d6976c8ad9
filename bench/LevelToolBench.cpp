// Speed of the level tool against a small bitboard resolver measured in the same run: moves per second
// per core of the random and greedy bots (targets 250,000 and 80,000), the whole set at 100 greedy runs
// per level projected onto the machine's cores (target 5 s), and one greedy decision; the same attempts
// on the game's own board beside them, for the compact rules' gain.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "BitboardResolver.h"
#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "leveltool/GreedyBot.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/LevelWorkers.h"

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

// Moves per second of the bitboard resolver on this core, measured once, right before the first use.
double ResolverMovesPerSecond()
{
    static double rate = [] {
        bench::BitboardResolver resolver(7);
        long moves = 0;
        auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        while (seconds < 0.5) {
            for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(resolver.Move());
            moves += 10000;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        return static_cast<double>(moves) / seconds;
    }();
    return rate;
}

void BM_BitboardResolver(benchmark::State& state)
{
    bench::BitboardResolver resolver(11);
    for (auto _ : state) benchmark::DoNotOptimize(resolver.Move());
    state.SetItemsProcessed(state.iterations());
}

// One attempt at every level of the file per iteration; counts the bot's moves per second of this core.
// On the compact rules (as the tool plays), or on the game's own Board and LevelAttempt (the same games).
void WholeSet(
    benchmark::State& state, const char* botName, double targetMovesPerSecond, bool gameBoard = false)
{
    LoadShippedLevels();
    double reference = ResolverMovesPerSecond();
    const LevelSetting& setting = *GameConfigModel::LevelSetting;
    int levels = static_cast<int>(setting.Items.size());
    std::unique_ptr<LevelBot> bot = LevelBot::Create(botName);
    PlayOptions options;
    options.gameBoard = gameBoard;
    std::uint64_t round = 0;
    long wins = 0, attempts = 0, moves = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < levels; ++i) {
            int world = i / LevelSetting::LevelsPerWorld + 1, map = i % LevelSetting::LevelsPerWorld + 1;
            AttemptOutcome o = LevelPlayer::PlayOnce(
                world, map, *bot, options, LevelPlayer::RunSeed(1, world, map, static_cast<int>(round)));
            wins += o.won;
            moves += o.moves;
            ++attempts;
        }
        ++round;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double rate = seconds > 0 ? static_cast<double>(moves) / seconds : 0;
    state.SetItemsProcessed(moves);
    state.counters["win_rate"] = attempts ? static_cast<double>(wins) / static_cast<double>(attempts) : 0;
    state.counters["moves_per_s"] = rate;
    state.counters["target_moves_per_s"] = targetMovesPerSecond;
    state.counters["resolver_moves_per_s"] = reference;
    state.counters["ratio_to_resolver"] = rate / reference;
    // Seconds for the whole set at 100 runs per level on all of this machine's cores, at this pace.
    state.counters["set_100_runs_all_cores_s"] = seconds
        / static_cast<double>(std::max<std::uint64_t>(round, 1)) * 100.0 / LevelWorkers::DefaultJobs();
}

void BM_WholeSetGreedy(benchmark::State& state)
{
    WholeSet(state, "greedy", 80000);
}
void BM_WholeSetRandom(benchmark::State& state)
{
    WholeSet(state, "random", 250000);
}
void BM_WholeSetGreedyOnGameBoard(benchmark::State& state)
{
    WholeSet(state, "greedy", 80000, true);
}
void BM_WholeSetRandomOnGameBoard(benchmark::State& state)
{
    WholeSet(state, "random", 250000, true);
}

// Every board the greedy bot is asked about in one attempt at each level, kept to be judged again.
const std::vector<CompactBoard>& GreedyBoards()
{
    static std::vector<CompactBoard> boards = [] {
        LoadShippedLevels();
        struct Recorder : LevelBot {
            std::vector<CompactBoard> seen;
            GreedyBot greedy;
            std::string Name() const override { return "greedy"; }
            std::optional<SwapMove> Choose(const BotView& view) override
            {
                seen.push_back(view.board);
                return greedy.Choose(view);
            }
        } recorder;
        const LevelSetting& setting = *GameConfigModel::LevelSetting;
        for (int i = 0; i < static_cast<int>(setting.Items.size()); ++i) {
            int world = i / LevelSetting::LevelsPerWorld + 1, map = i % LevelSetting::LevelsPerWorld + 1;
            LevelPlayer::PlayOnce(
                world, map, recorder, PlayOptions {}, LevelPlayer::RunSeed(1, world, map, 0));
        }
        return recorder.seen;
    }();
    return boards;
}

// The greedy bot's judging alone (every legal swap looked ahead and scored) on the boards of the whole
// set: the part of a greedy move that is not the attempt's stepping.
void BM_GreedyDecisions(benchmark::State& state)
{
    const std::vector<CompactBoard>& boards = GreedyBoards();
    MoveEvaluator evaluator;
    std::vector<SwapMove> moves;
    std::vector<float> scores;
    std::vector<size_t> best;
    for (auto _ : state)
        for (const CompactBoard& board : boards) {
            GreedyBot::ScoreAll(board, evaluator, moves, scores, best);
            benchmark::DoNotOptimize(best.data());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boards.size()));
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

BENCHMARK(BM_BitboardResolver);
BENCHMARK(BM_WholeSetGreedy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeSetRandom)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeSetGreedyOnGameBoard)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WholeSetRandomOnGameBoard)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GreedyDecisions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyChoice)->Unit(benchmark::kMicrosecond);
