// Column and diagonal falls, refill from above, landing, and chips collected at the bottom row.
#include "BoardFixture.h"

namespace lumorisle::test {
namespace {

// The colour depends on whether row + column is even (yellow) or odd (green), so a piece that
// moves an odd number of rows shows up as a change of colour in its new cell.
std::vector<std::string> Checker()
{
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) rows.push_back(r % 2 ? "GYGYGYGY" : "YGYGYGYG");
    return rows;
}

class FallTest : public BoardTest {
protected:
    // Clears a cell through the jewel's own call, which leaves it in NeedFall, the state the fall
    // passes look for.
    void Empty(int r, int c) { board.At(r, c).ShowDisppear(); }
};

TEST_F(FallTest, ColumnFallAndRefillFromAbove)
{
    Grid(Checker());
    std::vector<Jewel*> before;
    // Addresses are kept as well as kinds, to tell a piece moving between cells from the cell
    // objects themselves changing places.
    for (int r = 0; r < 8; ++r) before.push_back(&board.At(r, 2));
    JewelKind fourKind = board.At(4, 2).kind, zeroKind = board.At(0, 2).kind;
    // Three cells go, so the rest of the column drops three rows. Since three is odd, (7, 2) turns
    // from green to the yellow of (4, 2), and a column that had not moved would fail.
    for (int r = 5; r <= 7; ++r) Empty(r, 2);
    EXPECT_TRUE(board.CheckJewelsEffect());
    board.SetJewelsFallColumn();
    // The column pass sets fallfirst; fallsecond belongs to the diagonal pass, which has not run
    // yet.
    EXPECT_TRUE(board.fallfirst);
    EXPECT_FALSE(board.fallsecond);
    EXPECT_EQ(board.At(7, 2).kind, fourKind);
    EXPECT_EQ(board.At(3, 2).kind, zeroKind);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(board.At(r, 2).Action, JewelAction::Falling) << r;
    // The five pieces start where they stood, three rows up; the new jewels start in rows -1, -2, -3.
    EXPECT_EQ(board.At(7, 2).CurPosition, Board::PositionOf(P(4, 2)));
    EXPECT_EQ(board.At(2, 2).CurPosition, Board::PositionOf(P(-1, 2)));
    EXPECT_EQ(board.At(1, 2).CurPosition, Board::PositionOf(P(-2, 2)));
    EXPECT_EQ(board.At(0, 2).CurPosition, Board::PositionOf(P(-3, 2)));
    EXPECT_EQ(&board.At(7, 2), before[7]) << "cell objects keep their places when pieces fall";
    EXPECT_TRUE(board.CheckJewelsFalling());
    // One second is enough for a drop of three rows and the bounce after it.
    Frames(60);
    EXPECT_FALSE(board.CheckJewelsFalling());
    EXPECT_FALSE(board.CheckJewelsEffect());
    for (int r = 0; r < 8; ++r) EXPECT_EQ(board.At(r, 2).Action, JewelAction::None);
    EXPECT_TRUE(board.CheckJewelsStand());
}

TEST_F(FallTest, ALockedCellStopsTheColumnAndTheNeighboursSlideInOneFromEachSide)
{
    Grid(Checker());
    // The lock sits directly above the three cells emptied next, so columns 2 and 4 are the only
    // way in.
    board.At(4, 3).SetDot(Dot::Lock);
    for (int r = 5; r <= 7; ++r) Empty(r, 3);
    board.SetJewelsFallColumn();
    for (int r = 5; r <= 7; ++r) EXPECT_EQ(board.At(r, 3).Action, JewelAction::NeedFall) << "nothing falls through a lock";
    EXPECT_EQ(board.At(4, 3).Action, JewelAction::None);
    EXPECT_TRUE(board.CheckJewelsEffect());
    // The diagonal pass takes one piece from each side: (6, 2) slides to (7, 3) and (5, 4) to (6,
    // 3). Cell (5, 3) has to wait, and the two cells the pieces left are now in NeedFall
    // themselves, which is work for the next column pass.
    board.SetJewelsFallsecond();
    EXPECT_TRUE(board.fallsecond);
    EXPECT_FALSE(board.fallfirst) << "a slide sends the column pass round again";
    EXPECT_EQ(board.At(7, 3).Action, JewelAction::Falling) << "from the upper left";
    EXPECT_EQ(board.At(6, 3).Action, JewelAction::Falling) << "from the upper right";
    EXPECT_EQ(board.At(5, 3).Action, JewelAction::NeedFall);
    EXPECT_EQ(board.At(6, 2).Action, JewelAction::NeedFall);
    EXPECT_EQ(board.At(5, 4).Action, JewelAction::NeedFall);
}

TEST_F(FallTest, AChipIsCollectedOnTheFrameItComesToRest)
{
    auto rows = Checker();
    // This chip falls two rows to the bottom. The one in row 6 never gets there, so the goal stays
    // at one of two.
    rows[5][0] = 'c';
    rows[6][5] = 'c';
    Grid(rows);
    Empty(7, 0);
    Empty(6, 0);
    board.SetJewelsFallColumn();
    Jewel& landing = board.At(7, 0);
    ASSERT_EQ(landing.kind, JewelKind::chip);
    int frames = 0;
    // The limit of 120 frames, two seconds, ends the loop if the chip is never collected; the
    // check after the loop then fails instead of the test hanging.
    while (landing.kind == JewelKind::chip && frames < 120) {
        board.UpdateCells(1.0f / 60);
        // Read before CheckComplete, because collecting the chip changes Action to NeedFall and
        // the state at landing would be lost.
        bool atRest = landing.Action == JewelAction::None;
        board.CheckComplete();
        if (!atRest) {
            EXPECT_EQ(landing.kind, JewelKind::chip) << "not collected while still bouncing, frame " << frames;
        }
        ++frames;
    }
    EXPECT_EQ(landing.kind, JewelKind::none);
    EXPECT_EQ(landing.Action, JewelAction::NeedFall);
    EXPECT_TRUE(board.IsFlyingTime);
    EXPECT_FLOAT_EQ(board.GameFailDelay, 1);
    // Flag 0 belongs to the chip that fell, the first of the two in board order.
    EXPECT_TRUE(board.ChipFlying[0]);
    int coins = 0;
    for (const Jewel& j : board.cells) coins += j.dot == Dot::Coin;
    EXPECT_EQ(coins, 1) << "collecting a chip places a coin";
    EXPECT_EQ(host.Count("JewelFall"), 1);

    // The goal counts the chip when its icon has arrived, 1.5 s later.
    for (int i = 0; i < 89; ++i) board.TickTimers(1.0f / 60);
    EXPECT_EQ(board.LeftChipsCount, 2);
    board.TickTimers(2.0f / 60);
    EXPECT_EQ(board.LeftChipsCount, 1);
    EXPECT_EQ(board.Text_ChipsCollect, "1/2");
    EXPECT_FALSE(board.IsFlyingTime);
    // One chip is still on the board, so the goal is not complete.
    EXPECT_FALSE(board.isCollectOver);
}

TEST_F(FallTest, ManyLandingsInOneFramePlayOneSound)
{
    Grid(Checker());
    // Each column drops by one row, so all eight pieces land in the same frame.
    for (int c = 0; c < 8; ++c) Empty(7, c);
    board.SetJewelsFallColumn();
    for (int i = 0; i < 40; ++i) {
        board.UpdateCells(1.0f / 60);
        // The sound delays run down here as well, so the single sound has to come from the
        // throttle at work and not from a delay that stands still.
        board.LowerSoundDelays(1.0f / 60);
    }
    EXPECT_EQ(host.Count("JewelFall"), 1);
}

TEST_F(FallTest, WhatCanStillBeFilled)
{
    Grid(Checker());
    EXPECT_FALSE(board.CheckJewelsEffect());
    Empty(0, 5);
    EXPECT_TRUE(board.CheckJewelsEffect()) << "the top row is refilled from above";
    Grid(Checker());
    // A cell can be fed from straight above or from either upper neighbour. For (4, 3) those are
    // (3, 2), (3, 3) and (3, 4), here wood, stone and ice, none of which can move.
    board.At(3, 2).SetColor(JewelKind::wood);
    board.At(3, 3).SetColor(JewelKind::stone);
    board.At(3, 4).SetDot(Dot::Frozen);
    Empty(4, 3);
    EXPECT_FALSE(board.CheckJewelsEffect()) << "walled in from above";
    // Without its ice the jewel at (3, 4) can slide down to the left, and one open way is enough.
    board.At(3, 4).SetDot(Dot::None);
    EXPECT_TRUE(board.CheckJewelsEffect());
}

TEST_F(FallTest, AChipRestingAboveACellStillFillingIsNeverOverwritten)
{
    // Column 5, top to bottom: a jewel, a chip at rest, a cell still being filled, an empty cell.
    auto rows = Checker();
    rows[2][5] = 'c';
    Grid(rows);
    Empty(4, 5);
    // Set by hand to catch the column in mid-fall: the cell under the chip is taken but not yet at
    // rest, while the one below it is empty.
    board.At(3, 5).Action = JewelAction::Falling;
    board.SetJewelsFallColumn();
    // Counting over the whole board finds a chip that was copied as well as one that was lost; the
    // last check then makes sure it has not moved.
    int chips = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (board.At(r, c).kind == JewelKind::chip) ++chips;
    EXPECT_EQ(chips, 1) << "the chip must survive the column pass";
    EXPECT_EQ(board.At(2, 5).kind, JewelKind::chip);
}

} // namespace
} // namespace lumorisle::test
