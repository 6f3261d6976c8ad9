// Hits of specials and their chains, obstacles, pickups, new coins and spreading locks.
#include "BoardFixture.h"

namespace lumorisle::test {
namespace {

class EffectsTest : public BoardTest {
protected:
    // Yellow and green alternate in both directions, 32 of each, so the board starts without a run
    // and whatever is emptied is the doing of the effect under test.
    std::vector<std::string> Checker()
    {
        std::vector<std::string> rows;
        for (int r = 0; r < 8; ++r) rows.push_back(r % 2 ? "GYGYGYGY" : "YGYGYGYG");
        return rows;
    }
    // Counts cells waiting to be filled. The tests that use it never run a fall pass, so emptied
    // cells stay in NeedFall and can be counted after the effect.
    int Emptied() const
    {
        int n = 0;
        for (const Jewel& j : board.cells) n += j.Action == JewelAction::NeedFall;
        return n;
    }
};

TEST_F(EffectsTest, BombInTheCornerClearsWhatIsOnTheBoard)
{
    Grid(Checker());
    board.At(0, 0).SetBuff(Buff::Bomb);
    board.UseItems(P(0, 0), false);
    // The bomb reaches one cell in each direction. Around (0, 0) that square is cut down to rows 0
    // and 1 and columns 0 and 1, which leaves 4 cells of 9.
    EXPECT_EQ(Emptied(), 4);
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) EXPECT_EQ(board.At(r, c).kind, JewelKind::none);
}

TEST_F(EffectsTest, LineSpecialsSpareChipsAndUnlockLockedJewels)
{
    auto rows = Checker();
    // Column 1 is a chip and column 4 a stone; the special goes on column 3 and the lock on column
    // 6.
    rows[3] = "YcYGsGYG";
    Grid(rows);
    board.At(3, 3).SetBuff(Buff::RowClear);
    board.At(3, 6).SetDot(Dot::Lock);
    board.UseItems(P(3, 3), false);
    EXPECT_EQ(board.At(3, 1).kind, JewelKind::chip) << "chips are never destroyed";
    EXPECT_EQ(board.At(3, 4).kind, JewelKind::none) << "stone goes under an effect";
    EXPECT_EQ(board.At(3, 6).kind, JewelKind::Yellow) << "a locked jewel keeps its piece";
    EXPECT_EQ(board.At(3, 6).dot, Dot::None);
    for (int c : {0, 2, 3, 5, 7}) EXPECT_EQ(board.At(3, c).Action, JewelAction::NeedFall) << c;
    // Eight cells in the row, less the chip and the locked jewel, make 6; the stone is among them.
    EXPECT_EQ(Emptied(), 6);
    EXPECT_EQ(host.Count("zhenghang"), 1);
}

TEST_F(EffectsTest, EffectsChain)
{
    // A bomb whose area holds a column-clear special also clears that column.
    Grid(Checker());
    board.At(4, 4).SetBuff(Buff::Bomb);
    board.At(5, 5).SetBuff(Buff::ColumnClear);
    board.UseItems(P(4, 4), false);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(board.At(r, 5).Action, JewelAction::NeedFall) << r;
    // The square covers rows 3 to 5 and columns 3 to 5. Three cells of column 5 are already in it,
    // so the column adds 8 - 3 = 5 and the total is 14.
    EXPECT_EQ(Emptied(), 9 + 5) << "the bomb's square and the rest of the column";

    // A locked special fires and stays, without its lock.
    Grid(Checker());
    board.At(2, 2).SetBuff(Buff::RowClear);
    board.At(2, 2).SetDot(Dot::Lock);
    board.UseItems(P(2, 2), false);
    EXPECT_EQ(board.At(2, 2).buff, Buff::RowClear);
    EXPECT_EQ(board.At(2, 2).dot, Dot::None);
    // The whole row but the special itself, which lost its lock instead of its piece: 8 - 1 = 7.
    EXPECT_EQ(Emptied(), 7);
}

TEST_F(EffectsTest, SameColorSpecialReachedByAnEffectClearsTheMostCommonColour)
{
    auto rows = Checker();
    // The last two rows hold 10 reds, 5 blues and the special, so neither colour comes near the 24
    // yellows and 24 greens.
    rows[6] = "RSRBRBRR";
    rows[7] = "RRBRBRRB"; // 24 yellows and 24 greens above: a tie goes to the lower kind
    Grid(rows);
    EXPECT_EQ(board.MostCommonColor(), static_cast<int>(JewelKind::Yellow));
    // The special at (6, 1) is hit as an effect would hit it, with no swap partner to name a
    // colour, so the board has to choose one.
    board.UseItems(P(6, 1), false);
    EXPECT_EQ(board.At(6, 1).kind, JewelKind::none);
    for (const Jewel& j : board.cells) EXPECT_NE(j.kind, JewelKind::Yellow);
    EXPECT_EQ(host.Count("SameColor"), 1);
}

TEST_F(EffectsTest, SwapClearsOfTheSameColourSpecial)
{
    auto rows = Checker();
    rows[0] = "RSRGYGYR";
    Grid(rows);
    board.DisppearAllColor(static_cast<int>(JewelKind::Red), P(0, 1));
    for (const Jewel& j : board.cells) EXPECT_NE(j.kind, JewelKind::Red);
    // DisppearAllColor takes the colour it is given and leaves the special at (0, 1) in place, so
    // code that calls it for a swap must remove the special itself.
    EXPECT_EQ(board.At(0, 1).kind, JewelKind::Special) << "the swap itself uses the special up";
    Grid(rows);
    board.DisppearAll();
    // DisppearAll spares nothing: the number from Kind() is below 0 for each cell, the special's
    // included.
    for (const Jewel& j : board.cells) EXPECT_LT(j.Kind(), 0);
}

TEST_F(EffectsTest, PickupsPayOnArrival)
{
    Grid(Checker());
    board.At(2, 2).SetDot(Dot::Coin);
    board.At(5, 5).SetBuff(Buff::TimeLimit);
    int credits = 0;
    // Adds a count of CreditLimit calls, which RecordingHost does not keep. A local struct cannot
    // use the local variables of the function around it, so the counter comes in through a
    // pointer.
    struct CreditHost : RecordingHost {
        int* credits;
        void CreditLimit() override { ++*credits; }
    } h;
    h.credits = &credits;
    // From here on the board reports to h, so money and sounds are read from h and not from the
    // fixture's host.
    board.SetHost(&h);
    board.UseItems(P(2, 2), false);
    board.UseItems(P(5, 5), false);
    EXPECT_EQ(h.money, 0);
    EXPECT_TRUE(board.HasPickupInFlight());
    // 41 frames are 0.683 s, just short of the 0.7 s flight, and two more make 0.717 s. Frame 42
    // would be 0.7 s exactly, where rounding could decide either way, so the test steps over it.
    Frames(41);
    EXPECT_EQ(h.money, 0) << "0.7 s of flight";
    Frames(2);
    // One coin is worth 5, paid when the pickup arrives and not when the jewel is cleared.
    EXPECT_EQ(h.money, 5);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(h.Count("getcoin"), 1);
    EXPECT_EQ(h.Count("addtime"), 1);
    EXPECT_FALSE(board.HasPickupInFlight());
}

TEST_F(EffectsTest, NewCoinGoesOnAPlainJewelAndNeverLoops)
{
    Grid(Checker());
    board.AddCoinorLock(Dot::Coin);
    int coins = 0;
    for (const Jewel& j : board.cells) coins += j.dot == Dot::Coin;
    EXPECT_EQ(coins, 1);
    // A board without a plain jewel gets no coin.
    Grid(std::vector<std::string>(8, "wswscSSc"));
    // With no candidate among the 64 cells, a search that kept drawing random cells until one
    // fitted would never return, so coming back at all is part of the test.
    board.AddCoinorLock(Dot::Coin);
    for (const Jewel& j : board.cells) EXPECT_NE(j.dot, Dot::Coin);
}

TEST_F(EffectsTest, LocksSpreadBelowFirstAndStopAtFortyObstacles)
{
    Grid(Checker());
    board.At(3, 3).SetDot(Dot::Lock);
    board.AddCoinorLock(Dot::Lock);
    // All four neighbours of (3, 3) are plain jewels, so the result shows the order of preference
    // and not a lack of choice.
    EXPECT_EQ(board.At(4, 3).dot, Dot::Lock);
    // Bottom row: no cell below, so the one to the right.
    Grid(Checker());
    board.At(7, 3).SetDot(Dot::Lock);
    board.AddCoinorLock(Dot::Lock);
    EXPECT_EQ(board.At(7, 4).dot, Dot::Lock);
    // Ice never spreads.
    Grid(Checker());
    board.At(3, 3).SetDot(Dot::Frozen);
    board.AddCoinorLock(Dot::Lock);
    // The frozen cell itself is the 1: ice counts as an obstacle although it does not spread.
    EXPECT_EQ(board.BlockCount(), 1);
    // 40 counted cells stop the spread; 39 do not.
    for (int counted : {39, 40}) {
        auto rows = Checker();
        // Wood fills the board from the top left, and the lock set below makes up the last counted
        // cell. For 39 that is 38 wood: rows 0 to 3 and six cells of row 4. Row 7 stays free of
        // wood, so the lock at (7, 0) has room to spread and only the limit can stop it.
        for (int i = 0; i < counted - 1; ++i) rows[static_cast<size_t>(i / 8)][static_cast<size_t>(i % 8)] = 'w';
        Grid(rows);
        board.At(7, 0).SetDot(Dot::Lock);
        int before = board.BlockCount();
        board.AddCoinorLock(Dot::Lock);
        EXPECT_EQ(board.BlockCount(), counted >= 40 ? before : before + 1) << counted;
    }
}

TEST_F(EffectsTest, CountdownsGoDownWithMovesButWaitAtZero)
{
    Grid(Checker());
    board.At(3, 4).SetDot(Dot::TimeLimit);
    // One move is left: the first call takes it to 0 and the second must not take it to -1, the
    // value that marks a cell without a countdown.
    board.At(3, 4).SetTimeLimit(1);
    board.AddTimeLimitTime();
    EXPECT_EQ(board.At(3, 4).timeLimit, 0);
    // The text shown on the cell has to follow the number.
    EXPECT_EQ(board.At(3, 4).Tex_Limit, "0");
    board.AddTimeLimitTime();
    EXPECT_EQ(board.At(3, 4).timeLimit, 0);
    // The pass over the board leaves cells without a countdown at -1.
    EXPECT_EQ(board.At(0, 0).timeLimit, -1);
}

} // namespace
} // namespace lumorisle::test
