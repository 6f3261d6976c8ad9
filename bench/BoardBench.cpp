// Speed of the board engine: the line search, the move search on a dead board, whole headless attempts.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/AttemptBot.h"

using namespace lumorisle;

namespace {

// Builds boards from rows of colour letters and times searches, clearing and whole attempts on
// them. Random boards and attempts first seed the shared generator in engine::Random, so a run can
// be repeated. Boards, level data and the host are prepared before the timed loops.
Board RandomFullBoard(std::uint64_t seed)
{
    engine::Random::Seed(seed);
    const char* colours = "YBRGPW";
    std::vector<std::string> rows(8, std::string(8, 'Y'));
    for (auto& line : rows)
        for (char& ch : line) ch = colours[engine::Random::Range(0, 6)];
    Board board;
    BoardText::ApplyGrid(board, rows);
    return board;
}

// The colour is (c + r) % 3, so rows begin YBRY, BRYB, RYBR and equal colours meet only on
// diagonals. A swapped jewel finds at most one equal neighbour at its new cell, so no swap makes
// three and the search cannot end early on a hit.
Board DeadBoard()
{
    std::vector<std::string> rows;
    const char* colours = "YBR";
    for (int r = 0; r < 8; ++r) {
        std::string line;
        for (int c = 0; c < 8; ++c) line += colours[(c + r) % 3];
        rows.push_back(line);
    }
    Board board;
    BoardText::ApplyGrid(board, rows);
    return board;
}

void LineSearch_RandomFullBoard(benchmark::State& state)
{
    std::vector<Board> boards;
    for (std::uint64_t s = 1; s <= 16; ++s) boards.push_back(RandomFullBoard(s));
    static LineSearch search;
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps i like i % 16 and must match the 16 boards built above: i = 17 takes
        // boards[1].
        boards[i++ & 15].FindLines(search);
        benchmark::DoNotOptimize(search.count);
    }
}
BENCHMARK(LineSearch_RandomFullBoard);

void EliminateJewels_RandomFullBoard(benchmark::State& state)
{
    Board original = RandomFullBoard(3);
    Board board;
    for (auto _ : state) {
        // The board is restored off the clock, so no pass times what the last one left behind.
        state.PauseTiming();
        board = original;
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.EliminateJewels());
    }
}
BENCHMARK(EliminateJewels_RandomFullBoard);

void MoveSearch_DeadBoard(benchmark::State& state)
{
    Board board = DeadBoard();
    for (auto _ : state) benchmark::DoNotOptimize(board.CheckNoResult());
}
BENCHMARK(MoveSearch_DeadBoard);

// A whole attempt at level 1-1, start tip included, 1/60 s frames, first legal move, no drawing.
void WholeAttempt_Level1_1(benchmark::State& state)
{
    spdlog::set_level(spdlog::level::warn);
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml");
    std::stringstream text;
    text << in.rdbuf();
    GameConfigModel::LevelDatasSet(text.str());
    GamePlayHost host;
    std::uint64_t seed = 1;
    long frames = 0;
    for (auto _ : state) {
        // Attempts take seeds 1, 2, 3 and so on, which averages over different games.
        engine::Random::Seed(seed++);
        LevelAttempt attempt(&host);
        AttemptResult r = AttemptBot::Play(attempt);
        frames += r.frames;
        benchmark::DoNotOptimize(r.won);
    }
    // kIsRate divides the count by the measured time: 500 attempts in 2 s give 250.
    state.counters["attempts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/attempt"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeAttempt_Level1_1)->Unit(benchmark::kMillisecond);

} // namespace
