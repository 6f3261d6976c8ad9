// The move search, the hint list, dead boards and the reshuffle.
#include "BoardFixture.h"

namespace lumorisle::test {
namespace {

// Colours (column + row) mod 3: no two alike touch and no swap can line three up.
std::vector<std::string> Dead()
{
    std::vector<std::string> rows;
    const char* colours = "YBR";
    for (int r = 0; r < 8; ++r) {
        std::string line;
        // Row 0 reads YBRYBRYB and row 1 BRYBRYBR: each colour runs along the diagonals down to
        // the left, so cells that share a side always differ.
        for (int c = 0; c < 8; ++c) line += colours[(c + r) % 3];
        rows.push_back(line);
    }
    return rows;
}

class HintTest : public BoardTest {};

TEST_F(HintTest, ADeadBoardHasNoMoveEvenWithASameColourSpecial)
{
    Grid(Dead());
    // Mind the sense of the result: CheckNoResult gives true when there is a move and false on a
    // dead board, and it fills breathlist with the hint.
    EXPECT_FALSE(board.CheckNoResult());
    EXPECT_TRUE(board.breathlist.empty());
    auto rows = Dead();
    rows[3][3] = 'S';
    Grid(rows);
    EXPECT_FALSE(board.CheckNoResult()) << "swaps with the special do not count";
}

TEST_F(HintTest, TheOnlyMoveInTheBottomRightCornerIsFoundAndHinted)
{
    auto rows = Dead();
    // Green does not occur in the dead pattern, so these three are the only greens. Swapping (6,
    // 7) with (7, 7) lines them up in columns 5 to 7 of row 7, and no other swap makes a run.
    rows[7][5] = rows[7][6] = rows[6][7] = 'G';
    Grid(rows);
    Point from, to;
    ASSERT_TRUE(board.FindFirstMove(&from, &to, nullptr));
    // The search goes through the rows from the top, so it meets the swap from the cell in row 6
    // and not from its partner in row 7.
    EXPECT_EQ(from, Point(6, 7));
    EXPECT_EQ(to, Point(7, 7));
    ASSERT_TRUE(board.CheckNoResult());
    // The jewel to be moved comes first, then the two it will join, the nearer one before the
    // other.
    EXPECT_EQ(board.breathlist, (std::vector<Vec2>{P(6, 7), P(7, 6), P(7, 5)}));
    board.JewelBreath();
    EXPECT_TRUE(board.isHint);
    // Eight frames are 0.133 s, a little past the 0.125 s of growth, so the scale must stop at 1.1
    // and not overshoot.
    Frames(8);
    EXPECT_FLOAT_EQ(board.At(6, 7).CurScale, 1.1f) << "grows to 1.1 in 0.125 s";
    Frames(16);
    EXPECT_LT(board.At(6, 7).CurScale, 1.0f) << "then swings towards 0.9";
    // A jewel outside the hint keeps its size.
    EXPECT_FLOAT_EQ(board.At(0, 0).CurScale, 1);
    board.JewelBreathStop();
    EXPECT_FALSE(board.isHint);
    // No frame runs between the stop and this check: the size goes back to 1 at once.
    EXPECT_FLOAT_EQ(board.At(6, 7).CurScale, 1);
    EXPECT_FALSE(board.At(6, 7).begintobreath);
}

// Checks the fast search against the plain one: try each cell with each neighbour through
// CheckExchange and keep the first swap that makes a run. Both must agree on whether there is a
// move and on which one comes first.
TEST_F(HintTest, MoveSearchAgreesWithTheSwapTestOnRandomBoards)
{
    const char* colours = "YBRG";
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> rows(8, std::string(8, 'Y'));
        for (auto& line : rows)
            for (char& ch : line) ch = colours[engine::Random::Range(0, 4)];
        // The different divisors mix the special cases: round 12 gets a special and a chip, round
        // 35 a lock and a falling cell. A later letter may land on an earlier one, which does no
        // harm.
        if (round % 3 == 0) rows[static_cast<size_t>(engine::Random::Range(0, 8))][static_cast<size_t>(engine::Random::Range(0, 8))] = 'S';
        if (round % 4 == 0) rows[static_cast<size_t>(engine::Random::Range(0, 8))][static_cast<size_t>(engine::Random::Range(0, 8))] = 'c';
        Grid(rows);
        board.hasBoard = round % 2 == 0;
        if (round % 5 == 0) board.At(engine::Random::Range(0, 8), engine::Random::Range(0, 8)).SetDot(Dot::Lock);
        if (round % 7 == 0) board.At(engine::Random::Range(0, 8), engine::Random::Range(0, 8)).Action = JewelAction::Falling;
        Point expectFrom{-1, -1}, expectTo{-1, -1};
        bool found = false;
        // Up, right, down, left. The first hit is compared, so this order has to match the one in
        // FindFirstMove; changing either alone makes the test fail. At the edges the partner lies
        // off the board, at -1 or 8, and CheckExchange has to cope with that.
        static constexpr int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
        for (int i = 0; i < 8 && !found; ++i)
            for (int j = 0; j < 8 && !found; ++j)
                for (int d = 0; d < 4 && !found; ++d)
                    if (board.CheckExchange(i, j, i + dr[d], j + dc[d]) == ExchangeResult::NeedMove) {
                        found = true;
                        expectFrom = {i, j};
                        expectTo = {i + dr[d], j + dc[d]};
                    }
        // Both sides start at -1, so on a board without a move the comparison also shows that
        // FindFirstMove leaves its outputs alone.
        Point from{-1, -1}, to{-1, -1};
        EXPECT_EQ(board.FindFirstMove(&from, &to, nullptr), found) << round;
        EXPECT_EQ(from, expectFrom) << round;
        EXPECT_EQ(to, expectTo) << round;
    }
}

TEST_F(HintTest, ReshuffleMovesOnlyFreeJewelsAndTheirOverlays)
{
    auto rows = Dead();
    rows[0][0] = 'c';
    rows[1][1] = 'w';
    rows[2][2] = 's';
    rows[3][3] = '.';
    Grid(rows);
    board.At(4, 4).SetDot(Dot::Lock);
    board.At(5, 5).SetDot(Dot::Frozen);
    board.At(6, 6).SetDot(Dot::Coin);
    board.At(6, 7).SetDot(Dot::TimeLimit);
    board.At(6, 7).SetTimeLimit(9);
    // A reshuffle moves the cell objects themselves, unlike a fall, which moves pieces between
    // objects that stay put. Comparing addresses therefore shows whether a cell was moved.
    std::vector<const Jewel*> fixed = {&board.At(0, 0), &board.At(1, 1), &board.At(2, 2), &board.At(3, 3),
                                       &board.At(4, 4), &board.At(5, 5)};
    const Jewel* coin = &board.At(6, 6);
    const Jewel* countdown = &board.At(6, 7);
    board.isRandom = true;
    board.ResetSprites(2);
    EXPECT_EQ(host.Count("xuanfeng"), 1);
    // Six cells stay: chip, wood, stone, the empty one, the locked one and the frozen one. The
    // other 58 travel, coin and countdown included.
    EXPECT_EQ(board.randomMoveCount, 64 - 6);
    EXPECT_TRUE(board.IsReseting);
    EXPECT_EQ(&board.At(0, 0), fixed[0]);
    EXPECT_EQ(&board.At(1, 1), fixed[1]);
    EXPECT_EQ(&board.At(2, 2), fixed[2]);
    EXPECT_EQ(&board.At(3, 3), fixed[3]);
    EXPECT_EQ(&board.At(4, 4), fixed[4]);
    EXPECT_EQ(&board.At(5, 5), fixed[5]);
    EXPECT_EQ(coin->dot, Dot::Coin);
    EXPECT_EQ(countdown->timeLimit, 9);
    EXPECT_EQ(&board.At(coin->RowColumn), coin) << "the grid and the cell agree on its place";
    // Every cell object is in exactly one place.
    std::vector<int> seen(64, 0);
    // The distance from the first cell gives each object its number. A 0 in seen would be an
    // object lost from the grid, a 2 one that stands in two places.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) ++seen[static_cast<size_t>(&board.At(r, c) - &board.cells[0])];
    for (int n : seen) EXPECT_EQ(n, 1);
    // 107 ticks are 1.783 s and the double tick brings it to 1.817 s, one step to each side of the
    // 1.8 s.
    for (int i = 0; i < 107; ++i) board.TickTimers(1.0f / 60);
    EXPECT_GT(board.randomMoveCount, 0) << "1.8 s of travel";
    board.TickTimers(2.0f / 60);
    EXPECT_EQ(board.randomMoveCount, 0);
    // The travel timers bring the count to 0; this call then ends the reshuffle and raises
    // isCheckJewels.
    board.AutoReSetComplete();
    EXPECT_FALSE(board.isRandom);
    EXPECT_FALSE(board.IsReseting);
    EXPECT_TRUE(board.isCheckJewels);
}

} // namespace
} // namespace lumorisle::test
