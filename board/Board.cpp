// The match board engine: set-up, swaps, line search and clearing, effects, falls, chips, hints, reshuffle.
#include "board/Board.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "app/Translation.h"
#include "board/GameConfigModel.h"
#include "board/LineFinder.h"
#include "board/WordHash.h"
#include "engine/Random.h"

namespace lumorisle {

namespace {

// Timers lose dt frame by frame, and rounding can leave a tiny positive rest where 0 is meant.
// TickTimers and TimersQuietFrames both compare with this value, so they agree on the frame in
// which a timer falls due.
constexpr float kTimerEpsilon = 1e-4f;
// Rows grow downward, so up is row - 1. CheckDirectionCount and FindFirstMove pick directions by
// their index in these tables, so the order must not change without changing them too.
constexpr int kDirR[4] = {-1, 0, 1, 0}; // up, right, down, left
constexpr int kDirC[4] = {0, 1, 0, -1};

// X holds the row and Y the column. The first match wins, so for a place listed twice the index is
// that of the earlier entry; without a match, index keeps its old value.
bool Contains(const std::vector<Point>& list, int row, int column, size_t* index = nullptr)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].X == row && list[i].Y == column) {
            if (index) *index = i;
            return true;
        }
    return false;
}

// Cuts off the fraction, so 2.9 becomes 2. Cell coordinates travel as whole numbers in a Vec2;
// CheckExchange turns fractional ones away before it gets here.
int Ri(float v) { return static_cast<int>(v); }

bool IsLockDot(Dot d) { return d == Dot::Lock || d == Dot::Frozen; }

// The jewels that AddCoinorLock may cover: one of the six colours, with no special power and no
// overlay. Chips, obstacles and jewels that already carry something are thereby left alone.
bool IsPlain(const Jewel& j)
{
    return j.Kind() >= 0 && j.Kind() <= 5 && j.buff == Buff::None && j.dot == Dot::None;
}

// A copy of what the move search reads, padded by two cells on every side so steps need no bounds tests.
struct Snapshot {
    static constexpr int Pad = 2;
    // Both dimensions are derived from Rows, so the padding holds only while Columns is not
    // greater than Rows.
    static constexpr int Size = Board::Rows + 2 * Pad;
    // OffBoard and Moving both lie below -1. They fail the k >= 0 test for colours as well as the
    // >= -1 test for swappable pieces, which is what replaces the bounds tests in FindFirstMove.
    static constexpr std::int8_t OffBoard = -100;
    static constexpr std::int8_t Moving = -50;
    std::int8_t kind[Size][Size];     // the kind, OffBoard outside
    // The piece being swapped is judged by kind together with rest, the cells it would line up
    // with by restKind alone, so that a moving neighbour can't count towards a line.
    std::int8_t restKind[Size][Size]; // the kind of a cell at rest, Moving for one that is not
    bool rest[Size][Size];
    bool locked[Size][Size];
    bool sameColor[Size][Size];

    explicit Snapshot(const Board& b)
    {
        // memset repeats one byte, which gives the right value here because the elements are one
        // byte wide. A wider element type would need a real fill.
        std::memset(kind, OffBoard, sizeof kind);
        std::memset(restKind, OffBoard, sizeof restKind);
        std::memset(rest, 0, sizeof rest);
        std::memset(locked, 0, sizeof locked);
        std::memset(sameColor, 0, sizeof sameColor);
        for (int r = 0; r < Board::Rows; ++r)
            for (int c = 0; c < Board::Columns; ++c) {
                const Jewel& j = *b.Jewels[r][c];
                std::int8_t k = static_cast<std::int8_t>(j.kind);
                bool atRest = j.Action == JewelAction::None;
                kind[r + Pad][c + Pad] = k;
                restKind[r + Pad][c + Pad] = atRest ? k : Moving;
                rest[r + Pad][c + Pad] = atRest;
                locked[r + Pad][c + Pad] = IsLockDot(j.dot);
                sameColor[r + Pad][c + Pad] = j.buff == Buff::SameColor;
            }
    }
};

} // namespace

// ---- Construction -------------------------------------------------------------------------------

Board::Board(BoardHost* host) : host_(host)
{
    // The jewels live in cells, and Jewels maps each place on the board to one of them. A swap or
    // a reshuffle exchanges the pointers and leaves the objects where they are, so after one the
    // index in cells no longer tells the place.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) Jewels[r][c] = &cells[static_cast<size_t>(r * Columns + c)];
    BindCells();
}

// A memberwise copy would leave Jewels pointing into the other board, so the work goes to the
// assignment operator, which translates the pointers.
Board::Board(const Board& other) { *this = other; }

// The plain values that both operator= and CopyRulesOf carry over. A new field that influences how
// a board settles belongs here, otherwise one of the two copies would go on from different state.
void Board::CopySettlingOf(const Board& other)
{
    worldNo = other.worldNo;
    mapNo = other.mapNo;
    hasBoard = other.hasBoard;
    AorB = other.AorB;
    MainLimit = other.MainLimit;
    TotalChipsCount = other.TotalChipsCount;
    LeftChipsCount = other.LeftChipsCount;
    MoveOne = other.MoveOne;
    MoveTwo = other.MoveTwo;
    IsReseting = other.IsReseting;
    isCheckJewels = other.isCheckJewels;
    fallfirst = other.fallfirst;
    fallsecond = other.fallsecond;
    isStartSetFall = other.isStartSetFall;
    DisppearCount = other.DisppearCount;
    JewDisppearSoundDelay = other.JewDisppearSoundDelay;
    JewFallSoundDelay = other.JewFallSoundDelay;
    IsFlyingTime = other.IsFlyingTime;
    GameFailDelay = other.GameFailDelay;
    isCollectOver = other.isCollectOver;
    isRandom = other.isRandom;
    randomMoveCount = other.randomMoveCount;
    lockcount = other.lockcount;
    frontCounter = other.frontCounter;
}

Board& Board::operator=(const Board& other)
{
    if (this == &other) return *this;
    // The pointers are carried over as indexes: where other's Jewels[2][3] points at its
    // cells[20], this board's entry must point at its own cells[20]. BindCells at the end then
    // replaces the board pointers that came along with the copied cells.
    cells = other.cells;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) Jewels[r][c] = &cells[static_cast<size_t>(other.Jewels[r][c] - &other.cells[0])];
    CopySettlingOf(other);
    levelData = other.levelData;
    LevelText = other.LevelText;
    chipPosition = other.chipPosition;
    woodPosition = other.woodPosition;
    stonePosition = other.stonePosition;
    LockPosition = other.LockPosition;
    FrozenPosition = other.FrozenPosition;
    TimeLimitPosition = other.TimeLimitPosition;
    TimeLimitTime = other.TimeLimitTime;
    ChipFlying = other.ChipFlying;
    CurrentChipPosition = other.CurrentChipPosition;
    Text_ChipsCollect = other.Text_ChipsCollect;
    FirstPressPosition = other.FirstPressPosition;
    SecondPressPosition = other.SecondPressPosition;
    DragDirection = other.DragDirection;
    isHint = other.isHint;
    HintTimer = other.HintTimer;
    breathlist = other.breathlist;
    host_ = other.host_;
    timers_ = other.timers_;
    pathCursors_ = other.pathCursors_;
    BindCells();
    return *this;
}

// The lighter copy, for playing a position forward: cell contents, arrangement and settling state,
// but no level data, place lists, hint state or host. With host_ null the guarded host calls are
// skipped, and with the timers cleared no pending pickup, chip or reshuffle falls due on the copy.
void Board::CopyRulesOf(const Board& other)
{
    if (this == &other) return;
    for (size_t i = 0; i < cells.size(); ++i) cells[i].CopyContent(other.cells[i]);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            Jewels[r][c] = &cells[static_cast<size_t>(other.Jewels[r][c] - &other.cells[0])];
    CopySettlingOf(other);
    host_ = nullptr;
    timers_.clear();
}

void Board::BindCells()
{
    for (Jewel& j : cells) j.board = this;
}

void Board::Sound(const char* name)
{
    // host_ is dereferenced without a null test of its own, so SoundOn must be false on a board
    // without a host. The direct PlaySound calls in DoEliminate and Land rest on the same
    // condition.
    if (SoundOn()) host_->PlaySound(name);
}

void Board::Burst(const Jewel& at, int kind, Dot dot, bool behind)
{
    if (host_) host_->OnBurst(at.CurPosition, kind, dot, behind);
}

// ---- Set-up -------------------------------------------------------------------------------------

bool Board::GetMissionInfo(int world, int map, std::string* error)
{
    // The level file is loaded on first use and reused by later calls.
    if (!GameConfigModel::LevelSetting) GameConfigModel::LevelDatasGet();
    const LevelData* level = GameConfigModel::LevelSetting->Get(world, map);
    if (!level) {
        // The caller may pass no error string. Otherwise it reads, for world 1 and map 20, "level
        // 1-20 is not in the level file", followed in brackets by the load error if there was one.
        if (error) {
            *error = "level " + std::to_string(world) + "-" + std::to_string(map) + " is not in the level file";
            if (!GameConfigModel::LevelSetting->error.empty()) *error += " (" + GameConfigModel::LevelSetting->error + ")";
        }
        return false;
    }
    return GetMissionInfo(*level, world, map, error);
}

// Fills the board's level state from level data handed in directly. Validity is tested before any
// member is written, so a refused level leaves the board as it was. The results of the parsing
// calls below are not looked at, which makes IsValid the one gate.
bool Board::GetMissionInfo(const LevelData& level, int world, int map, std::string* error)
{
    if (!level.IsValid()) {
        if (error) *error = level.error;
        return false;
    }
    std::string why;
    levelData = level;
    worldNo = world;
    mapNo = map;
    LevelText = F_("Level {0}", map);
    LevelData::ParseTime(level.Time, AorB, MainLimit, why);
    hasBoard = level.Bulkhead;
    LevelData::ParsePlaces(level.chip, chipPosition, why);
    TotalChipsCount = LeftChipsCount = static_cast<int>(chipPosition.size());
    ChipFlying.assign(chipPosition.size(), false);
    static const std::vector<std::vector<Vec2>> chipPositons = {
        {{0, 12}, {0, -12}},
        {{0, 17.5f}, {0, 0}, {0, -15.8f}},
        {{0, 22}, {0, 3.9f}, {0, -9.9f}, {0, -22.2f}},
    };
    // Picks the layout by the number of chips: 2, 3 and 4 chips give index 0, 1 and 2. The clamp
    // works on a signed number, so 0 or 1 chips end at index 0 instead of wrapping round, and more
    // than 4 share the last layout.
    CurrentChipPosition = chipPositons[static_cast<size_t>(std::clamp(LeftChipsCount - 2, 0, 2))];
    Text_ChipsCollect = std::to_string(TotalChipsCount - LeftChipsCount) + "/" + std::to_string(TotalChipsCount);
    LevelData::ParsePlaces(level.stone, stonePosition, why);
    LevelData::ParsePlaces(level.wood, woodPosition, why);
    LevelData::ParsePlaces(level.Locked, LockPosition, why);
    LevelData::ParsePlaces(level.Frozen, FrozenPosition, why);
    LevelData::ParseLimits(level.Limit, TimeLimitPosition, TimeLimitTime, why);
    // This setting goes to GameConfigModel and not to a member, so copying a board does not carry
    // it along.
    GameConfigModel::UseJewelNo = GameConfigModel::GetUseJewel(level.Style);
    return true;
}

// Way 1 builds a new board from the place lists, so GetMissionInfo has to come first. Way 2
// redistributes the jewels already there. Other values do nothing.
void Board::ResetSprites(int createway)
{
    if (createway == 1) {
        GameContainerIntial();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                // Place and index in cells are brought back into step here, since swaps and
                // reshuffles may have mixed them. Assigning an empty Jewel also wipes its board
                // pointer, which is why that is set again before Intial.
                Jewel& cell = cells[static_cast<size_t>(r * Columns + c)];
                cell = Jewel{};
                cell.board = this;
                Jewels[r][c] = &cell;
                cell.Intial(r, c);
            }
        CreateRandom();
        if (host_) host_->OnBoardBuilt();
    } else if (createway == 2) {
        Sound("xuanfeng");
        JewelBreathStop();
        // randomMove counts this up once per jewel and the reshuffle timers count it down again,
        // so it has to start from zero for AutoReSetComplete to see the end.
        randomMoveCount = 0;
        std::vector<Jewel*> listed;
        std::vector<Vec2> places;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                Jewel& j = At(r, c);
                // Locked and frozen jewels, and pieces whose kind is below 0, stay where they are.
                // Jewels with a countdown or a coin move and take it with them, because the Jewel
                // object itself changes place.
                if (j.Kind() >= 0 && (j.dot == Dot::None || j.dot == Dot::TimeLimit || j.dot == Dot::Coin)) {
                    listed.push_back(&j);
                    places.push_back({static_cast<float>(r), static_cast<float>(c)});
                }
            }
        // Draws the places without putting them back, which gives a permutation. From {A, B, C},
        // index 1 takes B and leaves {A, C} for the next draw. No place is handed out twice or
        // left over, so no jewel drops out of the grid.
        std::vector<Vec2> order;
        while (!places.empty()) {
            int index = engine::Random::Range(0, static_cast<int>(places.size()));
            order.push_back(places[static_cast<size_t>(index)]);
            places.erase(places.begin() + index);
        }
        for (size_t k = 0; k < listed.size(); ++k) randomMove(*listed[k], order[k]);
    }
}

// Reshuffle timers left from the board before would otherwise count randomMoveCount down on the
// new one. Coin, time and chip timers are kept.
void Board::GameContainerIntial()
{
    // The model keeps no containers; the view replaces its own when the board is built.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.kind == TimerKind::Reshuffle; }),
                  timers_.end());
}

// Fills the grid row by row, so the neighbours above and to the left are final when a cell draws
// its colour. Needs the place lists from GetMissionInfo and the cells prepared by ResetSprites.
void Board::CreateRandom()
{
    // Chips are numbered from 1 in reading order, whatever their order in the level data. ChipFly
    // relies on this when it uses number - 1 as the index into ChipFlying.
    int chipCounter = 1;
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Columns; ++j) {
            Jewel& cell = At(i, j);
            cell.Intial();
            if (Contains(FrozenPosition, i, j)) cell.SetDot(Dot::Frozen);
            if (Contains(LockPosition, i, j)) cell.SetDot(Dot::Lock);
            size_t limitIndex = 0;
            if (Contains(TimeLimitPosition, i, j, &limitIndex)) {
                cell.SetDot(Dot::TimeLimit);
                cell.SetTimeLimit(TimeLimitTime[limitIndex]);
            }
            // The kinds above and to the left are handed to RandomColor, with -2 standing in for a
            // neighbour beyond the edge. The first cell has neither and uses the call without
            // arguments.
            if (i == 0 && j == 0)
                cell.RandomColor();
            else
                cell.RandomColor(i > 0 ? At(i - 1, j).Kind() : -2, j > 0 ? At(i, j - 1).Kind() : -2);
            // Chips and obstacles are laid over the colour just drawn, so those cells make a
            // colour draw as well. The next cells then see the chip or obstacle as their
            // neighbour, not the colour underneath.
            if (Contains(chipPosition, i, j)) {
                cell.chipNo = chipCounter++;
                cell.SetColor(JewelKind::chip);
            }
            if (Contains(woodPosition, i, j)) cell.SetColor(JewelKind::wood);
            if (Contains(stonePosition, i, j)) cell.SetColor(JewelKind::stone);
        }
}

// ---- Swaps --------------------------------------------------------------------------------------

void Board::JewelInputIntial()
{
    FirstPressPosition = SecondPressPosition = Jewel::DefaultPosition;
    DragDirection = {0, 0};
}

void Board::JewelSelectIntial()
{
    for (Jewel& j : cells) j.SetScale(1);
}

// True for a place that cannot be picked up: off the board, locked, frozen, wood, stone or empty.
// The bounds test must come first because At is used right after it.
bool Board::CheckDot(Vec2 source) const
{
    if (!OnBoard(source)) return true;
    const Jewel& j = At(source);
    return IsLockDot(j.dot) || j.kind == JewelKind::wood || j.kind == JewelKind::stone || j.kind == JewelKind::none;
}

// True for direct neighbours. (2, 3) and (2, 4) qualify; (2, 3) and (3, 4) are diagonal and do
// not, nor does a cell paired with itself.
bool Board::CheckTogether(Vec2 s, Vec2 d)
{
    return (s.y == d.y && std::fabs(s.x - d.x) == 1) || (s.x == d.x && std::fabs(s.y - d.y) == 1);
}

// The wall stands between columns 3 and 4. Rows are not compared, so this is meaningful for places
// already known to be neighbours.
bool Board::CheckIsBoard(Vec2 s, Vec2 d) { return (s.y == 3 && d.y == 4) || (s.y == 4 && d.y == 3); }

ExchangeResult Board::CheckExchange(Vec2 s, Vec2 d) const
{
    // Fractional coordinates have to be refused before Ri cuts them: 2.5 would otherwise be judged
    // as row 2.
    if (s.x != std::floor(s.x) || s.y != std::floor(s.y) || d.x != std::floor(d.x) || d.y != std::floor(d.y))
        return ExchangeResult::Nothing;
    return CheckExchange(Ri(s.x), Ri(s.y), Ri(d.x), Ri(d.y));
}

// Judges a swap without changing the board. The tests run from cheap to costly, and the order
// decides the answer: a pair that is not adjacent is reported as such even when one of its pieces
// is moving.
ExchangeResult Board::CheckExchange(int sr, int sc, int dr, int dc) const
{
    if (!OnBoard(sr, sc) || !OnBoard(dr, dc)) return ExchangeResult::Nothing;
    bool together = (sc == dc && std::abs(sr - dr) == 1) || (sr == dr && std::abs(sc - dc) == 1);
    if (!together) return ExchangeResult::NotTogether;
    const Jewel& S = At(sr, sc);
    const Jewel& D = At(dr, dc);
    if (S.Action != JewelAction::None) return ExchangeResult::StatusNotAvailable;
    if (D.Action != JewelAction::None) return ExchangeResult::StatusNotAvailable;
    if (hasBoard && ((sc == 3 && dc == 4) || (sc == 4 && dc == 3))) return ExchangeResult::StatusNotAvailable;
    // A same-colour special needs no line. Two of them clear everything; one with another piece
    // clears a colour, the 1 or 2 in the result telling whether the special is the source or the
    // destination. Paired with a chip it gets no such result and falls through to the line test.
    if (S.buff == Buff::SameColor) {
        if (D.buff == Buff::SameColor) return ExchangeResult::DisppearAll;
        if (D.kind != JewelKind::chip) return ExchangeResult::DisppearAllColor1;
    } else if (D.buff == Buff::SameColor) {
        if (S.kind != JewelKind::chip) return ExchangeResult::DisppearAllColor2;
    }
    // Either piece may be the one that completes a line, so the test runs both ways round.
    if (CheckDirectionCanExchange(sr, sc, dr, dc) || CheckDirectionCanExchange(dr, dc, sr, sc))
        return ExchangeResult::NeedMove;
    return ExchangeResult::MoveBack;
}

bool Board::CheckDirectionCanExchange(Vec2 s, Vec2 d) const
{
    if (!OnBoard(s) || !OnBoard(d)) return false;
    return CheckDirectionCanExchange(Ri(s.x), Ri(s.y), Ri(d.x), Ri(d.y));
}

// Asks whether the piece at (sr, sc) would complete a line of three at (dr, dc). It covers one
// direction of the swap, and both places must be on the board because At is used without a test.
bool Board::CheckDirectionCanExchange(int sr, int sc, int dr, int dc) const
{
    const Jewel& S = At(sr, sc);
    const Jewel& D = At(dr, dc);
    if (IsLockDot(S.dot) || IsLockDot(D.dot)) return false;
    int color = S.Kind();
    // Kind -1 passes here, but the color >= 0 test in same keeps it from forming a line. It can
    // therefore be the passive half of a swap, while anything below -1 blocks the swap altogether.
    if (color < -1 || D.Kind() < -1) return false;
    auto same = [&](int r1, int c1, int r2, int c2) {
        if (!OnBoard(r1, c1) || !OnBoard(r2, c2)) return false;
        const Jewel& a = At(r1, c1);
        const Jewel& b = At(r2, c2);
        return a.Action == JewelAction::None && b.Action == JewelAction::None && color >= 0 && a.Kind() == color &&
               b.Kind() == color;
    };
    // The direction back to the source is left out, since the moving piece leaves that cell. Going
    // from (3, 3) to (3, 4) gives back = (0, -1), which is left, so up, right and down remain.
    int backR = sr - dr, backC = sc - dc;
    for (int i = 0; i < 4; ++i) {
        if (kDirR[i] == backR && kDirC[i] == backC) continue;
        if (same(dr + kDirR[i], dc + kDirC[i], dr + 2 * kDirR[i], dc + 2 * kDirC[i])) return true;
    }
    // The piece may also land between two of its colour. Only the axis across the move counts, as
    // the other one contains the source: from (3, 3) to (3, 4) the cells are (2, 4) and (4, 4).
    int ar, ac, br, bc;
    if (sr != dr) {
        ar = br = dr;
        ac = dc - 1;
        bc = dc + 1;
    } else {
        ac = bc = dc;
        ar = dr - 1;
        br = dr + 1;
    }
    if (!OnBoard(ar, ac) || !OnBoard(br, bc)) return false;
    return same(ar, ac, br, bc);
}

// Does not test bounds or movement. The caller has to do both first, as restColor in FindFirstMove
// does.
bool Board::IsSameColor(Vec2 l1, Vec2 l2, int color) const
{
    return color >= 0 && At(l1).Kind() == color && At(l2).Kind() == color;
}

// Starts the two pictures moving and leaves the grid unchanged. The exchange itself happens in
// RunCompletion, when the destination's jewel arrives; just this one carries SwapDone, so the
// cells are exchanged once. MoveOne and MoveTwo stay behind for FindLines, which passes the
// swapped places to the line search.
void Board::Move(Vec2 source, Vec2 destination)
{
    MoveOne = source;
    MoveTwo = destination;
    Jewel& s = At(source);
    Jewel& d = At(destination);
    s.TarPositionList.clear();
    s.TarPositionList.push_back(PositionOf(destination));
    d.TarPositionList.clear();
    d.TarPositionList.push_back(PositionOf(source));
    BringToFront(s);
    BringToFront(d);
    d.MoveCompleteAction = MoveComplete::SwapDone;
    d.swapSource = source;
    d.swapDestination = destination;
}

// Each picture gets two targets, out and back. No completion is set, so the grid is left alone and
// no line search is asked for.
void Board::MoveAndMoveBack(Vec2 source, Vec2 destination)
{
    Jewel& s = At(source);
    Jewel& d = At(destination);
    s.TarPositionList.clear();
    s.TarPositionList.push_back(PositionOf(destination));
    s.TarPositionList.push_back(PositionOf(source));
    d.TarPositionList.clear();
    d.TarPositionList.push_back(PositionOf(source));
    d.TarPositionList.push_back(PositionOf(destination));
    BringToFront(s);
    BringToFront(d);
}

// ---- Lines --------------------------------------------------------------------------------------

bool Board::CheckisCheck(int row, int col) const
{
    const Jewel& j = At(row, col);
    return j.Action == JewelAction::None && j.Kind() >= 0;
}

// Counts the neighbours of the given colour in each direction, without the cell itself. With
// colours 2 2 2 1 in a row, the leftmost cell gets Right = 2. It compares kinds alone and does not
// ask whether a neighbour is at rest.
void Board::CheckDirectionCount(Vec2 source, int color)
{
    Jewel& j = At(source);
    int r = Ri(source.x), c = Ri(source.y);
    int n[4];
    for (int i = 0; i < 4; ++i) {
        n[i] = 1;
        for (int k = 1;; ++k) {
            int rr = r + k * kDirR[i], cc = c + k * kDirC[i];
            if (!OnBoard(rr, cc) || At(rr, cc).Kind() != color) break;
            ++n[i];
        }
    }
    j.directionCount.Up = n[0] - 1;
    j.directionCount.Right = n[1] - 1;
    j.directionCount.Down = n[2] - 1;
    j.directionCount.Left = n[3] - 1;
}

// Copies the grid into plain arrays for LineFinder. The check flags mark the cells at rest that
// hold a kind of 0 or more, the same condition as in CheckisCheck.
void Board::ComputeDirectionCounts(DirectionCount counts[Rows][Columns]) const
{
    std::int8_t kind[Rows][Columns];
    bool check[Rows][Columns];
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const Jewel& j = At(r, c);
            kind[r][c] = static_cast<std::int8_t>(j.Kind());
            check[r][c] = j.Action == JewelAction::None && j.Kind() >= 0;
        }
    LineFinder::Counts(kind, check, counts);
}

void Board::FindLines(LineSearch& out) const
{
    DirectionCount counts[Rows][Columns];
    ComputeDirectionCounts(counts);
    LineFinder::Find(counts, Ri(MoveOne.x), Ri(MoveOne.y), Ri(MoveTwo.x), Ri(MoveTwo.y), out);
}

// Finds the lines first and changes cells afterwards, so clearing one run cannot alter which
// others are found.
int Board::EliminateJewels()
{
    DirectionCount counts[Rows][Columns];
    ComputeDirectionCounts(counts);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) At(r, c).directionCount = counts[r][c];
    LineSearch search;
    FindLines(search);
    for (int i = 0; i < search.runCount; ++i) {
        const LineRun& run = search.runs[i];
        // The birth cell has to be marked before the cells of its run are handled. DoEliminate
        // sees the mark and turns that cell into a special instead of clearing it.
        if (run.add != WaitAdd::None && run.birthRow >= 0) At(run.birthRow, run.birthColumn).WaitAdd = run.add;
        for (int k = 0; k < run.cellCount; ++k) {
            const LineCell& cell = run.cells[k];
            DoEliminate({static_cast<float>(cell.row), static_cast<float>(cell.column)},
                        {static_cast<float>(cell.targetRow), static_cast<float>(cell.targetColumn)});
        }
    }
    return search.count;
}

// Called for a cell that is being cleared or hit; wood directly above, right, below or left of it
// breaks. The wood goes straight to ShowDisppear and not through UseItems, so it does not break
// further wood in turn.
void Board::BreakWoodAround(int row, int column)
{
    for (int i = 0; i < 4; ++i) {
        int r = row + kDirR[i], c = column + kDirC[i];
        if (!OnBoard(r, c)) continue;
        Jewel& n = At(r, c);
        if (n.kind != JewelKind::wood) continue;
        Sound("wood");
        Burst(n, static_cast<int>(JewelKind::wood), Dot::None);
        n.ShowDisppear();
    }
}

// Handles one cell of a line. The order of the cases matters: an existing special fires first,
// then a new special may be born, and only an ordinary cell merges into the target or vanishes on
// the spot.
void Board::DoEliminate(Vec2 location, Vec2 main)
{
    Jewel& C = At(location);
    // A cell can belong to two crossing runs. If the first has sent it off through DisppearMove,
    // its action is NeedFall and the second run passes it by.
    if (C.Action != JewelAction::None || C.kind == JewelKind::none) return;
    BreakWoodAround(Ri(location.x), Ri(location.y));
    if (C.buff != Buff::None) {
        UseItems(location, false);
        return;
    }
    if (C.WaitAdd != WaitAdd::None) {
        if (IsLockDot(C.dot)) {
            Sound("lock");
            Burst(C, C.Kind(), C.dot);
            C.ShowDisppear();
        }
        if (host_) host_->OnCreateBuffEffect(C.CurPosition);
        BringToFront(C);
        Sound("creat");
        // Indexed by the numeric value of WaitAdd, so the entries must keep the order of that
        // enum.
        static constexpr Buff kBorn[] = {Buff::None,        Buff::Bomb,        Buff::TimeLimit,
                                         Buff::RowClear,    Buff::ColumnClear, Buff::RCClear, Buff::SameColor};
        Buff born = kBorn[static_cast<int>(C.WaitAdd)];
        C.SetBuff(born);
        // The same-colour special gives up its colour and takes the Special kind; the other
        // specials keep theirs.
        if (born == Buff::SameColor) C.SetColor(JewelKind::Special);
        C.WaitAdd = WaitAdd::None;
        fallfirst = fallsecond = false;
        return;
    }
    // A target row of -1 means the run has no cell to merge into, so its cells vanish where they
    // are.
    bool move = main.x != -1;
    if (move) {
        // A locked or frozen jewel does not fly to the target even in a merging run. Its overlay
        // bursts and ShowDisppear is called in place.
        if (IsLockDot(C.dot)) {
            Sound("lock");
            Burst(C, C.Kind(), C.dot);
            C.ShowDisppear();
        } else {
            DisppearMove(location, main);
        }
    } else {
        if (IsLockDot(C.dot)) {
            Sound("lock");
            Burst(C, C.Kind(), C.dot);
        } else if (C.dot == Dot::Coin) {
            FlyCoinorTime(1, C.CurPosition);
        }
        Burst(C, C.Kind(), Dot::None, true);
        C.ShowDisppear();
    }
    // One clearing can pass here many times in a frame; the 0.1 second delay reduces that to one
    // sound. The name follows DisppearCount: 0 plays "disppear1", 4 and above play "disppear5".
    if (SoundOn() && JewDisppearSoundDelay <= 0) {
        JewDisppearSoundDelay = 0.1f;
        host_->PlaySound("disppear" + std::to_string(std::min(DisppearCount + 1, 5)));
    }
}

// The cell counts as empty at once, through NeedFall, while its picture still flies. The content
// is cleared when the flight ends, in the FlightDone case of RunCompletion. A coin has to be sent
// off here, before that.
void Board::DisppearMove(Vec2 source, Vec2 destination)
{
    Jewel& C = At(source);
    if (C.dot == Dot::Coin) FlyCoinorTime(1, C.CurPosition);
    C.Action = JewelAction::NeedFall;
    C.TarPositionList.clear();
    C.TarPositionList.push_back(At(destination).CurPosition);
    BringToFront(C);
    C.MoveCompleteAction = MoveComplete::FlightDone;
}

// ---- Effects, obstacles, pickups ----------------------------------------------------------------

bool Board::HitTarget(int row, int column) const
{
    // Chips, empty cells and cells that are not at rest are passed over by effects. Indexing is
    // direct, so the place must be on the board.
    const Jewel& j = At(row, column);
    return j.Action == JewelAction::None && j.kind != JewelKind::none && j.kind != JewelKind::chip;
}

// The excepted column is that of the piece causing the effect. Each cell is tested when its turn
// comes, not beforehand, because a special hit earlier in the row may already have changed the
// cells after it.
void Board::HitRowOf(int row, int exceptColumn)
{
    for (int c = 0; c < Columns; ++c)
        if (c != exceptColumn && HitTarget(row, c)) UseItems({static_cast<float>(row), static_cast<float>(c)}, false);
}

void Board::HitColumnOf(int column, int exceptRow)
{
    for (int r = 0; r < Rows; ++r)
        if (r != exceptRow && HitTarget(r, column)) UseItems({static_cast<float>(r), static_cast<float>(column)}, false);
}

// Applies an effect hit to one cell, and through it sets off whatever special sits there. Specials
// hit others by calling back into this method, so one hit can run through a chain within a single
// call. isCreat matters to the bomb alone: when true, the bomb's own piece is kept.
void Board::UseItems(Vec2 location, bool isCreat)
{
    Jewel& C = At(location);
    // Chips are never destroyed by effects.
    if (C.Action != JewelAction::None || C.kind == JewelKind::none || C.kind == JewelKind::chip) return;
    int row = Ri(location.x), column = Ri(location.y);
    // Taken before the piece is told to disappear, since the effects below still need the place
    // where it was.
    Vec2 pos = C.CurPosition;
    if (C.dot == Dot::Coin) FlyCoinorTime(1, pos);
    BreakWoodAround(row, column);
    if (IsLockDot(C.dot)) {
        Sound("lock");
        Burst(C, C.Kind(), C.dot);
    }
    // Stone and wood end here and do not reach the switch on the special power.
    if (C.kind == JewelKind::stone || C.kind == JewelKind::wood) {
        Burst(C, C.Kind(), Dot::None);
        C.ShowDisppear();
        return;
    }
    // A row effect is placed at x = 0 with the height of its row, a column effect at y = 0 with
    // the x of its column. They span the board and do not start from the piece.
    Vec2 rowEffect{0, PositionOf({static_cast<float>(row), 0}).y};
    Vec2 columnEffect{PositionOf({0, static_cast<float>(column)}).x, 0};
    switch (C.buff) {
    case Buff::None:
        Burst(C, C.Kind(), Dot::None);
        C.ShowDisppear();
        break;
    case Buff::Bomb:
        Sound("baozha");
        if (!isCreat) C.ShowDisppear();
        if (host_) host_->OnBuffEffect(Buff::Bomb, pos, 0);
        // The bounds test comes before HitTarget, which indexes the grid directly; near an edge
        // some of the offsets point outside.
        for (const Vec2& d : GameConfigModel::Bomb_direction) {
            int r = row + Ri(d.x), c = column + Ri(d.y);
            if (OnBoard(r, c) && HitTarget(r, c)) UseItems({static_cast<float>(r), static_cast<float>(c)}, false);
        }
        break;
    case Buff::TimeLimit:
        FlyCoinorTime(2, pos);
        C.ShowDisppear();
        break;
    case Buff::RowClear:
        // The piece is told to disappear before the rest of the row is hit, because another
        // special in the row can send the chain back to this cell.
        C.ShowDisppear();
        Sound("zhenghang");
        if (host_) host_->OnBuffEffect(Buff::RowClear, rowEffect, -90);
        HitRowOf(row, column);
        break;
    case Buff::ColumnClear:
        Sound("zhenghang");
        C.ShowDisppear();
        if (host_) host_->OnBuffEffect(Buff::ColumnClear, columnEffect, 0);
        HitColumnOf(column, row);
        break;
    case Buff::RCClear:
        Sound("zhenghang");
        C.ShowDisppear();
        if (host_) {
            host_->OnBuffEffect(Buff::ColumnClear, columnEffect, 0);
            host_->OnBuffEffect(Buff::RowClear, rowEffect, -90);
        }
        HitColumnOf(column, row);
        HitRowOf(row, column);
        break;
    case Buff::SameColor: {
        Sound("SameColor");
        C.ShowDisppear();
        // Reached by a line or an effect rather than a swap, it clears the colour most present.
        int color = MostCommonColor();
        // With no coloured jewel at rest the colour is -1 and just the special itself goes.
        if (color >= 0) DisppearAllColor(color, location);
        break;
    }
    }
}

// Counts jewels at rest in the six colours. A tie goes to the lower number: with counts 3, 5, 5,
// 0, 0, 0 the answer is 1. The result is -1 when none are found.
int Board::MostCommonColor() const
{
    int counts[6] = {};
    for (const Jewel& j : cells)
        if (j.isIntial && j.Kind() >= 0 && j.Kind() <= 5 && j.Action == JewelAction::None) ++counts[j.Kind()];
    int best = -1;
    for (int k = 0; k < 6; ++k)
        if (counts[k] > 0 && (best < 0 || counts[k] > counts[best])) best = k;
    return best;
}

// Hits the cells of one colour in board order, specials of that colour included, so they go off
// too. Positions are read before UseItems runs, as the beam needs the place from before the hit.
void Board::DisppearAllColor(int color, Vec2 from, bool /*isitem*/)
{
    Vec2 fromPos = At(from).CurPosition;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            Jewel& j = At(r, c);
            if (j.Kind() != color) continue;
            Vec2 to = j.CurPosition;
            UseItems({static_cast<float>(r), static_cast<float>(c)}, false);
            if (host_) host_->OnBeam(fromPos, to);
        }
    fallfirst = fallsecond = false;
}

// Goes over the board once and hits what still holds a kind of 0 or more when its turn comes.
// Cells already caught by an earlier chain are turned away by the checks in UseItems.
void Board::DisppearAll()
{
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (At(r, c).Kind() >= 0) UseItems({static_cast<float>(r), static_cast<float>(c)}, false);
    fallfirst = fallsecond = false;
}

// Type 1 is a coin and type 2 extra time. Nothing is credited yet: TickTimers pays out when the
// 0.7 seconds are over, and until then HasPickupInFlight reports the flight.
void Board::FlyCoinorTime(int type, Vec2 pos)
{
    if (host_) host_->OnPickupFlight(type, pos);
    timers_.push_back({0.7f, type == 1 ? TimerKind::Coin : TimerKind::Time, type});
}

// Puts a coin on a random plain jewel, or lets the locks spread by one cell. Other overlays do
// nothing, and so does a board with no suitable jewel.
void Board::AddCoinorLock(Dot dot)
{
    if (dot == Dot::Coin) {
        // Drawing until a plain jewel turns up would never end on a board without one.
        bool any = false;
        for (int r = 0; r < Rows && !any; ++r)
            for (int c = 0; c < Columns && !any; ++c) any = IsPlain(At(r, c));
        if (!any) return;
        // Redrawing until a plain jewel is hit gives each of them the same chance. The number of
        // draws depends on the board, so how far the random sequence advances does too.
        while (true) {
            int r = engine::Random::Range(0, Rows);
            int c = engine::Random::Range(0, Columns);
            if (IsPlain(At(r, c))) {
                At(r, c).SetDot(Dot::Coin);
                return;
            }
        }
    }
    if (dot != Dot::Lock) return;
    // A cell counts once, even if it is an obstacle and carries an overlay. From 40 such cells on,
    // the locks stop spreading.
    int obstacles = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const Jewel& j = At(r, c);
            if (j.kind == JewelKind::chip || j.kind == JewelKind::wood || j.kind == JewelKind::stone ||
                j.dot == Dot::TimeLimit || j.dot == Dot::Lock || j.dot == Dot::Frozen)
                ++obstacles;
        }
    if (obstacles >= 40) return;
    static constexpr int kScanR[4] = {1, 0, 0, -1}; // below, right, left, above
    static constexpr int kScanC[4] = {0, 1, -1, 0};
    // The direction is the outermost loop, so a free place below any lock beats one to the side of
    // another. If the lock at (1, 0) has a plain jewel only to its right and the lock at (2, 3)
    // has one below, (3, 3) is locked. Within a direction the leftmost column wins, then the
    // lowest row.
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < Columns; ++c)
            for (int r = Rows - 1; r >= 0; --r) {
                if (At(r, c).dot != Dot::Lock) continue;
                int nr = r + kScanR[s], nc = c + kScanC[s];
                if (!OnBoard(nr, nc) || !IsPlain(At(nr, nc))) continue;
                At(nr, nc).SetDot(Dot::Lock);
                return;
            }
}

int Board::BlockCount() const
{
    int n = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (At(r, c).isBlock()) ++n;
    return n;
}

void Board::LockCountRefresh() { lockcount = BlockCount(); }

// A value of -1 marks a jewel without a countdown. One call takes 3 to 2 and leaves 0 and -1 as
// they are.
void Board::AddTimeLimitTime()
{
    // A countdown waits at 0 until the board is idle and the stop check sees it; it never runs past.
    for (Jewel& j : cells)
        if (j.isIntial && j.timeLimit != -1 && j.timeLimit > 0) j.SetTimeLimit(j.timeLimit - 1);
}

// ---- Falls and chips ----------------------------------------------------------------------------

void Board::SetJewelsFallColumn()
{
    fallfirst = true;
    for (int c = 0; c < Columns; ++c) {
        // Counts the empty cells below the current row. From the bottom up, take empty, A, empty,
        // B: A falls by 1 and B by 2, so they end next to each other. The gap does not grow for
        // the cell a falling piece leaves, because that piece filled one below.
        int gap = 0;
        for (int r = Rows - 1; r >= 0; --r) {
            Jewel& j = At(r, c);
            // Nothing falls through a block, so counting starts again above it. Holes beneath a
            // block are left for SetJewelsFallsecond to fill from the side.
            if (j.isBlock())
                gap = 0;
            else if (j.Action == JewelAction::NeedFall)
                ++gap;
            else if (j.Action == JewelAction::None && j.IsMovablePiece()) {
                if (gap > 0)
                    Fall({static_cast<float>(r), static_cast<float>(c)}, {static_cast<float>(r + gap), static_cast<float>(c)});
            }
        }
        // Whatever gap remains at the top is filled with new jewels, which start above the board.
        // With a gap of 2 they go from row -1 to row 1 and from row -2 to row 0; all cover the
        // same distance and keep their spacing.
        for (int k = 1; k <= gap; ++k)
            FallNew({static_cast<float>(-k), static_cast<float>(c)}, {static_cast<float>(gap - k), static_cast<float>(c)});
    }
    fallsecond = false;
}

// Fills holes diagonally, where the straight fall can't reach. One call moves at most one piece
// from the upper left and one from the upper right, each into the first hole its scan finds from
// the bottom up.
void Board::SetJewelsFallsecond()
{
    fallsecond = true;
    auto qualifies = [&](int r, int c) {
        if (!OnBoard(r, c)) return false;
        const Jewel& n = At(r, c);
        return !n.isBlock() && n.IsMovablePiece() && n.Action == JewelAction::None;
    };
    bool done = false;
    for (int c = 1; c < Columns && !done; ++c)
        for (int r = Rows - 1; r >= 1 && !done; --r)
            if (At(r, c).Action == JewelAction::NeedFall && qualifies(r - 1, c - 1)) {
                Fall({static_cast<float>(r - 1), static_cast<float>(c - 1)}, {static_cast<float>(r), static_cast<float>(c)});
                // The piece left a hole behind, so the column pass has to be due again before
                // further diagonal moves.
                fallfirst = false;
                done = true;
            }
    // The second scan cannot pick the same piece or the same hole: Fall has left the source as
    // NeedFall and the target as Falling.
    done = false;
    for (int c = Columns - 2; c >= 0 && !done; --c)
        for (int r = Rows - 1; r >= 1 && !done; --r)
            if (At(r, c).Action == JewelAction::NeedFall && qualifies(r - 1, c + 1)) {
                Fall({static_cast<float>(r - 1), static_cast<float>(c + 1)}, {static_cast<float>(r), static_cast<float>(c)});
                fallfirst = false;
                done = true;
            }
}

// Moves the content of one cell into another; unlike a swap, the Jewels pointers stay as they are.
// The target cell carries the picture from the old place to the new one.
void Board::Fall(Vec2 location, Vec2 pos)
{
    Jewel& T = At(pos);
    if (T.Action == JewelAction::Falling) return;
    // A piece that still rests there would be overwritten and lost (a chip for good); the piece
    // above waits for the next pass instead.
    if (T.Action == JewelAction::None && T.IsMovablePiece()) return;
    Jewel& F = At(location);
    if (F.kind == JewelKind::chip)
        spdlog::info("chip:{0} Fall  x:{1} y:{2} => x:{3} y:{4} ", F.chipNo, Ri(location.x), Ri(location.y), Ri(pos.x),
                     Ri(pos.y));
    if (T.kind == JewelKind::chip)
        spdlog::info("chip:{0} FallBeCover  x:{1} y:{2} => x:{3} y:{4} ", T.chipNo, Ri(location.x), Ri(location.y),
                     Ri(pos.x), Ri(pos.y));
    // Action, position, target and completion are set after ResetJewel, so they hold whatever that
    // call brings over from the source.
    T.ResetJewel(F);
    T.Action = JewelAction::Falling;
    T.SetPosition(F.CurPosition);
    T.TarPosition = PositionOf(pos);
    T.MoveCompleteAction = MoveComplete::Land;
    // The source is emptied after its content and picture position have been taken. Marking it
    // NeedFall makes it a hole for the next pass.
    Jewel::ClearJewel(F);
    F.Action = JewelAction::NeedFall;
}

// Creates a jewel in the target cell and starts its picture at a row above the board, so location
// is used for its position and not as an index. NewArrive lets it drop on if the cell below has
// become empty meanwhile.
void Board::FallNew(Vec2 location, Vec2 pos)
{
    Jewel& T = At(pos);
    if (T.Action == JewelAction::Falling) return;
    if (T.Action == JewelAction::None && T.IsMovablePiece()) return; // never drop a new jewel onto a resting piece
    Jewel::ClearJewel(T);
    T.RandomColor();
    T.Action = JewelAction::Falling;
    T.SetPosition(PositionOf(location));
    T.TarPosition = PositionOf(pos);
    T.MoveCompleteAction = MoveComplete::NewArrive;
}

// Adds a small bounce: 5 units along y and back to the cell. The piece is still Falling during
// this and comes to rest with LandEnd, so it can't be swapped or matched before.
void Board::Land(Jewel& j)
{
    if (SoundOn() && JewFallSoundDelay <= 0) {
        JewFallSoundDelay = 0.1f;
        host_->PlaySound("JewelFall");
    }
    Vec2 p = PositionOf(j.RowColumn);
    j.TarPositionList.push_back({p.x, p.y + 5});
    j.TarPositionList.push_back(p);
    j.MoveCompleteAction = MoveComplete::LandEnd;
}

// Runs what a jewel was told to do once its path has ended; UpdateCells calls it in the frame of
// arrival. The pending action is cleared or replaced in each case, so it does not run twice.
void Board::RunCompletion(Jewel& j)
{
    switch (j.MoveCompleteAction) {
    case MoveComplete::None: break;
    // j is the jewel that stood at the destination and now takes the source's place. Pointers and
    // RowColumn are changed together, because Land and Fall rely on RowColumn to know the cell.
    // The board is then due for a line check and for both fall passes.
    case MoveComplete::SwapDone: {
        Vec2 s = j.swapSource, d = j.swapDestination;
        j.MoveCompleteAction = MoveComplete::None;
        Jewel* source = Jewels[Ri(s.x)][Ri(s.y)];
        Jewels[Ri(s.x)][Ri(s.y)] = &j;
        j.RowColumn = s;
        Jewels[Ri(d.x)][Ri(d.y)] = source;
        source->RowColumn = d;
        isCheckJewels = true;
        fallfirst = fallsecond = false;
        break;
    }
    case MoveComplete::Land: Land(j); break;
    case MoveComplete::LandEnd:
        j.MoveCompleteAction = MoveComplete::None;
        j.Action = JewelAction::None;
        break;
    case MoveComplete::NewArrive: {
        j.MoveCompleteAction = MoveComplete::None;
        // If the cell below still waits to be filled, the new jewel drops one row further without
        // bouncing, for example from row 1 to row 2. Fall gives it the Land completion, so it
        // bounces there, and its first cell becomes a hole again.
        int r = Ri(j.RowColumn.x) + 1, c = Ri(j.RowColumn.y);
        if (OnBoard(r, c) && At(r, c).Action == JewelAction::NeedFall) {
            j.Action = JewelAction::None;
            Fall(j.RowColumn, {static_cast<float>(r), static_cast<float>(c)});
        } else {
            Land(j);
        }
        break;
    }
    case MoveComplete::FlightDone:
        j.MoveCompleteAction = MoveComplete::None;
        Jewel::ClearJewel(j);
        break;
    }
}

// Tells whether some hole can still be filled. One in the top row can take a new jewel; one
// further down needs a movable, unblocked piece directly or diagonally above it. Holes closed off
// by blocks give false, so the board need not wait for them. A source that is still moving counts
// as well.
bool Board::CheckJewelsEffect() const
{
    for (int c = 0; c < Columns; ++c)
        for (int r = Rows - 1; r >= 0; --r) {
            if (At(r, c).Action != JewelAction::NeedFall) continue;
            if (r == 0) return true;
            auto source = [&](int rr, int cc) {
                const Jewel& n = At(rr, cc);
                return n.IsMovablePiece() && !n.isBlock();
            };
            if (c >= 1 && source(r - 1, c - 1)) return true;
            if (c <= Columns - 2 && source(r - 1, c + 1)) return true;
            if (source(r - 1, c)) return true;
        }
    return false;
}

bool Board::CheckJewelsFalling() const
{
    for (const Jewel& j : cells)
        if (j.Action == JewelAction::Falling) return true;
    return false;
}

bool Board::CheckJewelsStand() const
{
    for (const Jewel& j : cells)
        if (!j.IsStand()) return false;
    return true;
}

void Board::CheckComplete()
{
    for (int c = 0; c < Columns; ++c) {
        Jewel& j = At(Rows - 1, c);
        // Chips are collected once they rest in the bottom row; one still bouncing there is taken
        // on a later check.
        if (j.kind != JewelKind::chip || j.Action != JewelAction::None) continue;
        // Number and position must be handed over before ClearJewel empties the cell.
        ChipFly(j.chipNo, j.CurPosition);
        j.ShowDisppear();
        Jewel::ClearJewel(j);
        // Refilled like any other emptied cell, even when an overlay sat on the chip.
        j.Action = JewelAction::NeedFall;
    }
}

void Board::ChipFly(int No, Vec2 pos)
{
    AddCoinorLock(Dot::Coin);
    // Chip numbers start at 1, so chip 1 uses entry 0. A number outside the list sets no flag, but
    // the flight and its timer go ahead.
    if (No >= 1 && static_cast<size_t>(No) <= ChipFlying.size()) ChipFlying[static_cast<size_t>(No - 1)] = true;
    if (host_) host_->OnChipFlight(No, pos);
    timers_.push_back({1.5f, TimerKind::Chip, No});
    IsFlyingTime = true;
    GameFailDelay = 1;
}

// With 3 chips in all, the first arrival takes LeftChipsCount to 2 and the text to "1/3". The last
// one sets isCollectOver.
void Board::ChipFlyComplete()
{
    --LeftChipsCount;
    Text_ChipsCollect = std::to_string(TotalChipsCount - LeftChipsCount) + "/" + std::to_string(TotalChipsCount);
    if (LeftChipsCount == 0) isCollectOver = true;
    IsFlyingTime = false;
}

// ---- Hints and reshuffle ------------------------------------------------------------------------

bool Board::FindFirstMove(Point* from, Point* to, std::vector<Vec2>* hints) const
{
    // Each neighbour pair is judged once (the swap test does not depend on the order of the two), from
    // tables of what lines up next to every cell; then the candidates are visited in board order.
    Snapshot s(*this);
    constexpr int P = Snapshot::Pad;
    // pairColor[r][c][d]: the colour of the two resting cells at steps 1 and 2 in direction d, or -1.
    // midColor[r][c][0]: the colour of the resting cells left and right; [1]: above and below; -1 when they
    // differ or one is off the board.
    std::int8_t pairColor[Rows][Columns][4];
    std::int8_t midColor[Rows][Columns][2];
    // Needs no bounds tests: a cell off the board or in motion has a negative restKind and fails k
    // >= 0. Looking two cells ahead is the furthest step, which is what the padding of 2 covers.
    auto same = [&](int r1, int c1, int r2, int c2) -> std::int8_t {
        std::int8_t k = s.restKind[r1][c1];
        return k >= 0 && s.restKind[r2][c2] == k ? k : -1;
    };
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            int pr = r + P, pc = c + P;
            for (int d = 0; d < 4; ++d)
                pairColor[r][c][d] = same(pr + kDirR[d], pc + kDirC[d], pr + 2 * kDirR[d], pc + 2 * kDirC[d]);
            midColor[r][c][0] = same(pr, pc - 1, pr, pc + 1);
            midColor[r][c][1] = same(pr - 1, pc, pr + 1, pc);
        }
    // May the pair be swapped at all (rest, wall, same-colour specials, locks, obstacles)?
    auto swappable = [&](int a0, int a1, int b0, int b1, bool sideways, int ac) {
        // These conditions follow CheckExchange and CheckDirectionCanExchange and have to stay in
        // step with them. One difference is intended by the shape of the search: swaps that a
        // same-colour special wins without a line are left out, and just its pairing with a chip
        // goes on to the line test.
        if (!s.rest[a0][a1] || !s.rest[b0][b1]) return false;
        if (sideways && hasBoard && ac == 3) return false; // the pair (3, 4) straddles the wall
        if (s.sameColor[a0][a1]) {
            if (s.sameColor[b0][b1] || s.kind[b0][b1] != static_cast<int>(JewelKind::chip)) return false;
        } else if (s.sameColor[b0][b1]) {
            if (s.kind[a0][a1] != static_cast<int>(JewelKind::chip)) return false;
        }
        return !s.locked[a0][a1] && !s.locked[b0][b1] && s.kind[a0][a1] >= -1 && s.kind[b0][b1] >= -1;
    };
    bool right[Rows][Columns] = {}; // the pair (r, c) - (r, c + 1) makes a line
    bool down[Rows][Columns] = {};  // the pair (r, c) - (r + 1, c) makes a line
    bool any = false;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            int a0 = r + P, a1 = c + P;
            int ca = s.kind[a0][a1];
            if (c + 1 < Columns && swappable(a0, a1, a0, a1 + 1, true, c)) {
                // The left piece moved right (not looking back left), or the right piece moved left.
                const std::int8_t* atB = pairColor[r][c + 1];
                const std::int8_t* atA = pairColor[r][c];
                int cb = s.kind[a0][a1 + 1];
                // The index left out is the one pointing back to the cell the piece comes from,
                // and midColor is read across the move. Example: colour 2 at (4, 1) with 2s at (4,
                // 3) and (4, 4). Moved right to (4, 2), it meets atB[1] == 2, which is a hit.
                bool hit = (ca >= 0 && (atB[0] == ca || atB[1] == ca || atB[2] == ca || midColor[r][c + 1][1] == ca)) ||
                           (cb >= 0 && (atA[0] == cb || atA[2] == cb || atA[3] == cb || midColor[r][c][1] == cb));
                right[r][c] = hit;
                any |= hit;
            }
            if (r + 1 < Rows && swappable(a0, a1, a0 + 1, a1, false, c)) {
                // The upper piece moved down (not looking back up), or the lower piece moved up.
                const std::int8_t* atB = pairColor[r + 1][c];
                const std::int8_t* atA = pairColor[r][c];
                int cb = s.kind[a0 + 1][a1];
                // The same for a vertical swap, with the middle test now along the row. Colour 1
                // at (2, 2) moved down between 1s at (3, 1) and (3, 3) is found through
                // midColor[3][2][0].
                bool hit = (ca >= 0 && (atB[1] == ca || atB[2] == ca || atB[3] == ca || midColor[r + 1][c][0] == ca)) ||
                           (cb >= 0 && (atA[0] == cb || atA[1] == cb || atA[3] == cb || midColor[r][c][0] == cb));
                down[r][c] = hit;
                any |= hit;
            }
        }
    // No move at all: from, to and hints are left untouched.
    if (!any) return false;
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Columns; ++j)
            for (int d = 0; d < 4; ++d) {
                int ti = i + kDirR[d], tj = j + kDirC[d];
                if (!OnBoard(ti, tj)) continue;
                // A pair is stored at its upper or left cell, so looking up or left reads the
                // neighbour's entry. Rows come first, then columns, then directions in the order
                // of kDirR, which fixes the move that is reported when there are several.
                bool need = d == 0 ? down[ti][tj] : d == 1 ? right[i][j] : d == 2 ? down[i][j] : right[ti][tj];
                if (!need) continue;
                // Tells which of the two pieces completes the line. If it is not the one at (i,
                // j), it must be the other, since the pair is known to make a line.
                bool first = CheckDirectionCanExchange(i, j, ti, tj);
                if (from) *from = Point(i, j);
                if (to) *to = Point(ti, tj);
                if (!hints) return true;
                // The moving cell, then the cells it lines up with at its new place.
                Vec2 moving = first ? Vec2(static_cast<float>(i), static_cast<float>(j))
                                    : Vec2(static_cast<float>(ti), static_cast<float>(tj));
                Vec2 place = first ? Vec2(static_cast<float>(ti), static_cast<float>(tj))
                                   : Vec2(static_cast<float>(i), static_cast<float>(j));
                int color = At(moving).Kind();
                hints->push_back(moving);
                // The bounds tests come first because the calls after them read the cells
                // directly.
                auto restColor = [&](Vec2 a, Vec2 b) {
                    return OnBoard(a) && OnBoard(b) && IsActionNone(a) && IsActionNone(b) && IsSameColor(a, b, color);
                };
                for (const Vec2& e : GameConfigModel::Direction) {
                    Vec2 a = place + e, b = place + e * 2;
                    if (restColor(a, b)) {
                        hints->push_back(a);
                        hints->push_back(b);
                    }
                }
                Vec2 up = place + GameConfigModel::DirectionUp, down = place + GameConfigModel::DirectionDown;
                if (restColor(up, down)) {
                    hints->push_back(up);
                    hints->push_back(down);
                }
                Vec2 left = place + GameConfigModel::DirectionLeft, right = place + GameConfigModel::DirectionRight;
                if (!OnBoard(left) || !OnBoard(right)) return true;
                if (restColor(left, right)) {
                    hints->push_back(left);
                    hints->push_back(right);
                }
                return true;
            }
    return false;
}

// Returns true when a move exists, with the cells of that move left in breathlist for JewelBreath.
// False means that no swap makes a line, and the list is then empty.
bool Board::CheckNoResult()
{
    breathlist.clear();
    return FindFirstMove(nullptr, nullptr, &breathlist);
}

// Shows the hint last stored by CheckNoResult, letting its cells grow towards 1.1 times their
// size. isHint has to be set for JewelBreathStop to undo it.
void Board::JewelBreath()
{
    isHint = true;
    for (const Vec2& p : breathlist) {
        if (!OnBoard(p)) continue;
        Jewel& j = At(p);
        j.begintobreath = true;
        j.TarScale = 1.1f;
    }
}

void Board::JewelBreathStop()
{
    if (!isHint) return;
    isHint = false;
    HintTimer = 0;
    for (Jewel& j : cells)
        if (j.begintobreath) {
            j.begintobreath = false;
            j.SetScale(1);
        }
}

void Board::HintIntial()
{
    isHint = false;
    HintTimer = 0;
    JewelBreathStop();
}

// The jewel belongs to its new place at once, in the grid as well as in RowColumn. Only the host's
// animation takes time: each jewel gets a timer of 1.8 seconds, and randomMoveCount is back at 0
// when the last has run out.
void Board::randomMove(Jewel& source, Vec2 target)
{
    IsReseting = true;
    Jewels[Ri(target.x)][Ri(target.y)] = &source;
    source.RowColumn = target;
    source.SetPosition(PositionOf(target));
    ++randomMoveCount;
    if (host_) host_->OnReshuffleMove(source, PositionOf(target));
    timers_.push_back({1.8f, TimerKind::Reshuffle, 0});
}

void Board::randomMoveComplete() { --randomMoveCount; }

// Ends the reshuffle once isRandom is set and no move is outstanding. A line check is requested
// because the new arrangement may contain lines, and clearing IsReseting lets the paths move
// again.
void Board::AutoReSetComplete()
{
    if (isRandom && randomMoveCount == 0) {
        isRandom = false;
        isCheckJewels = true;
        IsReseting = false;
    }
}

void Board::ReSetIntial()
{
    isRandom = false;
    randomMoveCount = 0;
}

// ---- Frames -------------------------------------------------------------------------------------

void Board::UpdateCells(float dt)
{
    for (Jewel& j : cells) {
        if (!j.isIntial) continue;
        if (!IsReseting && j.UpdatePath(dt)) RunCompletion(j);
        j.UpdateScale(dt);
    }
}

// Lowers all timers and then runs those that are due. They are copied out and removed first, since
// a handler may add timers, which would upset a loop over timers_. A timer added that way is first
// lowered on the next call.
void Board::TickTimers(float dt)
{
    if (timers_.empty()) return;
    std::vector<Timer> due;
    for (Timer& t : timers_) {
        t.left -= dt;
        if (t.left <= kTimerEpsilon) due.push_back(t);
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.left <= kTimerEpsilon; }),
                  timers_.end());
    for (const Timer& t : due) {
        switch (t.kind) {
        case TimerKind::Coin:
            if (host_) {
                host_->AddMoney(5);
                host_->OnPickupArrived(1);
            }
            Sound("getcoin");
            break;
        case TimerKind::Time:
            if (host_) {
                host_->CreditLimit();
                host_->OnPickupArrived(2);
            }
            Sound("addtime");
            break;
        case TimerKind::Chip:
            // The count is brought up to date before the host is told, so the host finds the new
            // number.
            ChipFlyComplete();
            if (host_) host_->OnChipCounted(t.arg);
            break;
        case TimerKind::Reshuffle: randomMoveComplete(); break;
        }
    }
}

// Chip and reshuffle timers belong to the running attempt and are dropped. Coins and extra time
// already in the air keep theirs and are still credited.
void Board::CancelAttemptTimers()
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.kind == TimerKind::Chip || t.kind == TimerKind::Reshuffle; }),
                  timers_.end());
}

bool Board::HasPickupInFlight() const
{
    for (const Timer& t : timers_)
        if (t.kind == TimerKind::Coin || t.kind == TimerKind::Time) return true;
    return false;
}

// Answers from the timers, so with several chips in the air it stays true until the last one has
// been taken out by TickTimers.
bool Board::HasChipInFlight() const
{
    for (const Timer& t : timers_)
        if (t.kind == TimerKind::Chip) return true;
    return false;
}

namespace {

// Where a picture is, and its direction, after each frame of a path, up to the frame it arrives in.
struct PathPoint {
    Vec2 position, direction;
};

// The frames of every path already taken, found again by any point along it: UpdatePath depends only on
// where the picture is, its target, its speed and the frame time, so the rest of a path from any of its
// points is the rest of the recorded one. Paths start on the grid, so there are only so many of them.
class PathCache {
public:
    struct Rest {
        const PathPoint* points; // the frames still to go, the last one the arrival
        int count;
    };

    // The rest of the path a cursor follows, when the picture is still on it (Tick may have moved it a
    // few frames on since); otherwise found by its point. The cursor is moved to the picture's point.
    Rest Follow(Board::PathCursor& cursor, Vec2 position, Vec2 target, float speed, float dt)
    {
        // The cache may have been emptied since the cursor was set, and its path number would then
        // mean another path or none. The generation tells the two apart.
        if (cursor.generation == generation_ && cursor.path >= 0) {
            const Path& path = paths_[static_cast<size_t>(cursor.path)];
            if (path.target == target && path.speed == speed && path.dt == dt) {
                int size = static_cast<int>(path.points.size());
                // next is the frame to be taken next, so the picture should stand where the frame
                // before it ended, or at the start for frame 0. If the cursor says 5 and the
                // picture has since been stepped twice, the match comes at 7. After four tries the
                // lookup by position takes over.
                for (int at = cursor.next, ahead = 0; at < size && ahead < 4; ++at, ++ahead) {
                    Vec2 before = at == 0 ? path.start : path.points[static_cast<size_t>(at - 1)].position;
                    if (before == position) {
                        cursor.next = at;
                        return {path.points.data() + at, size - at};
                    }
                }
            }
        }
        Place place = FindPlace(position, target, speed, dt);
        cursor = {place.path, place.from, generation_};
        return Suffix(place);
    }

private:
    // 2^20, or 1,048,576 indexed points. The size is tested before a path is added, so the last
    // one may go somewhat beyond it; the next new path then empties the cache.
    static constexpr size_t kMostPoints = 1u << 20;
    // Compared and hashed as six raw 32-bit words. A new field needs a new count in KeyHash, and
    // the struct must stay free of padding. Bitwise comparison treats 0 and -0 as different, which
    // costs a second recording but cannot give a wrong path.
    struct Key {
        Vec2 position, target;
        float speed, dt;
        bool operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return static_cast<size_t>(HashWords<6>(&k)); }
    };
    struct Place {
        int path, from;
    };
    struct Path {
        Vec2 start, target;
        float speed, dt;
        std::vector<PathPoint> points;
    };

    Place FindPlace(Vec2 position, Vec2 target, float speed, float dt)
    {
        Key key{position, target, speed, dt};
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        if (index_.size() > kMostPoints) {
            index_.clear();
            paths_.clear();
            ++generation_;
        }
        // Steps the whole way with the same StepToward and arrival test that real frames are meant
        // to match, so the last recorded point is the arrival.
        Path& record = paths_.emplace_back(Path{position, target, speed, dt, {}});
        std::vector<PathPoint>& path = record.points;
        Vec2 p = position, direction;
        for (;;) {
            bool arrived = Jewel::StepToward(p, target, speed, dt, direction);
            path.push_back({p, direction});
            // A picture counts as arrived once it is within the tolerance of SamePosition.
            if (arrived || Jewel::SamePosition(p, target)) break;
        }
        int id = static_cast<int>(paths_.size() - 1);
        index_.emplace(key, Place{id, 0});
        // Point i is where the picture stands before frame i + 1. With three points, the start
        // maps to 0, the first point to 1 and the second to 2; the arrival is not indexed, as
        // nothing follows it. emplace keeps an existing entry, so a point shared with an earlier
        // path still leads there.
        for (int i = 0; i + 1 < static_cast<int>(path.size()); ++i)
            index_.emplace(Key{path[static_cast<size_t>(i)].position, target, speed, dt}, Place{id, i + 1});
        return Place{id, 0};
    }
    Rest Suffix(Place p) const
    {
        const std::vector<PathPoint>& path = paths_[static_cast<size_t>(p.path)].points;
        return {path.data() + p.from, static_cast<int>(path.size()) - p.from};
    }

    std::unordered_map<Key, Place, KeyHash> index_;
    // A deque leaves its elements in place when it grows at the end, so adding paths does not
    // disturb those already recorded. The pointers in a Rest hold until the cache is cleared.
    std::deque<Path> paths_;
    std::uint32_t generation_ = 1;
};

// Each thread has its own cache, so no locking is needed; cursors carry numbers that mean
// something only in the cache that issued them.
thread_local PathCache tPaths;

// The paths found by the last CellsQuietFrames, for the MoveCellsQuietly that follows it.
struct QuietMotion {
    const Board* board = nullptr;
    float dt = 0;
    int count = 0;
    int cell[Board::Rows * Board::Columns];
    PathCache::Rest rest[Board::Rows * Board::Columns];
};
thread_local QuietMotion tMotion;

} // namespace

// Returns the number of the frame in which the first picture arrives, at most most. The arrival is
// part of the count: if the shortest rest has 3 points, the result is 3. Completions are run by
// UpdateCells and not by MoveCellsQuietly, so an arrival that has to be acted on needs an ordinary
// frame.
int Board::CellsQuietFrames(float dt, int most)
{
    tMotion.board = this;
    tMotion.dt = dt;
    tMotion.count = 0;
    if (IsReseting) return most; // the reshuffle holds every picture where it is
    int quiet = most;
    for (int i = 0; i < Rows * Columns; ++i) {
        const Jewel& j = cells[static_cast<size_t>(i)];
        if (!j.isIntial) continue;
        if (!j.IsMoving()) {
            // The picture is at its target but has another one queued or a completion to run, so
            // the very next frame is not a quiet one.
            if (!j.TarPositionList.empty() || j.MoveCompleteAction != MoveComplete::None) return 0;
            continue;
        }
        PathCache::Rest rest
            = tPaths.Follow(pathCursors_[static_cast<size_t>(i)], j.CurPosition, j.TarPosition, j.Speed, dt);
        tMotion.cell[tMotion.count] = i;
        tMotion.rest[tMotion.count++] = rest;
        quiet = std::min(quiet, rest.count);
    }
    return quiet;
}

// Moves the pictures several frames at once to the points found by CellsQuietFrames. With that
// record, frames must not exceed the number returned there, and the cells must not have changed in
// between, since the points are indexed without a test.
void Board::MoveCellsQuietly(float dt, int frames)
{
    if (frames <= 0) return;
    if (tMotion.board == this && tMotion.dt == dt) {
        for (int k = 0; k < tMotion.count; ++k) {
            Jewel& j = cells[static_cast<size_t>(tMotion.cell[k])];
            // points[0] is the place after one frame, so after n frames it is points[n - 1].
            const PathPoint& p = tMotion.rest[k].points[frames - 1];
            j.CurPosition = p.position;
            j.SpeedDirection = p.direction;
        }
    } else {
        // Without a matching record each frame is stepped singly. The result of UpdatePath is
        // dropped, so no completion runs here either.
        for (Jewel& j : cells)
            if (j.isIntial && !IsReseting && j.IsMoving())
                for (int f = 0; f < frames; ++f) j.UpdatePath(dt);
    }
    // The record serves one move only; the pictures are no longer where it begins.
    tMotion.board = nullptr;
    for (Jewel& j : cells)
        if (j.isIntial && (j.TarScale != j.CurScale || j.begintobreath))
            for (int f = 0; f < frames; ++f) j.UpdateScale(dt);
}

// Returns how many whole frames pass before the value falls due, not counting the due frame. With
// left = 0.3, dt = 0.1 and dueAt = 0.0001, the third step reaches the limit and the result is 2.
// Subtracting step by step repeats the rounding of TickTimers, which a division would not.
int Board::FramesBefore(float left, float dt, int most, float dueAt)
{
    for (int f = 1; f <= most; ++f) {
        left -= dt;
        if (left <= dueAt) return f - 1;
    }
    return most;
}

int Board::TimersQuietFrames(float dt, int most) const
{
    int quiet = most;
    // The smallest result so far is passed on as the limit, so later timers are not followed
    // further than needed.
    for (const Timer& t : timers_) quiet = FramesBefore(t.left, dt, quiet, kTimerEpsilon);
    return quiet;
}

// Subtracts once per frame rather than frames * dt at a time, to end on the same rounded value as
// TickTimers. Due timers are not handled here, so frames must stay within what TimersQuietFrames
// allows.
void Board::LowerTimersQuietly(float dt, int frames)
{
    for (Timer& t : timers_)
        for (int f = 0; f < frames; ++f) t.left -= dt;
}

// A delay may end slightly below 0. That is enough, because DoEliminate and Land test for <= 0
// before they play a sound.
void Board::LowerSoundDelays(float dt)
{
    if (JewDisppearSoundDelay > 0) JewDisppearSoundDelay -= dt;
    if (JewFallSoundDelay > 0) JewFallSoundDelay -= dt;
}

} // namespace lumorisle
