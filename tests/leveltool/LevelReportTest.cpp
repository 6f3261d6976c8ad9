// The report's judgement of a whole set: the sawtooth targets, the floor and the luck flags, and the
// luck figures each level carries (spread across seed blocks, boards that decide the attempt).
#include <algorithm>

#include <gtest/gtest.h>

#include "leveltool/LevelReport.h"

using namespace lumorisle::levels;

namespace {

LevelStats Level(int world, int map, int winsOf100)
{
    LevelStats s;
    s.world = world;
    s.map = map;
    s.runs = 100;
    s.wins = winsOf100;
    for (int i = 0; i < 100; ++i) s.runWins += i < winsOf100 ? '1' : '0';
    return s;
}

// A set meeting every target: island means falling, finales the peaks, breathers after them.
std::vector<LevelStats> GoodSet()
{
    std::vector<LevelStats> set;
    for (int w = 1; w <= 8; ++w)
        for (int m = 1; m <= 20; ++m) {
            int base = 96 - 6 * (w - 1);
            int wins = m == 20 ? base - 10 : m == 1 && w > 1 ? 100 - 6 * (w - 2) : base;
            set.push_back(Level(w, m, wins));
        }
    return set;
}

} // namespace

TEST(LevelReport, TargetsNameEachBrokenRuleOfTheSawtooth)
{
    EXPECT_EQ(LevelReport::TargetProblems(GoodSet()), std::vector<std::string> {});
    struct Case {
        const char* what;
        int world, map, wins;
        const char* problem;
    };
    const Case cases[] = {
        { "island 1 too hard", 1, 7, 84, "1-7 is won 84 %; island 1 needs 85 % or more" },
        { "below the floor", 8, 5, 24, "8-5 is won 24 %, below the floor of 25 %" },
        { "finale not the peak", 3, 9, 74,
            "3-9 (74 %) is as hard as the finale of island 3 (74 %) or harder" },
        { "no breather", 4, 1, 83, "4-1 (83 %) is not 10 points easier than the finale 3-20 (74 %)" },
    };
    for (const Case& c : cases) {
        std::vector<LevelStats> set = GoodSet();
        set[static_cast<size_t>((c.world - 1) * 20 + c.map - 1)] = Level(c.world, c.map, c.wins);
        std::vector<std::string> problems = LevelReport::TargetProblems(set);
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end()) << c.what;
    }
    // An island easier on average than the one before.
    std::vector<LevelStats> set = GoodSet();
    for (int m = 2; m <= 19; ++m) set[static_cast<size_t>(5 * 20 + m - 1)] = Level(6, m, 95);
    std::vector<std::string> problems = LevelReport::TargetProblems(set);
    EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                  [](const std::string& p) { return p.find("island 6 (") == 0; }),
        problems.end());
    // A luck-flagged level counts against islands 1 and 2 only.
    set = GoodSet();
    for (int w : { 2, 3 }) {
        LevelStats& s = set[static_cast<size_t>((w - 1) * 20 + 4)];
        s.luckBoards = 20;
        s.decidedWon = 8;
        s.decidedLost = 5;
    }
    problems = LevelReport::TargetProblems(set);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "2-5 depends mostly on luck (65 % of its first boards decide it)");
    // Not the whole set: no judgement.
    set.resize(40);
    EXPECT_EQ(LevelReport::TargetProblems(set),
        std::vector<std::string> { "40 levels were played; the targets are for all 160" });
}

TEST(LevelStats, SpreadAcrossSeedBlocksAndTheLuckFlag)
{
    LevelStats s;
    s.runs = 20;
    s.runWins = "11111111110000000000"; // the first half of the seeds all won, the second all lost
    s.wins = 10;
    LevelStats::Spread spread = s.BlockSpread(10);
    EXPECT_EQ(spread.blocks, 10);
    EXPECT_DOUBLE_EQ(spread.low, 0);
    EXPECT_DOUBLE_EQ(spread.high, 1);
    EXPECT_DOUBLE_EQ(spread.deviation, 0.5);
    s.runWins = "10101010101010101010";
    spread = s.BlockSpread(10);
    EXPECT_DOUBLE_EQ(spread.low, 0.5);
    EXPECT_DOUBLE_EQ(spread.high, 0.5);
    EXPECT_DOUBLE_EQ(spread.deviation, 0);
    s.runWins = "1";
    EXPECT_EQ(s.BlockSpread(10).blocks, 1);

    struct Case {
        int boards, won, lost;
        bool flagged;
    };
    const Case cases[] = {
        { 0, 0, 0, false }, // no replays: nothing known
        { 20, 6, 5, true }, // more than half decided, both ways
        { 20, 12, 0, false }, // decided, but always won: skill does not matter, luck does not either
        { 20, 3, 3, false }, // few boards decide it
        { 20, 8, 2, false }, // decided both ways, but the lost ones are rare
    };
    for (const Case& c : cases) {
        s.luckBoards = c.boards;
        s.decidedWon = c.won;
        s.decidedLost = c.lost;
        EXPECT_EQ(s.LuckFlagged(), c.flagged) << c.boards << " " << c.won << " " << c.lost;
    }
}
