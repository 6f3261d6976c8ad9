// One attempt frame by frame: its start, moves, the win, the stop checks, the continue and the end.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "board/BoardText.h"
#include "level/AttemptBot.h"
#include "level/LevelAttempt.h"
#include "level/MissionEndControllers.h"
#include "level/SaveLifeControllers.h"

namespace lumorisle::test {
namespace {

// Drives a LevelAttempt in steps of 1/60 s against a RecordingHost, then checks the attempt's
// state, its board and what the host recorded. SetUp installs three tiny levels and a fixed seed.
// A test then usually calls Start to get through the opening banner, Grid to put a known board in
// place of the random fill, Swap to press two cells, and RunUntil to tick up to an awaited state.
// Presses are acted on by a later Tick, or by calling JewelInput directly. Actions of other
// screens are static members, called here in place of a tap. The last test lets a bot play the
// shipped levels.
constexpr float kFrame = 1.0f / 60;

// Level 1-1: 2 chips, 1 move; 1-2: 2 chips, 60 seconds; 1-3: 2 chips, 10 moves.
const char* kLevels = R"(<LevelSetting>
<Items><chip>00,01</chip><Time>B1</Time><Style>4</Style></Items>
<Items><chip>00,01</chip><Time>A60</Time><Style>4</Style></Items>
<Items><chip>00,01</chip><Time>B10</Time><Style>4</Style></Items>
</LevelSetting>)";

// No two neighbours match, so nothing clears by itself, yet swaps inside the board can still line
// up three, so it is not a dead board that would be reshuffled.
std::vector<std::string> Checker()
{
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) rows.push_back(r % 2 ? "GYGYGYGY" : "YGYGYGYG");
    return rows;
}

class LevelAttemptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Random::Seed(5);
        GameConfigModel::LevelDatasSet(kLevels);
        attempt.SetHost(&host);
    }
    // The next test of this program that starts a level reads the shipped file, not these levels.
    void TearDown() override { GameConfigModel::LevelSetting.reset(); }
    // Ticks through the banner, which lasts about 192 frames, so the cap of 200 is just enough. A
    // failed ASSERT in here leaves only this helper; the calling test carries on.
    void Start(int map)
    {
        host.map = map;
        ASSERT_TRUE(attempt.GameIntial());
        for (int i = 0; i < 200 && attempt.CurGameState == GameState::Start; ++i) attempt.Tick(kFrame);
        ASSERT_EQ(attempt.CurGameState, GameState::Playing);
        for (int i = 0; i < 10; ++i) attempt.Tick(kFrame);
    }
    // A board of our own, with `chips` chips counted as the level's.
    void Grid(const std::vector<std::string>& rows)
    {
        ASSERT_TRUE(BoardText::ApplyGrid(attempt.board, rows));
        int chips = 0;
        for (const Jewel& j : attempt.board.cells) chips += j.kind == JewelKind::chip;
        // The counts must match the new grid, or the attempt would still wait for the two chips of
        // the level it was started with.
        attempt.board.TotalChipsCount = attempt.board.LeftChipsCount = chips;
        attempt.board.ChipFlying.assign(static_cast<size_t>(chips), false);
        // Makes the tick below check the new cells; ADeadBoardIsReshuffled relies on this, as it
        // expects isRandom right after Grid.
        attempt.board.isCheckJewels = true;
        attempt.Tick(kFrame);
    }
    // Only queues the two presses. A Tick or JewelInput has to follow before the exchange is
    // tried.
    void Swap(Vec2 a, Vec2 b)
    {
        attempt.board.At(a).OnPointerDown({0, 0});
        attempt.board.At(b).OnPointerDown({0, 0});
    }
    // Returns the number of ticks made before `done` held, 0 if it held at once, or -1 when the
    // frames run out. The condition is tested before each tick, so one that comes true on the very
    // last tick still gives -1.
    int RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 20)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            attempt.Tick(kFrame);
        }
        return -1;
    }
    bool Opened(const std::string& screen) const
    {
        return std::find(host.screens.begin(), host.screens.end(), screen) != host.screens.end();
    }

    // Declared before the attempt that points to it, so it is destroyed after it.
    RecordingHost host;
    LevelAttempt attempt;
};

TEST_F(LevelAttemptTest, EveryAttemptTakesALifeAndStartsAfterTheTip)
{
    // With one life the start takes it; with none the attempt still starts and the count stays at
    // 0 instead of going negative.
    for (int lives : {1, 0}) {
        host.lives = lives;
        ASSERT_TRUE(attempt.GameIntial());
        EXPECT_EQ(host.lives, 0);
    }
    // One move reads in the singular.
    EXPECT_EQ(attempt.StartTipText(), "Collect all pieces within 1 move");
    int frames = RunUntil([&] { return attempt.CurGameState == GameState::Playing; });
    // About 3.2 s of banner: 192 frames at 60 a second, with one frame of slack either way.
    EXPECT_GE(frames, 191);
    EXPECT_LE(frames, 193);
    host.map = 2;
    attempt.GameIntial();
    EXPECT_EQ(attempt.StartTipText(), "Collect all pieces within 60 seconds");
    host.map = 9;
    host.lives = 3;
    EXPECT_FALSE(attempt.GameIntial()) << "no such level";
    EXPECT_EQ(host.lives, 3) << "a level that cannot start takes no life";
}

TEST_F(LevelAttemptTest, ATapOnTheGoalBannerStartsPlayAsItsEndWould)
{
    host.map = 2; // 60 seconds
    ASSERT_TRUE(attempt.GameIntial());
    for (int i = 0; i < 60; ++i) attempt.Tick(kFrame);
    ASSERT_TRUE(attempt.StartTipShowing());
    EXPECT_TRUE(attempt.SkipStartTip());
    EXPECT_EQ(attempt.CurGameState, GameState::Playing);
    EXPECT_FALSE(attempt.StartTipShowing());
    EXPECT_FALSE(attempt.SkipStartTip()) << "only a showing banner is cut short";
    // The clock counts from the tap, as it would from the banner's end: the second spent on the
    // banner is not charged.
    for (int i = 0; i < 120; ++i) attempt.Tick(kFrame);
    // 120 frames of 17 ms are 2040 ms, counted as 2 s, so 60 - 2 = 58. Charging the 60 banner
    // frames as well would give 57.
    EXPECT_EQ(attempt.timeStepStar.TimeLeft, 58);
    // The banner's own timer never fires later into a running attempt.
    for (int i = 0; i < 200; ++i) attempt.Tick(kFrame);
    EXPECT_EQ(attempt.CurGameState, GameState::Playing);
}

TEST_F(LevelAttemptTest, TheFirstFillHasNoLineAndMatchesTheLevel)
{
    Start(1);
    const Board& b = attempt.board;
    EXPECT_EQ(b.At(0, 0).kind, JewelKind::chip);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            int k = b.At(r, c).Kind();
            if (k < 0) continue;
            EXPECT_LT(k, 4) << "four colours in play";
            if (c > 0) {
                // Stricter than having no line of three: not even two equal colours may touch,
                // here or in the column check below.
                EXPECT_NE(k, b.At(r, c - 1).Kind());
            }
            if (r > 0) {
                EXPECT_NE(k, b.At(r - 1, c).Kind());
            }
        }
    EXPECT_EQ(b.BlockCount(), 0);
}

TEST_F(LevelAttemptTest, ACountedMoveAndARefusedOne)
{
    Start(3);
    auto rows = Checker();
    rows[7] = "RRYRGYGY"; // swapping (7,2) and (7,3) lines up three reds
    rows[0][0] = rows[0][1] = 'c';
    Grid(rows);
    attempt.board.At(4, 4).SetDot(Dot::TimeLimit);
    attempt.board.At(4, 4).SetTimeLimit(6);
    // Row 0 is chosen because it has no row above: column 2 then starts G, G, Y and column 3 Y, Y,
    // G. The same swap in an inner row would line up three.
    Swap(P(0, 2), P(0, 3)); // Y, G: no line
    attempt.Tick(kFrame);
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 0);
    EXPECT_EQ(host.Count("JewelChange"), 1);
    EXPECT_TRUE(attempt._canMove);
    // The refused swap has to finish moving back before the next one is pressed.
    RunUntil([&] { return attempt.IsAtRest(); });
    Swap(P(7, 2), P(7, 3));
    attempt.Tick(kFrame);
    EXPECT_FALSE(attempt._canMove);
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 1);
    // The countdown drops from 6 to 5 in the same tick that counts the move; the refused swap
    // before it left it alone.
    EXPECT_EQ(attempt.board.At(4, 4).timeLimit, 5);
    EXPECT_GE(RunUntil([&] { return attempt.IsAtRest(); }), 0);
    EXPECT_EQ(attempt.timeStepStar.MoveLeft, 9);
    EXPECT_GE(host.Count("disppear1"), 1);
}

TEST_F(LevelAttemptTest, ALockSpreadsAfterAMoveThatRemovedNoObstacle)
{
    Start(3);
    auto rows = Checker();
    rows[7] = "RRYRGYGY";
    Grid(rows);
    attempt.board.At(3, 3).SetDot(Dot::Lock);
    Swap(P(7, 2), P(7, 3));
    attempt.Tick(kFrame);
    ASSERT_GE(RunUntil([&] { return attempt.IsAtRest(); }), 0);
    EXPECT_EQ(attempt.board.At(4, 3).dot, Dot::Lock) << "the cell below the lock";
    // The original lock at (3,3) and the one it spread to.
    EXPECT_EQ(attempt.board.BlockCount(), 2);

    // A move whose line takes the lock removes it and spreads nothing.
    rows = Checker();
    rows[7] = "RRYRGYGY";
    Grid(rows);
    // The swap puts reds on (7,0) to (7,2), so this lock lies in the line while the one at (2,5)
    // is out of its reach.
    attempt.board.At(7, 1).SetDot(Dot::Lock);
    attempt.board.At(2, 5).SetDot(Dot::Lock);
    Swap(P(7, 2), P(7, 3));
    attempt.Tick(kFrame);
    ASSERT_GE(RunUntil([&] { return attempt.IsAtRest(); }), 0);
    // Only the lock at (2,5) is left: the other went with the line, nothing spread, and the locks
    // of the first half did not survive the new Grid.
    EXPECT_EQ(attempt.board.BlockCount(), 1);
}

TEST_F(LevelAttemptTest, PressingANonNeighbourSelectsItAndLockedJewelsCannotBeChosen)
{
    Start(3);
    Grid(Checker());
    Board& b = attempt.board;
    b.At(2, 2).OnPointerDown({0, 0});
    attempt.Tick(kFrame);
    EXPECT_FLOAT_EQ(b.At(2, 2).CurScale, 1.1f);
    b.At(5, 5).OnPointerDown({0, 0});
    attempt.Tick(kFrame);
    EXPECT_EQ(b.FirstPressPosition, P(5, 5));
    // The selection moved in the tick before; the enlarged scale follows it one tick later.
    attempt.Tick(kFrame);
    EXPECT_FLOAT_EQ(b.At(5, 5).CurScale, 1.1f);
    EXPECT_FLOAT_EQ(b.At(2, 2).CurScale, 1);
    // Clears the press and the selection, so that the locked jewel's press is judged on its own.
    b.JewelInputIntial();
    b.JewelSelectIntial();
    b.At(3, 3).SetDot(Dot::Lock);
    b.At(3, 3).OnPointerDown({0, 0});
    attempt.Tick(kFrame);
    EXPECT_EQ(b.FirstPressPosition, Jewel::DefaultPosition);
    // Dragging left from column 0 leaves the board: nothing happens.
    b.At(4, 0).OnPointerDown({0, 0});
    b.At(4, 0).OnDrag({-30, 0});
    attempt.Tick(kFrame);
    EXPECT_EQ(b.FirstPressPosition, Jewel::DefaultPosition);
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 0);
}

TEST_F(LevelAttemptTest, SameColourSwapClearsTheColourWithoutCountingAMove)
{
    Start(3);
    auto rows = Checker();
    rows[4] = "YGRSYGYR";
    rows[1] = "GYGYRYGY";
    Grid(rows);
    Swap(P(4, 3), P(4, 2));
    // Called without a full Tick, so the checks see the emptied cells before anything can fall
    // into them.
    attempt.JewelInput();
    // The reds at (1,4) and (4,7) are nowhere near the swap, so this shows the whole colour going,
    // not just a line.
    for (const Jewel& j : attempt.board.cells) EXPECT_NE(j.kind, JewelKind::Red);
    EXPECT_EQ(attempt.board.At(4, 3).kind, JewelKind::none);
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 0);
    EXPECT_TRUE(attempt._canMove);
}

// A chip at (4,0) over two reds; swapping (7,0) and (7,1) brings a third red under them, the column
// clears and the chip drops to the bottom row.
std::vector<std::string> ChipOverALine()
{
    auto rows = Checker();
    // After the swap column 0 reads c, R, R, R from row 4 down. Clearing rows 5 to 7 drops the
    // chip three rows, to row 7.
    rows[4][0] = 'c';
    rows[5][0] = 'R';
    rows[6][0] = 'R';
    rows[7][0] = 'Y';
    rows[7][1] = 'R';
    return rows;
}

TEST_F(LevelAttemptTest, TheLastChipOnTheLastMoveWins)
{
    Start(1);
    Grid(ChipOverALine());
    ASSERT_EQ(attempt.board.TotalChipsCount, 1);
    Swap(P(7, 0), P(7, 1));
    int frames = RunUntil([&] { return attempt.CurGameState == GameState::Complete; });
    ASSERT_GE(frames, 0);
    // The level allows a single move and the swap used it, so the win and running out of moves
    // fall together.
    EXPECT_EQ(attempt.timeStepStar.MoveLeft, 0);
    // The state turns Complete first; the result is recorded and the end screen opened by the
    // following tick at the latest.
    attempt.Tick(kFrame);
    EXPECT_TRUE(attempt.isComplete);
    EXPECT_FALSE(Opened("SaveLife")) << "a pending win suppresses the out-of-moves stop";
    EXPECT_TRUE(Opened("MissionEnd"));
    EXPECT_TRUE(host.isPass);
    EXPECT_EQ(host.passLevel, 1) << "a won level with 0 stars records 1";
    EXPECT_FALSE(host.passAorB);
    EXPECT_EQ(host.passTimeStep, 1);
    ASSERT_TRUE(MissionEndControllers::RetryAction);
    MissionEndControllers::RetryAction();
    EXPECT_EQ(attempt.CurGameState, GameState::Start);
}

TEST_F(LevelAttemptTest, OutOfMovesWaitsOutTheGraceAfterAChipThenOffersTheContinue)
{
    Start(1);
    auto rows = ChipOverALine();
    rows[0][7] = 'c'; // a second chip keeps the level going
    Grid(rows);
    Swap(P(7, 0), P(7, 1));
    int collected = RunUntil([&] { return attempt.board.IsFlyingTime; });
    ASSERT_GE(collected, 0);
    int offered = RunUntil([&] { return attempt.CurGameState == GameState::Pause; });
    ASSERT_GE(offered, 0);
    // 1.5 s of chip flight, then 1 s of idle frames.
    EXPECT_GE(offered, 145);
    // 2.5 s is 150 frames, counted from the moment the chip starts to fly; the bounds leave a
    // little slack.
    EXPECT_LE(offered, 160);
    EXPECT_TRUE(Opened("SaveLife"));
    // These two flags tell the continue screen why play stopped: IsBomb for a countdown at zero,
    // IsAOrB for a time level. Both false means out of moves.
    EXPECT_FALSE(SaveLifeControllers::IsBomb);
    EXPECT_FALSE(SaveLifeControllers::IsAOrB);
    // Buying the continue: 5 moves and 5 more on every countdown.
    attempt.board.At(3, 3).SetDot(Dot::TimeLimit);
    attempt.board.At(3, 3).SetTimeLimit(2);
    host.money = 400;
    ASSERT_TRUE(SaveLifeControllers::SaveAction);
    SaveLifeControllers::SaveAction();
    // The continue costs 299: 400 - 299 = 101.
    EXPECT_EQ(host.money, 101);
    EXPECT_EQ(attempt.CurGameState, GameState::Playing);
    // Only 1 although five moves are credited: the moves used go from 1 to 0, never below, and the
    // level's limit is 1.
    EXPECT_EQ(attempt.timeStepStar.MoveLeft, 1);
    EXPECT_EQ(attempt.board.At(3, 3).timeLimit, 7);
    // Giving up ends the attempt as lost.
    attempt.UnSave();
    attempt.Tick(kFrame);
    EXPECT_TRUE(attempt.isFail);
    EXPECT_FALSE(host.isPass);
    EXPECT_TRUE(Opened("MissionEnd"));
}

TEST_F(LevelAttemptTest, ACountdownAtZeroStopsEvenDuringTheGrace)
{
    Start(3);
    Grid(Checker());
    attempt.board.At(2, 5).SetDot(Dot::TimeLimit);
    attempt.board.At(2, 5).SetTimeLimit(0);
    // Sets the grace that would hold back an out-of-moves stop; the countdown has to pause the
    // attempt in the next tick regardless.
    attempt.board.GameFailDelay = 1;
    attempt.Tick(kFrame);
    EXPECT_EQ(attempt.CurGameState, GameState::Pause);
    EXPECT_TRUE(SaveLifeControllers::IsBomb);
    EXPECT_TRUE(Opened("SaveLife"));
}

TEST_F(LevelAttemptTest, TimeRunsOutOnATimeLevel)
{
    Start(2);
    Grid(Checker());
    attempt.board.At(0, 0).SetColor(JewelKind::chip); // keep chips on the board so the clock runs
    // Grid counted no chips on the plain checker, so the one added by hand needs its count set
    // too.
    attempt.board.LeftChipsCount = 1;
    // The default cap of 20 s would end long before the 60 s clock, so this allows 70 s.
    int frames = RunUntil([&] { return attempt.CurGameState == GameState::Pause; }, 60 * 70);
    ASSERT_GE(frames, 0);
    EXPECT_TRUE(SaveLifeControllers::IsAOrB);
    EXPECT_EQ(attempt.timeStepStar.TimeLeft, 0);
    EXPECT_GE(host.Count("hurry"), 9) << "once a second in the last ten seconds";
}

TEST_F(LevelAttemptTest, BackOutsidePlayingIsRefused)
{
    ASSERT_TRUE(attempt.GameIntial());
    attempt.Pause();
    EXPECT_EQ(host.Count("undo"), 1);
    EXPECT_TRUE(host.screens.empty());
    RunUntil([&] { return attempt.CurGameState == GameState::Playing; });
    attempt.Pause();
    EXPECT_EQ(attempt.CurGameState, GameState::Pause);
    EXPECT_TRUE(Opened("Pause"));
    // The attempt is already paused, so this call is refused with the same sound as the one during
    // the banner.
    attempt.Pause();
    EXPECT_EQ(host.Count("undo"), 2);
}

TEST_F(LevelAttemptTest, PraiseWordsFollowTheWaves)
{
    struct WordHost : RecordingHost {
        std::vector<int> words;
        bool OnShowWord(int type) override
        {
            words.push_back(type);
            return true;
        }
    } wordHost;
    attempt.SetHost(&wordHost);
    for (int waves : {2, 3, 4, 5, 7}) {
        attempt.board.DisppearCount = waves;
        attempt.ShowWord();
    }
    // Two waves earn no word, 3 gives 0, 4 gives 1, and 5 or more stay at 2. Type 3 is kept for a
    // reshuffle, tested next.
    EXPECT_EQ(wordHost.words, (std::vector<int>{0, 1, 2, 2}));
    attempt.board.isRandom = true;
    attempt.board.DisppearCount = 0;
    attempt.ShowWord();
    EXPECT_EQ(wordHost.words.back(), 3);
    EXPECT_TRUE(attempt.WordShowing());
}

TEST_F(LevelAttemptTest, ADeadBoardIsReshuffled)
{
    Start(3);
    std::vector<std::string> rows;
    const char* colours = "YBR";
    for (int r = 0; r < 8; ++r) {
        std::string line;
        // Each row is shifted by one colour (YBRYBR, then BRYBRY), so that equal colours meet only
        // on diagonals and no swap of two neighbours makes three in a line.
        for (int c = 0; c < 8; ++c) line += colours[(c + r) % 3];
        rows.push_back(line);
    }
    // An S on the board does not count as a possible move: the reshuffle is still expected.
    rows[3][3] = 'S';
    Grid(rows);
    EXPECT_TRUE(attempt.board.isRandom);
    EXPECT_EQ(host.Count("xuanfeng"), 1);
    int frames = RunUntil([&] { return !attempt.board.isRandom; });
    EXPECT_GE(frames, 105);
    EXPECT_LE(frames, 110);
}

TEST_F(LevelAttemptTest, AutoHintShowsTenSecondsAfterTheBoardGoesLive)
{
    host.autoHint = false;
    Start(3);
    Grid(Checker());
    auto rows = Checker();
    rows[7] = "RRYRGYGY";
    Grid(rows);
    // The condition never holds, so this simply plays 12 s, past the 10 s after which a hint would
    // show.
    RunUntil([] { return false; }, 60 * 12);
    EXPECT_FALSE(attempt.board.isHint);
    host.autoHint = true;
    // Starts the wait from zero, so that the frames counted next measure the full 10 s: 600
    // frames, plus up to two for rounding.
    attempt.board.HintTimer = 0;
    int frames = RunUntil([&] { return attempt.board.isHint; });
    EXPECT_GE(frames, 600);
    EXPECT_LE(frames, 602);
    EXPECT_FALSE(attempt.board.breathlist.empty());
    // A press stops it and restarts the count.
    attempt.board.At(2, 2).OnPointerDown({0, 0});
    attempt.Tick(kFrame);
    EXPECT_FALSE(attempt.board.isHint);
    EXPECT_LT(attempt.board.HintTimer, 0.1f);
}

TEST(AttemptBot, PlaysTheShippedFirstLevelToItsEnd)
{
    // Drops levels that an earlier test may have installed, so the shipped file is what gets
    // played.
    GameConfigModel::LevelSetting.reset();
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml");
    std::stringstream text;
    text << in.rdbuf();
    GameConfigModel::LevelDatasSet(text.str());
    for (int seed = 1; seed <= 5; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        GamePlayHost host;
        LevelAttempt attempt(&host);
        AttemptResult r = AttemptBot::Play(attempt);
        EXPECT_TRUE(r.started);
        EXPECT_TRUE(attempt.isComplete || attempt.isFail) << "seed " << seed;
        // A loss is acceptable for any seed; what must hold is that the bot reports a win exactly
        // when no chip is left.
        EXPECT_EQ(r.won, r.chipsLeft == 0);
    }
}

} // namespace
} // namespace lumorisle::test
