// The nine boosters on a small fixture board: what each strikes, its sounds and effects, and how its use
// is counted (moves, countdowns, lock spreading, consuming the unit).
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "board/BoardText.h"
#include "level/LevelAttempt.h"
#include "level/PropEffects.h"
#include "level/PropItem.h"
#include "level/PropItems.h"
#include "level/SaveLifeControllers.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "state/GameModel.h"
#include "state/StateServices.h"

namespace lumorisle::test {
namespace {

// Puts a small known grid on a LevelAttempt, fires one booster at it and compares the board,
// sounds, effects and counters with what is expected. A test calls Start to reach the playing
// state, Grid to lay out the cells and Arm to select a booster through the static PropItem fields.
// Aimed boosters then go through Strike or Press, board-wide ones through a confirm followed by
// Tick or UsePropItem(true). Struck cells are compared before pieces fall, later effects after
// Settle. Settings and item state are static, so they are shared between cases.
constexpr float kFrame = 1.0f / 60;

// 1-1: a move level of 20 moves; 1-2: a time level of 60 seconds. Two chips, far from where boosters strike.
const char* kLevels = R"(<LevelSetting>
<Items><chip>06,07</chip><Time>B20</Time><Style>4</Style></Items>
<Items><chip>06,07</chip><Time>A60</Time><Style>4</Style></Items>
</LevelSetting>)";

// Rows 0-6 repeat four colours along the diagonals (no line anywhere); the chips sit at the top right,
// row 7 holds a ready move (P at column 2 swapped right makes W W W).
std::vector<std::string> BaseGrid()
{
    // Away from the chips and row 7, a cell's colour follows (row + column) % 4: 0 Y, 1 B, 2 R, 3
    // G. Cell (3, 3) gives 6 % 4 = 2, so red. Swapping columns 2 and 3 of the last row gives
    // WWWPPPWP, which also lines up P at columns 3 to 5.
    return { "YBRGYBcc", "BRGYBRGY", "RGYBRGYB", "GYBRGYBR", "YBRGYBRG", "BRGYBRGY", "RGYBRGYB", "WWPWPPWP" };
}

// Keeps effect calls in the order they arrive, so a test can check which beam came first. For
// beams just the Buff is kept; the position and the float are dropped.
struct EffectHost : RecordingHost {
    std::vector<std::pair<int, Vec2>> propEffects;
    std::vector<Buff> buffEffects;
    void OnPropEffect(int propId, Vec2 position) override { propEffects.push_back({ propId, position }); }
    void OnBuffEffect(Buff buff, Vec2, float) override { buffEffects.push_back(buff); }
};

// One LevelAttempt serves a whole test, and several tests call Start on it again for a new case.
// Entries in host.propEffects and host.buffEffects stay until the test clears them; Grid clears
// just the sounds.
class BoostersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StateServices::Install(store, device);
        // A fixed seed gives engine::Random the same sequence in each run, so a result does not
        // depend on luck.
        engine::Random::Seed(3);
        GameConfigModel::LevelDatasSet(kLevels);
        PropEffects::Install();
        attempt.SetHost(&host);
        host.lives = 5;
    }
    void TearDown() override
    {
        // The action and the services are static and would outlive this fixture, whose store and
        // device are destroyed soon after this.
        LevelAttempt::UsePropItemAction = nullptr;
        StateServices::Uninstall();
        // The next test of this program that starts a level reads the shipped file, not our two levels.
        GameConfigModel::LevelSetting.reset();
    }
    // Runs frames until the attempt leaves its Start state, for at most 240 frames or 4 seconds of
    // play time. Map 1 is the move level and map 2 the time level.
    void Start(int map = 1)
    {
        host.map = map;
        ASSERT_TRUE(attempt.GameIntial());
        for (int i = 0; i < 240 && attempt.CurGameState == GameState::Start; ++i) attempt.Tick(kFrame);
        ASSERT_EQ(attempt.CurGameState, GameState::Playing);
    }
    // Replaces the level's own board with rows and brings the chip bookkeeping in line: total and
    // left are equal, so no chip counts as collected, and ChipFlying gets one flag per chip.
    // BaseGrid gives 2 chips.
    void Grid(const std::vector<std::string>& rows)
    {
        ASSERT_TRUE(BoardText::ApplyGrid(attempt.board, rows));
        int chips = 0;
        for (const Jewel& j : attempt.board.cells) chips += j.kind == JewelKind::chip;
        attempt.board.TotalChipsCount = attempt.board.LeftChipsCount = chips;
        attempt.board.ChipFlying.assign(static_cast<size_t>(chips), false);
        attempt.board.isCheckJewels = true;
        Settle();
        // A grid that changed while settling would make the cells a test expects wrong from the
        // start.
        ASSERT_EQ(BoardText::ToGrid(attempt.board), rows) << "the fixture grid holds no line";
        // Drops the sounds of the start and the settling, so the test sees those of its booster.
        host.sounds.clear();
    }
    // Arms booster id as the bar does for an owned booster.
    void Arm(int id)
    {
        // Booster ids start at 1 and hasItem at 0, so booster 5 is hasItem[4]. An aimed booster is
        // confirmed at once, since the press picks its target; a board-wide one stays unconfirmed
        // until the test sets PropUseComfirm.
        GameModel::Instance().hasItem[id - 1] = true;
        PropItem::PropIdToUse = id;
        PropItem::PropUseComfirm = !PropItems::IsToAll(id);
    }
    // A player's press on a cell, read by the next frame.
    void Press(int row, int column)
    {
        // Unlike Strike, this runs a whole frame, so the board may have moved on by the time it
        // returns.
        attempt.board.At(row, column).OnPointerDown({ 0, 0 });
        attempt.Tick(kFrame);
    }
    // The armed booster meets a pressed cell, as the input hands it over; the board is looked at
    // before anything falls.
    void Strike(int row, int column)
    {
        // Calling UsePropItem directly runs no frame, so the struck cells are still empty on
        // return. Aimed boosters pass false; the tests that fire boosters 1 and 7 directly pass
        // true.
        attempt.board.FirstPressPosition = P(row, column);
        attempt.UsePropItem(false);
    }
    // Allows 600 frames, 10 seconds at kFrame, so a board that keeps moving fails the ASSERT
    // instead of hanging the test.
    void Settle(int maxFrames = 60 * 10)
    {
        for (int i = 0; i < maxFrames && !attempt.IsAtRest(); ++i) attempt.Tick(kFrame);
        ASSERT_TRUE(attempt.IsAtRest());
    }
    std::vector<std::string> Rows() const { return BoardText::ToGrid(attempt.board); }
    // The fixture grid with the cells given blanked ('.').
    static std::vector<std::string> Blank(
        std::vector<std::string> rows, const std::vector<std::pair<int, int>>& cells)
    {
        // rows is a copy, so the caller's grid stays whole, and a cell listed twice does no harm.
        for (auto [r, c] : cells) rows[r][c] = '.';
        return rows;
    }

    // Members are destroyed in reverse order, so attempt goes before the host it was given, and
    // both before the device and the store. Keep attempt last.
    platform::MemoryPreferenceStore store;
    platform::HeadlessDevice device;
    EffectHost host;
    LevelAttempt attempt;
};

// Lists the cells of one row of the 8-wide board without the columns in skip: RowCells(2, { 1 })
// gives 7 cells.
std::vector<std::pair<int, int>> RowCells(int row, std::vector<int> skip = {})
{
    std::vector<std::pair<int, int>> out;
    for (int c = 0; c < 8; ++c)
        if (std::find(skip.begin(), skip.end(), c) == skip.end()) out.push_back({ row, c });
    return out;
}
std::vector<std::pair<int, int>> ColumnCells(int column)
{
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 8; ++r) out.push_back({ r, column });
    return out;
}

// row and column are the pressed cell. The sounds must match in order as well as in content.
struct AimedCase {
    const char* name;
    int propId;
    int row, column;
    std::vector<std::pair<int, int>> cleared; // cells the strike empties at once
    std::vector<std::string> sounds;
};

TEST_F(BoostersTest, EachAimedBoosterStrikesItsCellsCostsAMoveAndIsUsedUp)
{
    // Row 4 plus the rest of column 2: 8 + 7 = 15 cells, with the crossing cell (4, 2) taken from
    // the row.
    std::vector<std::pair<int, int>> sword = RowCells(4);
    for (int r = 0; r < 8; ++r)
        if (r != 4) sword.push_back({ r, 2 });
    // The staff is pressed on (0, 2), a red jewel, so red is the colour it must clear across the
    // board. Row 7 can be left out because it holds just W and P.
    std::vector<std::pair<int, int>> reds;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 8; ++c)
            if (BaseGrid()[r][c] == 'R') reds.push_back({ r, c });
    const std::vector<AimedCase> cases = {
        { "Hammer", 2, 3, 3, { { 3, 3 } }, { "hammer" } },
        { "Arrow", 3, 2, 5, RowCells(2), { "zhenghang", "arrow" } },
        { "Axe", 4, 4, 2, ColumnCells(2), { "zhenghang", "axe" } },
        { "Staff", 6, 0, 2, reds, { "magic" } },
        { "FireWheel at a corner", 8, 7, 0, { { 7, 0 }, { 7, 1 }, { 6, 0 }, { 6, 1 } },
            { "wheel", "baozha" } },
        { "Sword", 9, 4, 2, sword, { "zhenghang", "sword" } },
    };
    for (const AimedCase& k : cases) {
        SCOPED_TRACE(k.name);
        Start();
        Grid(BaseGrid());
        host.propEffects.clear();
        host.buffEffects.clear();
        Arm(k.propId);
        // Read before the strike, so the check below measures the step this booster adds, whatever
        // the count was.
        int steps = attempt.timeStepStar.MainCountStep;
        Strike(k.row, k.column);
        EXPECT_EQ(Rows(), Blank(BaseGrid(), k.cleared));
        EXPECT_EQ(host.sounds, k.sounds);
        // One effect is reported per use, at the pressed cell, even for the staff, which clears
        // cells all over the board.
        ASSERT_EQ(host.propEffects.size(), 1u);
        EXPECT_EQ(host.propEffects[0].first, k.propId);
        EXPECT_EQ(host.propEffects[0].second,
            Board::PositionOf({ static_cast<float>(k.row), static_cast<float>(k.column) }));
        EXPECT_EQ(attempt.timeStepStar.MainCountStep, steps + 1) << "an aimed booster is a move";
        EXPECT_FALSE(GameModel::Instance().hasItem[k.propId - 1]) << "the unit is used up";
        EXPECT_EQ(PropItem::PropIdToUse, 0);
        EXPECT_FALSE(PropItem::PropUseComfirm);
        EXPECT_FALSE(attempt._canMove) << "the settle machine resolves the strike like a swap";
    }
}

TEST_F(BoostersTest, TheLineBoostersShowTheirBeams)
{
    // Boosters 3 and 4 show one beam and 9 shows both, row first. The hammer, id 2, is the
    // counter-case and must show none.
    const std::vector<std::pair<int, std::vector<Buff>>> cases = { { 3, { Buff::RowClear } },
        { 4, { Buff::ColumnClear } }, { 9, { Buff::RowClear, Buff::ColumnClear } }, { 2, {} } };
    for (const auto& [id, beams] : cases) {
        SCOPED_TRACE(id);
        Start();
        Grid(BaseGrid());
        host.buffEffects.clear();
        Arm(id);
        Strike(3, 3);
        EXPECT_EQ(host.buffEffects, beams);
    }
}

TEST_F(BoostersTest, TheHammerRemovesAStoneOrOnlyTheLock)
{
    Start();
    auto grid = BaseGrid();
    // A stone goes in as a letter of the grid, while the lock further down is a Dot put on a jewel
    // after the grid has settled.
    grid[3][3] = 's';
    Grid(grid);
    Arm(2);
    Strike(3, 3);
    EXPECT_EQ(Rows(), Blank(grid, { { 3, 3 } }));
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 1);

    // Starts again because the first strike emptied (3, 3), and this half needs its jewel back.
    Start();
    Grid(BaseGrid());
    attempt.board.At(3, 3).SetDot(Dot::Lock);
    Arm(2);
    Strike(3, 3);
    EXPECT_EQ(Rows(), BaseGrid()) << "the jewel stays";
    EXPECT_EQ(attempt.board.At(3, 3).dot, Dot::None);
    EXPECT_EQ(host.sounds, (std::vector<std::string> { "lock", "hammer" }));
}

TEST_F(BoostersTest, TheArrowClearsTheRowButNotTheChip)
{
    Start();
    auto grid = BaseGrid();
    // (2, 1) becomes a chip in the arrow's row and (0, 6) an ordinary B, so the board still holds
    // two chips. The strike must empty the other 7 cells of row 2.
    grid[2][1] = 'c';
    grid[0][6] = 'B';
    Grid(grid);
    Arm(3);
    Strike(2, 5);
    EXPECT_EQ(Rows(), Blank(grid, RowCells(2, { 1 })));
}

TEST_F(BoostersTest, TheSwordOnARowSpecialFiresIt)
{
    Start();
    Grid(BaseGrid());
    // The special's row is also the sword's, so the cleared cells would be the same if it stayed
    // silent. The extra beam and the second "zhenghang" below are what prove that it fired.
    attempt.board.At(5, 3).SetBuff(Buff::RowClear);
    host.buffEffects.clear();
    Arm(9);
    Strike(5, 3);
    auto cleared = RowCells(5);
    for (int r = 0; r < 8; ++r)
        if (r != 5) cleared.push_back({ r, 3 });
    EXPECT_EQ(Rows(), Blank(BaseGrid(), cleared));
    // The special's own beam and sound come first, then the sword's row and column beams.
    EXPECT_EQ(host.buffEffects, (std::vector<Buff> { Buff::RowClear, Buff::RowClear, Buff::ColumnClear }));
    EXPECT_EQ(host.sounds, (std::vector<std::string> { "zhenghang", "zhenghang", "sword" }));
}

TEST_F(BoostersTest, TheStaffCountsAMoveAndACountdownAtOneStopsTheAttemptOnceIdle)
{
    Start();
    Grid(BaseGrid());
    // Taken by reference, so timeLimit read after the strike is the board's own value. No frame
    // runs in between, so the jewel is still in this cell.
    Jewel& bomb = attempt.board.At(5, 4); // a Blue jewel, not of the colour struck
    bomb.SetDot(Dot::TimeLimit);
    bomb.SetTimeLimit(1);
    Arm(6);
    Strike(0, 2);
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 1);
    EXPECT_EQ(bomb.timeLimit, 0);
    EXPECT_EQ(attempt.CurGameState, GameState::Playing) << "the stop waits for the board to settle";
    // The countdown is already at 0, but the state changes in a later frame. The loop ends as soon
    // as play stops, or after 600 frames.
    for (int i = 0; i < 600 && attempt.CurGameState == GameState::Playing; ++i) attempt.Tick(kFrame);
    EXPECT_EQ(attempt.CurGameState, GameState::Pause);
    EXPECT_TRUE(SaveLifeControllers::IsBomb);
    EXPECT_EQ(host.screens.back(), "SaveLife");
}

TEST_F(BoostersTest, TheBombBoosterSetsOffEverySpecialAndCostsNoMove)
{
    Start();
    Grid(BaseGrid());
    // The two areas do not meet: the bomb takes rows 2 to 4 of columns 2 to 4, 9 cells, and the
    // row special the 8 cells of row 6. Row 5 between them must stay.
    attempt.board.At(3, 3).SetBuff(Buff::Bomb);
    attempt.board.At(6, 0).SetBuff(Buff::RowClear);
    Arm(5);
    attempt.Tick(kFrame);
    EXPECT_EQ(PropItem::PropIdToUse, 5) << "nothing fires before the confirm button";
    PropItem::PropUseComfirm = true;
    attempt.Tick(kFrame);
    std::vector<std::pair<int, int>> cleared = RowCells(6);
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c) cleared.push_back({ r, c });
    // Compared right after the firing frame, while the 17 cells are still empty.
    EXPECT_EQ(Rows(), Blank(BaseGrid(), cleared));
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 0);
    EXPECT_FALSE(GameModel::Instance().hasItem[4]);

    Start();
    Grid(BaseGrid());
    Arm(5);
    PropItem::PropUseComfirm = true;
    attempt.Tick(kFrame);
    EXPECT_EQ(Rows(), BaseGrid()) << "no special: nothing changes";
    EXPECT_FALSE(GameModel::Instance().hasItem[4]) << "but the unit is used up";
    EXPECT_EQ(PropItem::PropIdToUse, 0);
}

TEST_F(BoostersTest, TheSandglassGivesBackFiveMovesOrFifteenSeconds)
{
    struct Case {
        int map, used, expectUsed, expectLeft;
    };
    // Move level of 20: 8 used leaves 3 used (17 left); 2 used leaves 0. Time level of 60 s: 40 s used
    // leaves 25.
    for (const Case& k :
        std::vector<Case> { { 1, 8, 3, 17 }, { 1, 2, 0, 20 }, { 2, 40, 25, 35 }, { 2, 9, 0, 60 } }) {
        SCOPED_TRACE(k.used);
        Start(k.map);
        Grid(BaseGrid());
        GameTimeStepStar& t = attempt.timeStepStar;
        if (t.AorB) {
            // Used time is held in seconds and in milliseconds, so both are set to agree: 40 and
            // 40000.
            t.MainCountTime = k.used;
            t.TimePassSpan = k.used * 1000;
        } else {
            t.MainCountStep = k.used;
        }
        Arm(1);
        PropItem::PropUseComfirm = true;
        attempt.UsePropItem(true);
        // The use is lowered by 5 moves or 15 seconds and stops at 0: 8 - 5 = 3, 2 - 5 becomes 0,
        // 40 - 15 = 25, 9 - 15 becomes 0.
        EXPECT_EQ(t.AorB ? t.MainCountTime : t.MainCountStep, k.expectUsed);
        EXPECT_EQ(t.TimePassSpan, static_cast<std::int64_t>(t.MainCountTime) * 1000);
        // The amounts left are derived from the use, so they are refreshed before being read: 20 -
        // 3 = 17 and 60 - 25 = 35.
        t.TimeStepStarRefresh();
        EXPECT_EQ(t.AorB ? t.TimeLeft : t.MoveLeft, k.expectLeft);
        EXPECT_EQ(host.sounds, std::vector<std::string> { "loudou" });
        EXPECT_FALSE(GameModel::Instance().hasItem[0]);
    }
}

TEST_F(BoostersTest, TheWhirlwindReshufflesABoardThatHasMoves)
{
    Start();
    Grid(BaseGrid());
    // Row 7 offers a move, so the reshuffle below cannot be put down to a stuck board.
    ASSERT_TRUE(attempt.board.FindFirstMove(nullptr, nullptr, nullptr));
    // Counts how often each letter occurs, so two boards can be compared without regard to where
    // the pieces lie.
    auto count = [](const std::vector<std::string>& rows) {
        std::map<char, int> n;
        for (auto& row : rows)
            for (char ch : row) ++n[ch];
        return n;
    };
    Arm(7);
    PropItem::PropUseComfirm = true;
    attempt.UsePropItem(true);
    EXPECT_TRUE(attempt.board.isRandom);
    EXPECT_EQ(host.Count("xuanfeng"), 1);
    // Compared before Settle, because lines made by the shuffle could clear and refill, which
    // would change the counts.
    EXPECT_NE(Rows(), BaseGrid());
    EXPECT_EQ(count(Rows()), count(BaseGrid())) << "the same pieces, moved";
    Settle();
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 0);
    EXPECT_FALSE(GameModel::Instance().hasItem[6]);
}

TEST_F(BoostersTest, APressWhileABoardWideBoosterWaitsDoesNothing)
{
    for (int id : { 1, 5, 7 }) {
        SCOPED_TRACE(id);
        Start();
        Grid(BaseGrid());
        // Boosters 1, 5 and 7 are board-wide, so Arm leaves them unconfirmed and the pressed cell
        // must not be taken as a target.
        Arm(id);
        Press(3, 3);
        Settle();
        EXPECT_EQ(Rows(), BaseGrid());
        EXPECT_EQ(PropItem::PropIdToUse, id) << "still armed";
        EXPECT_TRUE(GameModel::Instance().hasItem[id - 1]);
        EXPECT_EQ(attempt.timeStepStar.MainCountStep, 0);
        EXPECT_EQ(attempt.board.FirstPressPosition, Jewel::DefaultPosition) << "the press was dropped";
    }
}

TEST_F(BoostersTest, OnlyAnAimedBoosterThatBreaksNoBlockLetsALockSpread)
{
    // A lock spreads after a move that removed no lock, ice, wood or stone; a board-wide booster never lets
    // it.
    struct Case {
        int propId;
        bool onLock;
        int locksAfter;
    };
    // The hammer on a plain jewel breaks no block, so 1 lock becomes 2. On a lock it breaks one of
    // 2, and 1 stays without spreading. Boosters 1 and 5 leave the single lock as it was.
    for (const Case& k :
        std::vector<Case> { { 2, false, 2 }, { 2, true, 1 }, { 1, false, 1 }, { 5, false, 1 } }) {
        SCOPED_TRACE(k.propId);
        Start();
        Grid(BaseGrid());
        attempt.board.At(5, 5).SetDot(Dot::Lock); // the lock that may spread
        if (k.onLock) attempt.board.At(3, 3).SetDot(Dot::Lock);
        Arm(k.propId);
        if (PropItems::IsToAll(k.propId)) {
            PropItem::PropUseComfirm = true;
            attempt.Tick(kFrame);
        } else {
            Press(3, 3);
        }
        Settle();
        EXPECT_EQ(attempt.board.BlockCount(), k.locksAfter);
    }
}

TEST_F(BoostersTest, AConfirmedBoardWideBoosterWaitsForAQuietBoard)
{
    Start();
    Grid(BaseGrid());
    // A swap that makes a line: the board is busy for a while.
    attempt.board.At(7, 2).OnPointerDown({ 0, 0 });
    // Both presses land before a single frame, which then reads them as a swap of neighbours.
    attempt.board.At(7, 3).OnPointerDown({ 0, 0 });
    attempt.Tick(kFrame);
    ASSERT_FALSE(attempt._canMove);
    Arm(7);
    PropItem::PropUseComfirm = true;
    attempt.Tick(kFrame);
    EXPECT_FALSE(attempt.board.isRandom) << "no reshuffle while pieces move";
    EXPECT_EQ(PropItem::PropIdToUse, 7);
    // The booster stays armed and confirmed while the line resolves, so no second confirm is
    // needed. PropIdToUse falling to 0 marks its use.
    for (int i = 0; i < 600 && PropItem::PropIdToUse != 0; ++i) attempt.Tick(kFrame);
    EXPECT_EQ(PropItem::PropIdToUse, 0) << "it fires once the board is quiet";
    EXPECT_EQ(host.Count("xuanfeng"), 1);
}

TEST_F(BoostersTest, AnAimedBoosterOnAnEmptyCellIsUsedUpAndChangesNothing)
{
    Start();
    Grid(BaseGrid());
    Arm(2);
    // The press lands on a cell emptied this very frame, before anything falls into it.
    attempt.board.At(3, 3).ShowDisppear();
    attempt.board.At(3, 3).Action = JewelAction::None;
    Strike(3, 3);
    // The one hole is the test's own; the hammer adds none, yet the unit and the move are still
    // charged.
    EXPECT_EQ(Rows(), Blank(BaseGrid(), { { 3, 3 } }));
    EXPECT_FALSE(GameModel::Instance().hasItem[1]);
    EXPECT_EQ(attempt.timeStepStar.MainCountStep, 1);
}

} // namespace
} // namespace lumorisle::test
