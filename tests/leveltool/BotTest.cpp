// The bots' view of a board: the legal swaps, the one-swap look-ahead and the greedy and random choices.
#include <algorithm>

#include <gtest/gtest.h>

#include "LevelXml.h"
#include "board/BoardText.h"
#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/LevelAttempt.h"
#include "leveltool/GreedyBot.h"
#include "leveltool/LegalMoves.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/LookaheadBot.h"
#include "leveltool/MoveEvaluator.h"
#include "leveltool/RandomBot.h"
#include <spdlog/spdlog.h>

using namespace lumorisle;
using namespace lumorisle::levels;

namespace {

// Yellow, blue and red in diagonal stripes: no line and no swap that makes one. The tests change a few
// cells of it.
std::vector<std::string> Dead()
{
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string line;
        // The letter moves on by one with each step right or down, so three cells in a line always
        // differ. Row 0 reads Y B R Y B R Y B and row 1 starts one letter later, with B.
        for (int c = 0; c < 8; ++c) line += "YBR"[(r + c) % 3];
        rows.push_back(line);
    }
    return rows;
}

class BotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random source and the configuration are static and outlive a test, so both are set
        // anew before each one.
        engine::Random::Seed(21);
        GameConfigModel::UseJewelNo = { 1, 2, 3, 4 };
    }
    // A board at rest from letters; chips counted.
    void Grid(std::vector<std::string> rows)
    {
        // Both this check and its failure need Grid to return void, as ASSERT_TRUE leaves the
        // function with a plain return.
        std::string error;
        ASSERT_TRUE(BoardText::ApplyGrid(attempt.board, rows, &error)) << error;
        int chips = 0;
        for (const Jewel& j : attempt.board.cells) chips += j.kind == JewelKind::chip;
        // Total and left are equal because no chip has been collected yet. The letters only fill
        // the cells, so these counts must follow them.
        attempt.board.TotalChipsCount = attempt.board.LeftChipsCount = chips;
        // One flag for each chip, none of them in flight.
        attempt.board.ChipFlying.assign(static_cast<size_t>(chips), false);
    }
    Board& board() { return attempt.board; }
    // The order of the two cells matters: a move counts only as from a to b. Callers therefore
    // name the upper or left cell first, which is how the finder lists a pair. In a Point, X is
    // the row and Y the column.
    bool HasMove(const std::vector<SwapMove>& moves, Point a, Point b)
    {
        return std::any_of(
            moves.begin(), moves.end(), [&](const SwapMove& m) { return m.from == a && m.to == b; });
    }

    LevelAttempt attempt;
};

// Column 0 reads Y B R Y c R R B and R sits right of the bottom B: swapping (7,0) and (7,1) clears the
// three reds under the chip at (4,0), which falls to the bottom row.
std::vector<std::string> ChipOverThree()
{
    std::vector<std::string> rows = Dead();
    rows[4][0] = 'c';
    // This red joins the one already at (5, 0), so only (7, 0) is missing for three. The red for
    // it waits at (7, 1).
    rows[6][0] = 'R';
    return rows;
}

} // namespace

TEST_F(BotTest, LegalMovesAreTheSwapsTheInputCarriesOut)
{
    std::vector<std::string> rows = ChipOverThree();
    rows[0] = "RRYRBRYB"; // (0,2) Y with (0,3) R makes R R R across the top
    rows[1][2] = 'R'; // and (1,2) R can rise into (0,2) as well
    rows[3] = "YBRYBYYB"; // (3,3) Y into (3,4) lines up with (3,5) and (3,6), across the wall's place
    Grid(rows);
    std::vector<SwapMove> moves;
    LegalMoves::Find(board(), moves);
    EXPECT_TRUE(HasMove(moves, Point(7, 0), Point(7, 1)));
    EXPECT_TRUE(HasMove(moves, Point(0, 2), Point(0, 3)));
    EXPECT_TRUE(HasMove(moves, Point(0, 2), Point(1, 2)));
    EXPECT_TRUE(HasMove(moves, Point(3, 3), Point(3, 4)));
    for (const SwapMove& m : moves) {
        // The finder must agree with the board's own check, here for every swap it lists and not
        // just for the four looked up above.
        EXPECT_EQ(board().CheckExchange(m.from.X, m.from.Y, m.to.X, m.to.Y), ExchangeResult::NeedMove);
        EXPECT_TRUE(m.from.X < m.to.X || m.from.Y < m.to.Y) << "each pair once";
    }

    // A lock on a cell, or the wall between columns 3 and 4, takes its swaps away.
    board().At(7, 1).SetDot(Dot::Lock);
    // The same vector goes in again, so the old swaps must be dropped by the search, or the next
    // line would still find one.
    LegalMoves::Find(board(), moves);
    EXPECT_FALSE(HasMove(moves, Point(7, 0), Point(7, 1)));
    board().hasBoard = true;
    LegalMoves::Find(board(), moves);
    EXPECT_FALSE(HasMove(moves, Point(3, 3), Point(3, 4)));
    // This swap and the line it makes, columns 0 to 2, lie wholly left of the wall and so stay
    // legal.
    EXPECT_TRUE(HasMove(moves, Point(0, 2), Point(0, 3)));
}

TEST_F(BotTest, SameColourSpecialSwapsAreLegalButNotWithAChip)
{
    std::vector<std::string> rows = Dead();
    // Row 2 now reads R Y S c Y B R Y, which puts the special between an ordinary gem and a chip.
    rows[2][2] = 'S';
    rows[2][3] = 'c';
    Grid(rows);
    std::vector<SwapMove> moves;
    LegalMoves::Find(board(), moves);
    // Hands back the move itself rather than a yes or no, because the result stored in it is
    // checked too.
    auto at = [&](Point a, Point b) {
        return std::find_if(
            moves.begin(), moves.end(), [&](const SwapMove& m) { return m.from == a && m.to == b; });
    };
    // The lines below read through the iterator, which must not be the end.
    ASSERT_NE(at(Point(2, 1), Point(2, 2)), moves.end());
    EXPECT_EQ(at(Point(2, 1), Point(2, 2))->result, ExchangeResult::DisppearAllColor2);
    EXPECT_FALSE(at(Point(2, 1), Point(2, 2))->IsCounted());
    // The special takes a swap with the gem on its left, yet the chip on its right blocks one.
    EXPECT_EQ(at(Point(2, 2), Point(2, 3)), moves.end());
}

TEST_F(BotTest, LookAheadFollowsTheChipDownWithoutTouchingTheBoardOrTheRandomSource)
{
    Grid(ChipOverThree());
    std::vector<std::string> before = BoardText::ToGrid(board());
    engine::Random::Seed(99);
    MoveEvaluator evaluator;
    MoveOutcome o = evaluator.Evaluate(board(), { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove });
    // Drawn straight after the look-ahead. Seeding with 99 again and drawing once gives the same
    // number only if nothing was drawn in between.
    std::uint64_t next = engine::Random::Next();
    engine::Random::Seed(99);
    EXPECT_EQ(next, engine::Random::Next()) << "the look-ahead drew from the random source";
    EXPECT_EQ(BoardText::ToGrid(board()), before);

    EXPECT_TRUE(o.counted);
    EXPECT_EQ(o.chipsCollected, 1);
    // The cost counts the rows left to fall: from row 4 to row 7 that is 3, and 0 once the chip is
    // collected.
    EXPECT_FLOAT_EQ(o.chipCostBefore, 3);
    EXPECT_FLOAT_EQ(o.chipCostAfter, 0);
    EXPECT_EQ(o.cellsCleared, 3);
    EXPECT_FALSE(o.countdownExpired);
}

TEST_F(BotTest, LookAheadCountsObstaclesSpecialsCountdownsAndSpreadingLocks)
{
    struct Case {
        const char* name;
        // Plain function pointers, so the lambdas below can't capture anything. Each case stands
        // on the same starting board and its own change alone.
        void (*change)(Board&);
        SwapMove move;
        void (*check)(const MoveOutcome&);
    };
    const Case cases[] = {
        { "wood beside the line breaks", [](Board& b) { b.At(5, 1).SetColor(JewelKind::wood); },
            { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove },
            [](const MoveOutcome& o) { EXPECT_EQ(o.obstaclesBefore - o.obstaclesAfter, 1); } },
        { "a lock under the chip costs it a toll until cleared",
            [](Board& b) { b.At(6, 0).SetDot(Dot::Lock); },
            { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove },
            [](const MoveOutcome& o) {
                // Three rows to fall and 1.5 more for the lock at (6, 0), which lies in the chip's
                // way. The line clears that lock, so none is left to spread.
                EXPECT_FLOAT_EQ(o.chipCostBefore, 3 + 1.5f);
                EXPECT_EQ(o.obstaclesAfter, 0);
                EXPECT_FALSE(o.lockSpreads);
            } },
        { "four in a column make a special",
            [](Board& b) {
                // Column 7 already has red at (4, 7) and (7, 7). With this one at (5, 7), the red
                // coming from (6, 6) into (6, 7) completes rows 4 to 7.
                b.At(5, 7).SetColor(JewelKind::Red);
                b.At(6, 6).SetColor(JewelKind::Red);
            },
            { Point(6, 6), Point(6, 7), ExchangeResult::NeedMove },
            [](const MoveOutcome& o) {
                EXPECT_EQ(o.specialsBorn, 1);
                EXPECT_GT(o.specialValue, 0);
            } },
        { "a countdown at 1 left alone ends the attempt",
            [](Board& b) {
                // Far from column 0, where the line is made, so the move can't clear it and takes
                // its last step from 1 to 0.
                b.At(2, 5).SetDot(Dot::TimeLimit);
                b.At(2, 5).SetTimeLimit(1);
            },
            { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove },
            [](const MoveOutcome& o) { EXPECT_TRUE(o.countdownExpired); } },
        { "a countdown in the line is cleared",
            [](Board& b) {
                // Here the countdown is one of the three reds. It goes with the line before its
                // last step can end the attempt.
                b.At(6, 0).SetDot(Dot::TimeLimit);
                b.At(6, 0).SetTimeLimit(1);
            },
            { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove },
            [](const MoveOutcome& o) {
                EXPECT_FALSE(o.countdownExpired);
                EXPECT_FLOAT_EQ(o.countdownUrgencyBefore, 1);
                EXPECT_FLOAT_EQ(o.countdownUrgencyAfter, 0);
            } },
        { "a move that frees nothing lets a lock spread", [](Board& b) { b.At(1, 6).SetDot(Dot::Lock); },
            { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove },
            [](const MoveOutcome& o) { EXPECT_TRUE(o.lockSpreads); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lays the starting letters again, so the changes of the case before don't pile up.
        Grid(ChipOverThree());
        c.change(board());
        MoveEvaluator evaluator;
        c.check(evaluator.Evaluate(board(), c.move));
    }
}

// Judging a swap on the masks alone (plain runs of three falling straight down) and the full look-ahead
// find the same outcome, also where the masks alone must hand the swap over.
TEST_F(BotTest, JudgingOnMasksFindsTheFullLookAheadsOutcome)
{
    struct Case {
        const char* name;
        void (*change)(Board&);
        // Used by the cases that give no swap of their own: the three reds under the chip.
        SwapMove move = { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove };
    };
    const Case cases[] = {
        { "three under the chip, which falls to the bottom and is collected", [](Board&) {} },
        { "a coin in the line", [](Board& b) { b.At(6, 0).SetDot(Dot::Coin); } },
        { "a chip resting in the bottom row is collected",
            [](Board& b) { b.At(7, 5).SetColor(JewelKind::chip); } },
        { "a lock elsewhere spreads", [](Board& b) { b.At(1, 6).SetDot(Dot::Lock); } },
        { "a locked chip in the bottom row",
            [](Board& b) {
                b.At(7, 5).SetColor(JewelKind::chip);
                b.At(7, 5).SetDot(Dot::Lock);
            } },
        { "wood beside the line breaks", [](Board& b) { b.At(5, 1).SetColor(JewelKind::wood); } },
        { "a lock in the line", [](Board& b) { b.At(6, 0).SetDot(Dot::Lock); } },
        { "stone over the chip holds the column up",
            [](Board& b) { b.At(2, 0).SetColor(JewelKind::stone); } },
        { "stone beside the line stays", [](Board& b) { b.At(6, 1).SetColor(JewelKind::stone); } },
        { "a countdown elsewhere",
            [](Board& b) {
                // One move takes it from 3 to 2, so it counts down without ending the attempt.
                b.At(2, 5).SetDot(Dot::TimeLimit);
                b.At(2, 5).SetTimeLimit(3);
            } },
        { "ice in the line", [](Board& b) { b.At(5, 0).SetDot(Dot::Frozen); } },
        // The one at (2, 0) falls past the one at (4, 3): the urgency's sum is taken in another order.
        { "countdowns in the line, falling over it and beside it",
            [](Board& b) {
                // Each entry is row, column and moves left. Adding floats in another order can
                // change the last digits, and the outcomes are compared with ==, so both ways must
                // add in the same order even after (2, 0) has dropped below row 4.
                const int places[][3] = { { 6, 0, 4 }, { 2, 0, 2 }, { 0, 3, 2 }, { 4, 3, 4 }, { 6, 6, 2 } };
                for (const auto& p : places) {
                    b.At(p[0], p[1]).SetDot(Dot::TimeLimit);
                    b.At(p[0], p[1]).SetTimeLimit(p[2]);
                }
            } },
        { "a countdown falling to 0",
            [](Board& b) {
                // Above the chip in the column that falls, so it changes its place and runs out in
                // the same move.
                b.At(1, 0).SetDot(Dot::TimeLimit);
                b.At(1, 0).SetTimeLimit(1);
            } },
        // Red comes into (3, 3) between two reds on its left and three in its column.
        { "a run of four crossing a run of three",
            [](Board& b) {
                // Red already stands at (3, 2), (2, 3) and (5, 3). The swap brings red into (3,
                // 3), which completes columns 1 to 3 of row 3 and rows 2 to 5 of column 3: six
                // cells, as the crossing is shared.
                for (const Point& p : { Point(3, 1), Point(4, 3), Point(3, 4) })
                    b.At(p.X, p.Y).SetColor(JewelKind::Red);
            },
            { Point(3, 3), Point(3, 4), ExchangeResult::NeedMove } },
        { "the same with locks in both runs",
            [](Board& b) {
                for (const Point& p : { Point(3, 1), Point(4, 3), Point(3, 4) })
                    b.At(p.X, p.Y).SetColor(JewelKind::Red);
                // One in the row's run and one in the column's, so the two kinds of cover are each
                // met once.
                b.At(3, 2).SetDot(Dot::Lock);
                b.At(5, 3).SetDot(Dot::Frozen);
            },
            { Point(3, 3), Point(3, 4), ExchangeResult::NeedMove } },
        { "a bomb in the line, beside wood and stone",
            [](Board& b) {
                // The wood touches the line at (5, 0) and the stone touches the bomb's own cell,
                // so both are neighbours of the line even without the bomb.
                b.At(6, 0).SetBuff(Buff::Bomb);
                b.At(5, 1).SetColor(JewelKind::wood);
                b.At(6, 1).SetColor(JewelKind::stone);
            } },
        { "a row clear in the line sets off a same-colour special in its row",
            [](Board& b) {
                b.At(6, 0).SetBuff(Buff::RowClear);
                b.At(6, 4).SetColor(JewelKind::Special);
                b.At(6, 4).SetBuff(Buff::SameColor);
            } },
        { "a column clear in the line frees a lock twice reached",
            [](Board& b) {
                // Both effects start in column 0 and reach (2, 0), so the lock there is hit twice
                // within one swap.
                b.At(5, 0).SetBuff(Buff::ColumnClear);
                b.At(6, 0).SetBuff(Buff::RCClear);
                b.At(2, 0).SetDot(Dot::Lock);
            } },
        { "a locked bomb in the line",
            [](Board& b) {
                b.At(6, 0).SetBuff(Buff::Bomb);
                b.At(6, 0).SetDot(Dot::Lock);
            } },
        { "four in a column",
            [](Board& b) {
                // The same four reds as in the look-ahead test. More than a plain run of three, so
                // the masks alone can't settle it.
                b.At(5, 7).SetColor(JewelKind::Red);
                b.At(6, 6).SetColor(JewelKind::Red);
            },
            { Point(6, 6), Point(6, 7), ExchangeResult::NeedMove } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid(ChipOverThree());
        c.change(board());
        CompactBoard compact;
        compact.CopyFrom(board());
        // Measured once on the untouched board and given to both ways, so a difference can only
        // come from judging the swap.
        const MoveEvaluator::Before before = MoveEvaluator::Measure(compact);
        // Two evaluators, so that neither can lean on anything the other has worked out.
        MoveEvaluator quick, full;
        // The language doesn't fix which side of == runs first, and both read the same compact
        // board. Neither call may therefore leave a change in it.
        EXPECT_TRUE(quick.Judge(compact, before, c.move) == full.Evaluate(compact, before, c.move));
    }
}

TEST_F(BotTest, GreedyTakesTheSwapThatCollectsTheChip)
{
    std::vector<std::string> rows = ChipOverThree();
    // Offers a rival such as (0, 2) with (0, 3), which makes three reds but does nothing for the
    // chip. Without it the choice would prove little.
    rows[0] = "RRYRBRYB"; // other legal swaps, far from the chip
    Grid(rows);
    GreedyBot bot;
    std::optional<SwapMove> move = bot.Choose(attempt);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->from, Point(7, 0));
    EXPECT_EQ(move->to, Point(7, 1));
}

TEST_F(BotTest, GreedyClearsTheCountdownAboutToRunOut)
{
    std::vector<std::string> rows = ChipOverThree();
    rows[0] = "RRYRBRYB";
    Grid(rows);
    // This red is part of the line that swapping (0, 2) with (0, 3) makes across the top, so there
    // is a way to clear it in time.
    board().At(0, 0).SetDot(Dot::TimeLimit);
    board().At(0, 0).SetTimeLimit(1);
    MoveEvaluator evaluator;
    // Makes sure the two aims really conflict: the swap that collects the chip would let the
    // countdown run out.
    ASSERT_TRUE(
        evaluator.Evaluate(board(), { Point(7, 0), Point(7, 1), ExchangeResult::NeedMove }).countdownExpired);
    GreedyBot bot;
    std::optional<SwapMove> move = bot.Choose(attempt);
    ASSERT_TRUE(move);
    // Judged by its outcome and not by its cells, so any swap that keeps the attempt going will
    // do.
    EXPECT_FALSE(evaluator.Evaluate(board(), *move).countdownExpired)
        << "chose " << move->from.X << move->from.Y << "-" << move->to.X << move->to.Y;
}

TEST_F(BotTest, BotsPassOnABoardWithoutSwaps)
{
    Grid(Dead());
    GreedyBot greedy;
    RandomBot random;
    // With no legal swap the answer is an empty optional, not a made-up move.
    EXPECT_FALSE(greedy.Choose(attempt));
    EXPECT_FALSE(random.Choose(attempt));
}

TEST_F(BotTest, RandomBotPicksEveryLegalSwapAndNothingElse)
{
    std::vector<std::string> rows = ChipOverThree();
    rows[0] = "RRYRBRYB";
    rows[1][2] = 'R';
    Grid(rows);
    std::vector<SwapMove> legal;
    LegalMoves::Find(board(), legal);
    RandomBot bot;
    std::vector<int> picked(legal.size(), 0);
    // Choosing doesn't carry the swap out, so the board stays as it is and the list found above
    // holds for all 300 draws.
    for (int i = 0; i < 300; ++i) {
        std::optional<SwapMove> m = bot.Choose(attempt);
        ASSERT_TRUE(m);
        auto it = std::find_if(legal.begin(), legal.end(),
            [&](const SwapMove& s) { return s.from == m->from && s.to == m->to; });
        // A swap outside the legal list ends the test here, before it could be used as an index
        // below.
        ASSERT_NE(it, legal.end());
        ++picked[static_cast<size_t>(it - legal.begin())];
    }
    // Asks for more than a third of an even share, which leaves room for chance. With 5 legal
    // swaps the share is 60, so each must come up more than 20 times.
    for (int n : picked) EXPECT_GT(n, 300 / static_cast<int>(legal.size()) / 3);
}

TEST(LookaheadBot, SameSeedSameChoicesAndNoWeakerThanGreedy)
{
    spdlog::set_level(spdlog::level::warn);
    // Chips high up, few moves: a move that only looks good now is often the wrong one.
    lumorisle::test::LevelXml tight;
    tight.chip = "12,15";
    tight.Time = "B9";
    tight.Style = "5";
    // The level is written as XML and parsed like any other, then put in the static setting that
    // the calls for level 1-1 depend on.
    GameConfigModel::LevelSetting = LevelSetting::Parse(lumorisle::test::LevelXml::File({ tight }));
    ASSERT_TRUE(GameConfigModel::LevelSetting->Errors().empty());
    PlayOptions options;
    options.runs = 10;
    options.luckBoards = 0;
    LookaheadBot lookahead({ 4, 3, 2 });
    LevelStats first = LevelPlayer::PlayLevel(1, 1, lookahead, options);
    // The same bot object plays again, so equal results also show that it keeps nothing from the
    // first round that would change its choices.
    LevelStats again = LevelPlayer::PlayLevel(1, 1, lookahead, options);
    EXPECT_EQ(first.runWins, again.runWins);
    EXPECT_EQ(first.usedByWins, again.usedByWins);
    EXPECT_EQ(first.moves, again.moves);
    std::unique_ptr<LevelBot> greedy = LevelBot::Create("greedy");
    LevelStats plain = LevelPlayer::PlayLevel(1, 1, *greedy, options);
    // A tie is enough: with ten runs each, both bots may win equally often.
    EXPECT_GE(first.wins, plain.wins) << "lookahead " << first.runWins << " greedy " << plain.runWins;
    // One future of one move on one swap is the greedy choice with real refills: still a legal game.
    LookaheadBot weakest({ 1, 1, 1 });
    LevelStats quick = LevelPlayer::PlayLevel(1, 1, weakest, options);
    EXPECT_EQ(quick.runs, 10);
    // Ten runs with more than ten moves mean that at least one run went beyond its first move.
    EXPECT_GT(quick.moves, 10);
    // The setting is static, so this level would otherwise still be in place for the tests that
    // follow.
    GameConfigModel::LevelSetting.reset();
}
