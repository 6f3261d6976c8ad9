// The compact attempt: LevelAttempt's frame and the Board's rules that take time, on the compact board.
#include "leveltool/CompactAttempt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "board/GameConfigModel.h"
#include "board/WordHash.h"
#include "engine/Random.h"
#include "level/LevelAttempt.h"

namespace lumorisle::levels {

namespace {

constexpr std::uint64_t kColumn0 = 0x0101010101010101ull;

constexpr float kTimerEpsilon = 1e-4f;
constexpr int Rows = CompactBoard::Rows;
constexpr int Columns = CompactBoard::Columns;
constexpr int Cells = CompactBoard::Cells;

// How many frames a picture takes from one point to another, and where it stops (within the tolerance
// of Jewel::SamePosition it counts as there without being moved onto it), found once and kept: paths
// start on the grid or on a path already taken, so there are only so many of them.
class StretchCache {
public:
    struct Stretch {
        int frames = 0;
        Vec2 end;
    };

    Stretch Find(Vec2 from, Vec2 to, float dt)
    {
        Stretch s;
        return Short(from, to, dt, s) ? s : Longer(from, to, dt);
    }

private:
    static bool Short(Vec2 from, Vec2 to, float dt, Stretch& s)
    {
        if (Jewel::SamePosition(from, to)) {
            s = { 0, from };
            return true;
        }
        // Within one step (a bounce): the first step arrives, exactly as Jewel::StepToward finds it.
        if ((to - from).Length() <= CompactAttempt::Speed * dt) {
            s = { 1, to };
            return true;
        }
        return false;
    }
    __attribute__((noinline)) Stretch Longer(Vec2 from, Vec2 to, float dt)
    {
        // From a grid place (or one above the board) to a grid place, the usual fall or swap: a table.
        int a = GridSlot(from), b = GridSlot(to);
        if (a >= 0 && b >= 0 && b < kOnBoard) return Grid(a, b, dt);
        Key key { from.x, from.y, to.x, to.y, dt };
        std::uint64_t h = Hash(key);
        for (size_t probe = 0;; ++probe) {
            Entry& e = table_[(h + probe) & (kSize - 1)];
            if (!e.used) {
                if (used_ * 2 > kSize) {
                    // Full enough: start again (a long session meets ever new positions).
                    std::memset(static_cast<void*>(table_), 0, sizeof table_);
                    used_ = 0;
                    return Longer(from, to, dt);
                }
                e.used = true;
                e.key = key;
                e.stretch = Walk(from, to, dt);
                ++used_;
                return e.stretch;
            }
            if (std::memcmp(&e.key, &key, sizeof key) == 0) return e.stretch;
        }
    }

public:
    // From one grid slot to another place on the board (slots: the board's places, then the rows above
    // it from the nearest up), the same as Find between their points.
    // Inlined where it is asked (a stretch returned across a call is put back together through memory,
    // which stalls); its filling is not.
    __attribute__((always_inline)) Stretch Grid(int from, int to, float dt)
    {
        // Slots and places are never negative: their rows and columns are found without signed division.
        if (from < 0 || to < 0) __builtin_unreachable();
        if (dt != gridDt_) ResetGrid(dt);
        // Falls down a column, nearly all of the stretches, from a small table of their own (the large
        // one is mostly empty, and reading it scattered costs more than the lookup).
        int column = from % CompactBoard::Columns;
        GridEntry& e = column == to % CompactBoard::Columns
            ? straight_[(column * kSlotRows + SlotRow(from) + CompactBoard::Rows) * CompactBoard::Rows
                + to / CompactBoard::Columns]
            : grid_[from * kOnBoard + to];
        if (e.frames < 0) FillGrid(e, from, to, dt);
        return e;
    }
    __attribute__((noinline)) void ResetGrid(float dt)
    {
        std::fill(std::begin(grid_), std::end(grid_), GridEntry {});
        std::fill(std::begin(straight_), std::end(straight_), GridEntry {});
        gridDt_ = dt;
    }
    __attribute__((noinline)) static void FillGrid(Stretch& e, int from, int to, float dt)
    {
        Vec2 a = SlotPosition(from), b = SlotPosition(to);
        Stretch s;
        if (!Short(a, b, dt, s)) s = Walk(a, b, dt);
        e = s;
    }
    // A landing's bounce from exactly its grid place: five units up and back, the same as Find gives.
    struct Bounce {
        Vec2 at, up;
        Stretch rise, back;
    };
    const Bounce& BounceAt(int place, float dt)
    {
        if (dt != bounceDt_) FillBounces(dt);
        return bounce_[place];
    }
    __attribute__((noinline)) void FillBounces(float dt)
    {
        for (int p = 0; p < kOnBoard; ++p) {
            Bounce& b = bounce_[p];
            b.at = SlotPosition(p);
            b.up = { b.at.x, b.at.y + 5 };
            b.rise = Find(b.at, b.up, dt);
            b.back = Find(b.rise.end, b.at, dt);
        }
        bounceDt_ = dt;
    }
    static int AboveSlot(int row, int column)
    {
        return CompactBoard::Cells + (-row - 1) * CompactBoard::Columns + column;
    }
    static Vec2 SlotPosition(int slot)
    {
        int r
            = slot < kOnBoard ? slot / CompactBoard::Columns : -(slot - kOnBoard) / CompactBoard::Columns - 1;
        return Jewel::RowColumnVectorToPosition(
            static_cast<float>(r), static_cast<float>(slot % CompactBoard::Columns));
    }

    // Where the picture is after `frames` frames of the way.
    static Vec2 After(Vec2 from, Vec2 to, float dt, int frames)
    {
        Vec2 p = from, direction;
        for (int f = 0; f < frames; ++f)
            if (Jewel::StepToward(p, to, CompactAttempt::Speed, dt, direction)) break;
        return p;
    }

private:
    static constexpr int kOnBoard = CompactBoard::Cells;
    static constexpr int kSlots = 2 * CompactBoard::Cells; // the board and eight rows above it
    // A stretch as it is returned (read back whole, not put together field by field); frames -1: not
    // found yet.
    struct GridEntry : Stretch {
        constexpr GridEntry()
            : Stretch { -1, {} }
        {
        }
        GridEntry& operator=(const Stretch& s)
        {
            Stretch::operator=(s);
            return *this;
        }
    };
    // The slot of a point exactly on a grid place, rows -8 to 7 (above the board first); -1 otherwise.
    static int GridSlot(Vec2 p)
    {
        float x = (p.x - Jewel::TopLeftPosition.x) / Jewel::JewelPicW;
        float y = (Jewel::TopLeftPosition.y - p.y) / Jewel::JewelPicH;
        if (!(x > -0.5f && x < 7.5f && y > -8.5f && y < 7.5f)) return -1;
        // The nearest place (a point on the grid is a whole number of cells from the corner), rounded
        // without the library's call, then the point must be exactly there.
        int c = static_cast<int>(x + 16.5f) - 16, r = static_cast<int>(y + 16.5f) - 16;
        Vec2 exact = Jewel::RowColumnVectorToPosition(static_cast<float>(r), static_cast<float>(c));
        if (exact.x != p.x || exact.y != p.y) return -1;
        return r >= 0 ? r * CompactBoard::Columns + c : AboveSlot(r, c);
    }

    static constexpr int kSlotRows = kSlots / CompactBoard::Columns; // rows -8 to 7
    static int SlotRow(int slot)
    {
        return slot < kOnBoard ? slot / CompactBoard::Columns
                               : -(slot - kOnBoard) / CompactBoard::Columns - 1;
    }
    GridEntry grid_[kSlots * kOnBoard];
    GridEntry straight_[CompactBoard::Columns * kSlotRows * CompactBoard::Rows];
    float gridDt_ = 0;
    Bounce bounce_[kOnBoard];
    float bounceDt_ = 0;

    struct Key {
        float fx, fy, tx, ty, dt;
    };
    struct Entry {
        Key key;
        Stretch stretch;
        bool used;
    };
    static constexpr size_t kSize = 1u << 12; // small enough for the first caches: a few thousand paths

    static std::uint64_t Hash(const Key& k) { return HashWords<5>(&k); }
    static Stretch Walk(Vec2 from, Vec2 to, float dt)
    {
        Vec2 p = from, direction;
        for (int frames = 1;; ++frames) {
            bool arrived = Jewel::StepToward(p, to, CompactAttempt::Speed, dt, direction);
            if (arrived || Jewel::SamePosition(p, to)) return { frames, p };
        }
    }

    Entry table_[kSize] = {};
    size_t used_ = 0;
};

// Built at compile time, so a thread's first use needs no check that it is made.
constinit thread_local StretchCache tStretches;

// The grid slots' points (the board's places, then the rows above it), found once.
struct GridPoints {
    Vec2 at[2 * Cells];
    GridPoints()
    {
        for (int s = 0; s < 2 * Cells; ++s) at[s] = StretchCache::SlotPosition(s);
    }
};
const GridPoints kGrid;

void Places(const std::string& text, std::vector<Point>& out)
{
    std::string why;
    LevelData::ParsePlaces(text, out, why);
}

} // namespace

CompactLevel::CompactLevel(const LevelData& level)
{
    std::string why;
    LevelData::ParseTime(level.Time, timeLevel, limit, why);
    wall = level.Bulkhead;
    style = level.Style;
    std::vector<Point> places, limits;
    std::vector<int> times;
    auto place = [](const Point& p) { return CompactBoard::Place(p.X, p.Y); };
    Places(level.chip, places);
    chips = static_cast<int>(places.size());
    // The board numbers chips in board order, whatever order the level lists them in.
    for (const Point& p : places) chipAt[place(p)] = 1;
    for (int p = 0, no = 1; p < Cells; ++p)
        if (chipAt[p]) chipAt[p] = static_cast<std::int8_t>(no++);
    Places(level.wood, places);
    for (const Point& p : places) fixedAt[place(p)] = Byte(JewelKind::wood);
    Places(level.stone, places);
    for (const Point& p : places) fixedAt[place(p)] = Byte(JewelKind::stone);
    Places(level.Frozen, places);
    for (const Point& p : places) dotAt[place(p)] = static_cast<std::uint8_t>(Dot::Frozen);
    Places(level.Locked, places);
    for (const Point& p : places) dotAt[place(p)] = static_cast<std::uint8_t>(Dot::Lock);
    LevelData::ParseLimits(level.Limit, limits, times, why);
    for (size_t i = limits.size(); i-- > 0;) {
        // The first countdown listed for a place is the one the board takes.
        dotAt[place(limits[i])] = static_cast<std::uint8_t>(Dot::TimeLimit);
        limitAt[place(limits[i])] = static_cast<std::int16_t>(times[i]);
    }
}

// ---- Start ----------------------------------------------------------------------------------------

CompactAttempt::CompactAttempt(const CompactLevel& level, float frameSeconds)
    : dt_(frameSeconds)
{
    timeStepStar.IsPlaying = false;
    timeStepStar.IsGameOver = false;
    // The level's colours, drawn as GameConfigModel::GetUseJewel draws them, without its lists.
    int left[6] = { 1, 2, 3, 4, 5, 6 }, kinds[6], count = 0;
    for (int i = 0, n = 6; i < level.style && n > 0; ++i, --n) {
        int index = engine::Random::Range(0, 6) % n;
        kinds[count++] = left[index];
        for (int k = index + 1; k < n; ++k) left[k - 1] = left[k];
    }
    GameConfigModel::UseJewelNo.assign(kinds, kinds + count);
    colours_ = std::max(count, 1);
    timeStepStar.Texts = false; // nobody reads them here
    timeStepStar.AorB = level.timeLevel;
    timeStepStar.MainLimit = level.limit;
    timeStepStar.Intial();
    board.hasBoard = level.wall;
    board.leftChips = totalChips = level.chips;
    board.motion = this;
    for (int p = 0; p < Cells; ++p) {
        object_[p] = placeOf_[p] = static_cast<std::int8_t>(p);
        Motion& m = motion_[p];
        m.from = m.tar = m.end = GridPosition(p / Columns, p % Columns);
    }
    // The first fill: no three in a row, drawn cell by cell against the cells above and to the left.
    bool wood = false;
    for (int p = 0; p < Cells; ++p) {
        CompactCell& cell = board.cells[p];
        cell = CompactCell {};
        cell.dot = level.dotAt[p];
        if (cell.dot == static_cast<std::uint8_t>(Dot::TimeLimit)) cell.timeLimit = level.limitAt[p];
        int r = p / Columns, c = p % Columns;
        RandomColor(cell);
        if (p > 0) {
            int up = r > 0 ? board.cells[p - Columns].kind : -2, left = c > 0 ? board.cells[p - 1].kind : -2;
            while (cell.kind == up || cell.kind == left) RandomColor(cell);
        }
        if (level.chipAt[p]) {
            cell.chipNo = static_cast<std::uint8_t>(level.chipAt[p]);
            cell.kind = Byte(JewelKind::chip);
        }
        if (level.fixedAt[p]) cell.kind = level.fixedAt[p];
        chipsOnBoard_ += cell.kind == Byte(JewelKind::chip);
        countdowns_ = countdowns_ || cell.dot == static_cast<std::uint8_t>(Dot::TimeLimit);
        locks_ = locks_ || cell.dot == static_cast<std::uint8_t>(Dot::Lock);
        wood = wood || cell.kind == Byte(JewelKind::wood);
    }
    board.woodless = !wood; // wood only breaks: a level without it never has any
    startTipTime_ = LevelAttempt::StartTipSeconds;
}

void CompactAttempt::RandomColor(CompactCell& cell) const
{
    // Already below colours_: the game's "% colours" changes nothing, and a division was spent on it.
    cell.kind = static_cast<std::int8_t>(engine::Random::Range(0, colours_));
}

// ---- Pictures -------------------------------------------------------------------------------------

Vec2 CompactAttempt::MovingPosition(const Motion& m) const
{
    return StretchCache::After(m.from, m.tar, dt_, m.done);
}

void CompactAttempt::StartStretch(Motion& m, Vec2 from, Vec2 to)
{
    StretchCache::Stretch s = tStretches.Find(from, to, dt_);
    StartStretch(m, from, to, s.frames, s.end);
}

void CompactAttempt::StartStretch(Motion& m, Vec2 from, Vec2 to, int frames, Vec2 end)
{
    m.from = from;
    m.tar = to;
    m.end = end;
    m.frames = static_cast<std::int16_t>(frames);
    m.done = 0;
}

void CompactAttempt::Push(Motion& m, Vec2 waypoint)
{
    if (m.waypoints >= 4) return;
    int k = m.waypoints++;
    StretchCache::Stretch s = tStretches.Find(k == 0 ? m.end : m.Ahead(k - 1).end, waypoint, dt_);
    m.ring[(m.head + k) & 3].Set(waypoint, s.end, s.frames);
}

void CompactAttempt::PushGrid(Motion& m, int from, int to)
{
    Vec2 start = m.waypoints > 0 ? m.Ahead(m.waypoints - 1).end : m.end;
    Vec2 at = StretchCache::SlotPosition(from);
    if (m.waypoints >= 4 || start.x != at.x || start.y != at.y) {
        Push(m, StretchCache::SlotPosition(to));
        return;
    }
    // From exactly its grid place, as a swapped piece starts: the stretch from the table.
    StretchCache::Stretch s = tStretches.Grid(from, to, dt_);
    m.ring[(m.head + m.waypoints) & 3].Set(StretchCache::SlotPosition(to), s.end, s.frames);
    ++m.waypoints;
}

void CompactAttempt::TakeWaypoint(Motion& m)
{
    m.from = m.end;
    const Waypoint& w = m.ring[m.head];
    m.tar = w.to;
    m.end = w.end;
    m.frames = w.frames;
    m.done = 0;
    m.head = static_cast<std::int8_t>((m.head + 1) & 3);
    --m.waypoints;
}

void CompactAttempt::Replan(Motion& m)
{
    int n = m.waypoints;
    Vec2 list[4];
    for (int i = 0; i < n; ++i) list[i] = m.Ahead(i).to;
    m.waypoints = 0;
    for (int i = 0; i < n; ++i) Push(m, list[i]);
}

void CompactAttempt::SetPosition(int place, Vec2 position)
{
    Motion& m = motion_[place];
    m.waypoints = 0;
    m.from = m.tar = m.end = position;
    m.frames = m.done = 0;
}

void CompactAttempt::Pickup(int type)
{
    AddTimer(0.7f, type == 1 ? TimerKind::Coin : TimerKind::Time, type);
}

void CompactAttempt::FlyInto(int from, int to)
{
    Motion& m = motion_[from];
    m.waypoints = 0;
    Push(m, Position(to));
    Wake(from);
}

// ---- The board's frame ----------------------------------------------------------------------------

void CompactAttempt::UpdateCells(float dt)
{
    if (isReseting_) return; // the reshuffle holds every picture where it is
    // In creation order; a cell woken by a completion on the way has its turn if it comes later.
    for (int o = 0; o < Cells; ++o) {
        std::uint64_t ahead = busy_ >> o;
        if (!ahead) break;
        o += __builtin_ctzll(ahead);
        int p = placeOf_[o];
        Motion& m = motion_[p];
        if (m.Moving() && dt == dt_)
            ++m.done; // one frame further on its way, as most pictures are
        else
            UpdateCell(o, p, m, dt);
    }
}

void CompactAttempt::UpdateCell(int o, int p, Motion& m, float dt)
{
    {
        if (m.Moving()) {
            if (dt == dt_) {
                ++m.done;
            } else {
                // A frame of another length (a thinking pause) moves the picture one step of its own.
                Vec2 at = Position(p), direction;
                Jewel::StepToward(at, m.tar, Speed, dt, direction);
                StartStretch(m, at, m.tar);
                Replan(m);
            }
            return;
        }
        if (m.waypoints == 0) {
            if (board.cells[p].complete != Byte(MoveComplete::None)) RunCompletion(p);
            // The completion may have moved the cell object (a swap) or set it going again.
            int at = placeOf_[o];
            if (!motion_[at].Moving() && motion_[at].waypoints == 0
                && board.cells[at].complete == Byte(MoveComplete::None))
                busy_ &= ~(std::uint64_t { 1 } << o);
            return;
        }
        TakeWaypoint(m);
    }
}

void CompactAttempt::RunCompletion(int p)
{
    CompactCell& j = board.cells[p];
    Changed(p);
    switch (static_cast<MoveComplete>(j.complete)) {
    case MoveComplete::None:
        break;
    case MoveComplete::SwapDone: {
        j.complete = Byte(MoveComplete::None);
        // The carried-out swap has arrived: the two cell objects exchange places.
        int s = motion_[p].swapSource, d = motion_[p].swapDestination;
        Changed(s);
        Changed(d);
        std::swap(board.cells[s], board.cells[d]);
        std::swap(motion_[s], motion_[d]);
        std::swap(object_[s], object_[d]);
        placeOf_[object_[s]] = static_cast<std::int8_t>(s);
        placeOf_[object_[d]] = static_cast<std::int8_t>(d);
        if ((holes_ >> s & 1) != (holes_ >> d & 1))
            holes_ ^= (std::uint64_t { 1 } << s) | (std::uint64_t { 1 } << d);
        isCheckJewels_ = true;
        board.fallfirst = board.fallsecond = false;
        break;
    }
    case MoveComplete::Land:
        Land(p);
        break;
    case MoveComplete::LandEnd:
        j.complete = Byte(MoveComplete::None);
        j.action = Byte(JewelAction::None);
        --falling_;
        break;
    case MoveComplete::NewArrive: {
        j.complete = Byte(MoveComplete::None);
        int r = p / Columns + 1, c = p % Columns;
        if (CompactBoard::OnBoard(r, c) && board.At(r, c).action == Byte(JewelAction::NeedFall)) {
            j.action = Byte(JewelAction::None);
            --falling_;
            Fall(p, CompactBoard::Place(r, c));
        } else {
            Land(p);
        }
        break;
    }
    case MoveComplete::FlightDone:
        j.complete = Byte(MoveComplete::None);
        chipsOnBoard_ -= j.kind == Byte(JewelKind::chip);
        CompactBoard::ClearJewel(j);
        break;
    }
}

void CompactAttempt::Land(int p)
{
    // A small bounce.
    PushBounce(motion_[p], p);
    board.cells[p].complete = Byte(MoveComplete::LandEnd);
    Wake(p);
}

void CompactAttempt::PushBounce(Motion& m, int p)
{
    const StretchCache::Bounce& b = tStretches.BounceAt(p, dt_);
    Vec2 from = m.waypoints > 0 ? m.Ahead(m.waypoints - 1).end : m.end;
    if (m.waypoints > 2 || from.x != b.at.x || from.y != b.at.y) {
        Push(m, b.up);
        Push(m, b.at);
        return;
    }
    // From its grid place, as nearly every piece arrives: the two stretches from the table.
    m.ring[(m.head + m.waypoints) & 3].Set(b.up, b.rise.end, b.rise.frames);
    m.ring[(m.head + m.waypoints + 1) & 3].Set(b.at, b.back.end, b.back.frames);
    m.waypoints = static_cast<std::int8_t>(m.waypoints + 2);
}

void CompactAttempt::Fall(int from, int to)
{
    CompactCell& T = board.cells[to];
    if (T.action == Byte(JewelAction::Falling)) return;
    // A piece that still rests there would be overwritten and lost; the piece above waits instead.
    if (T.action == Byte(JewelAction::None) && T.IsMovablePiece()) return;
    CompactCell& F = board.cells[from];
    chipsOnBoard_ -= T.kind == Byte(JewelKind::chip); // the piece falling in takes its place
    T.chipNo = F.chipNo;
    T.kind = F.kind;
    T.buff = F.buff;
    T.dot = F.dot;
    T.timeLimit = F.timeLimit;
    T.action = Byte(JewelAction::Falling);
    holes_ &= ~(std::uint64_t { 1 } << to);
    Changed(from);
    Changed(to);
    Vec2 start = Position(from);
    motion_[to].waypoints = 0;
    Vec2 grid = kGrid.at[from];
    if (start.x == grid.x && start.y == grid.y) {
        // From its place on the grid (the usual fall): the stretch from the table.
        StretchCache::Stretch s = tStretches.Grid(from, to, dt_);
        StartStretch(motion_[to], start, kGrid.at[to], s.frames, s.end);
    } else {
        StartStretch(motion_[to], start, kGrid.at[to]);
    }
    T.complete = Byte(MoveComplete::Land);
    Wake(to);
    ++falling_;
    CompactBoard::ClearJewel(F);
    F.action = Byte(JewelAction::NeedFall);
    holes_ |= std::uint64_t { 1 } << from;
}

void CompactAttempt::FallNew(int row, int column, int to)
{
    CompactCell& T = board.cells[to];
    if (T.action == Byte(JewelAction::Falling)) return;
    if (T.action == Byte(JewelAction::None) && T.IsMovablePiece()) return;
    chipsOnBoard_ -= T.kind == Byte(JewelKind::chip);
    CompactBoard::ClearJewel(T);
    RandomColor(T);
    T.action = Byte(JewelAction::Falling);
    holes_ &= ~(std::uint64_t { 1 } << to);
    Changed(to);
    motion_[to].waypoints = 0;
    int slot = row >= 0 ? CompactBoard::Place(row, column) : StretchCache::AboveSlot(row, column);
    StretchCache::Stretch s = tStretches.Grid(slot, to, dt_);
    StartStretch(motion_[to], kGrid.at[slot], kGrid.at[to], s.frames, s.end);
    T.complete = Byte(MoveComplete::NewArrive);
    Wake(to);
    ++falling_;
}

void CompactAttempt::SetJewelsFallColumn(std::uint64_t holes)
{
    board.fallfirst = true;
    for (int c = 0; c < Columns; ++c) {
        std::uint64_t column = holes & (kColumn0 << c);
        if (!column) continue; // nothing falls in a column without an emptied cell
        int gap = 0;
        // Below the lowest emptied cell the gap stays closed: the walk up starts there.
        for (int r = (63 - __builtin_clzll(column)) / Columns; r >= 0; --r) {
            // An obstacle closes the gap below it, an emptied cell widens it, a piece at rest above a
            // gap falls into it. Without branches on the kinds: they are mixed.
            const CompactCell& j = board.At(r, c);
            bool block = (j.dot == Byte(Dot::Lock)) | (j.dot == Byte(Dot::Frozen))
                | (j.kind == Byte(JewelKind::wood)) | (j.kind == Byte(JewelKind::stone));
            bool hole = j.action == Byte(JewelAction::NeedFall);
            bool falls = !block & (j.action == Byte(JewelAction::None)) & (j.kind >= -1) & (gap > 0);
            if (falls) Fall(CompactBoard::Place(r, c), CompactBoard::Place(r + gap, c));
            gap = block ? 0 : gap + hole;
        }
        for (int k = 1; k <= gap; ++k) FallNew(-k, c, CompactBoard::Place(gap - k, c));
    }
    board.fallsecond = false;
}

void CompactAttempt::SetJewelsFallsecond()
{
    board.fallsecond = true;
    auto qualifies = [&](int q) {
        const CompactCell& n = board.cells[q];
        return !n.IsBlock() && n.IsMovablePiece() && n.action == Byte(JewelAction::None);
    };
    // One piece from the upper left, then one from the upper right, into the first emptied cell that
    // has one: columns in turn, each from the bottom row up (the second pass sees the first one's fall).
    auto pass = [&](int first, int last, int step, int from) {
        // Without an emptied cell below the top row there is nothing to fill from the side.
        std::uint64_t below = holes_ & ~std::uint64_t { 0xFF };
        if (!below) return;
        for (int c = first; c != last; c += step)
            for (std::uint64_t h = below & (kColumn0 << c); h;) {
                int p = 63 - __builtin_clzll(h);
                if (qualifies(p + from)) {
                    Fall(p + from, p);
                    board.fallfirst = false;
                    return;
                }
                h &= ~(std::uint64_t { 1 } << p);
            }
    };
    pass(1, Columns, 1, -Columns - 1);
    pass(Columns - 2, -1, -1, -Columns + 1);
}

void CompactAttempt::RefreshMasks()
{
    std::uint64_t places = changed_ | board.touched;
    unchecked_ |= board.touched;
    board.touched = 0;
    changed_ = 0;
    board.RefreshMasks(masks_, places, open_, special_);
}

int CompactAttempt::EliminateJewels()
{
    // The line search's masks are brought up to date where cells changed since the last search.
    RefreshMasks();
    LineSearch search;
    if (!board.FindLines(search, masks_)) return 0;
    int taken = board.Eliminate(search);
    // The clears changed only the places they touched: the holes are found again there.
    std::uint64_t touched = board.touched;
    changed_ |= touched;
    unchecked_ |= touched;
    board.touched = 0;
    if (taken > 0) FindHoles(touched);
    return taken;
}

void CompactAttempt::FindHoles(std::uint64_t places)
{
    for (std::uint64_t m = places; m; m &= m - 1) {
        int p = __builtin_ctzll(m);
        std::uint64_t bit = std::uint64_t { 1 } << p;
        holes_ = board.cells[p].action == Byte(JewelAction::NeedFall) ? holes_ | bit : holes_ & ~bit;
    }
}

void CompactAttempt::FindHoles()
{
    // A row's eight cells at once: the tests are independent of one another.
    std::uint64_t holes = 0;
    for (int r = 0; r < Rows; ++r) {
        const CompactCell* row = board.cells + r * Columns;
        auto hole
            = [&](int c) { return static_cast<unsigned>(row[c].action == Byte(JewelAction::NeedFall)) << c; };
        unsigned bits = hole(0) | hole(1) | hole(2) | hole(3) | hole(4) | hole(5) | hole(6) | hole(7);
        holes |= static_cast<std::uint64_t>(bits) << (r * Columns);
    }
    holes_ = holes;
}

bool CompactAttempt::CheckJewelsEffect(std::uint64_t holes) const
{
    // An emptied cell is filled when it is in the top row or a piece can come down to it from above,
    // straight or from the side.
    if (holes & 0xFF) return true;
    for (std::uint64_t h = holes; h; h &= h - 1) {
        int p = __builtin_ctzll(h), c = p % Columns;
        auto source = [&](int q) {
            const CompactCell& n = board.cells[q];
            return n.IsMovablePiece() && !n.IsBlock();
        };
        if ((c >= 1 && source(p - Columns - 1)) || (c <= Columns - 2 && source(p - Columns + 1))
            || source(p - Columns))
            return true;
    }
    return false;
}

bool CompactAttempt::CheckJewelsFalling() const
{
    return falling_ > 0;
}

bool CompactAttempt::CheckJewelsStand() const
{
    for (std::uint64_t b = busy_; b; b &= b - 1)
        if (!motion_[placeOf_[__builtin_ctzll(b)]].Stand()) return false;
    return true;
}

void CompactAttempt::CheckComplete()
{
    // A chip comes to rest in the bottom row only where a cell changed since the last look.
    constexpr std::uint64_t kBottom = std::uint64_t { 0xFF } << (Cells - Columns);
    if (chipsOnBoard_ <= 0 || !(unchecked_ & kBottom)) return;
    unchecked_ &= ~kBottom;
    unsigned resting = 0; // chips at rest in the bottom row, found without branching
    for (int c = 0; c < Columns; ++c) {
        const CompactCell& j = board.At(Rows - 1, c);
        resting |= static_cast<unsigned>(
                       (j.kind == Byte(JewelKind::chip)) & (j.action == Byte(JewelAction::None)))
            << c;
    }
    for (; resting; resting &= resting - 1) {
        int c = __builtin_ctz(resting);
        CompactCell& j = board.At(Rows - 1, c);
        // The chip flies to its goal icon.
        int no = j.chipNo;
        board.AddCoinorLock(Dot::Coin);
        if (no >= 1 && no <= totalChips && no <= kMostChips && !chipFlying[no - 1]) {
            chipFlying[no - 1] = true;
            ++chipsCollected_;
        }
        AddTimer(1.5f, TimerKind::Chip, no);
        isFlyingTime_ = true;
        gameFailDelay_ = 1;
        --chipsOnBoard_;
        CompactBoard::ShowDisppear(j);
        CompactBoard::ClearJewel(j);
        // Refilled like any other emptied cell, even when an overlay sat on the chip.
        j.action = Byte(JewelAction::NeedFall);
        holes_ |= std::uint64_t { 1 } << CompactBoard::Place(Rows - 1, c);
        Changed(CompactBoard::Place(Rows - 1, c));
    }
}

void CompactAttempt::Reshuffle()
{
    randomMoveCount_ = 0;
    int listed[Cells], places[Cells], order[Cells], n = 0;
    for (int p = 0; p < Cells; ++p) {
        const CompactCell& j = board.cells[p];
        if (j.kind >= 0
            && (j.dot == static_cast<std::uint8_t>(Dot::None)
                || j.dot == static_cast<std::uint8_t>(Dot::TimeLimit)
                || j.dot == static_cast<std::uint8_t>(Dot::Coin)))
            listed[n] = places[n] = p, ++n;
    }
    for (int left = n, k = 0; left > 0; --left, ++k) {
        int index = engine::Random::Range(0, left);
        order[k] = places[index];
        for (int i = index + 1; i < left; ++i) places[i - 1] = places[i];
    }
    CompactCell cells[Cells];
    Motion motions[Cells];
    std::int8_t objects[Cells];
    for (int k = 0; k < n; ++k) {
        cells[k] = board.cells[listed[k]];
        motions[k] = motion_[listed[k]];
        objects[k] = object_[listed[k]];
    }
    for (int k = 0; k < n; ++k) {
        int to = order[k];
        isReseting_ = true;
        board.cells[to] = cells[k];
        motion_[to] = motions[k];
        object_[to] = objects[k];
        placeOf_[objects[k]] = static_cast<std::int8_t>(to);
        SetPosition(to, GridPosition(to / Columns, to % Columns));
        Wake(to);
        ++randomMoveCount_;
        AddTimer(1.8f, TimerKind::Reshuffle, 0);
    }
    changed_ = unchecked_ = ~std::uint64_t { 0 };
    FindHoles();
}

namespace {

// Frames of dt before a countdown from `left` falls due (its frame not counted), as Board::FramesBefore
// counts them; the few starting values are found once.
int FramesToDue(float left, float dt)
{
    struct Known {
        float left, dt;
        int frames;
    };
    thread_local Known known[4] = {};
    thread_local int next = 0;
    for (const Known& k : known)
        if (k.left == left && k.dt == dt) return k.frames;
    int frames = Board::FramesBefore(left, dt, 1 << 30, kTimerEpsilon);
    known[next] = { left, dt, frames };
    next = (next + 1) & 3;
    return frames;
}

} // namespace

void CompactAttempt::AddTimer(float seconds, TimerKind kind, int arg)
{
    timers_[timerCount_++] = { seconds, FramesToDue(seconds, dt_), 0, kind, arg };
}

void CompactAttempt::TickTimers(float dt)
{
    if (timerCount_ == 0) return;
    Timer due[sizeof timers_ / sizeof timers_[0]];
    int dueCount = 0, kept = 0;
    for (int i = 0; i < timerCount_; ++i) {
        Timer& t = timers_[i];
        bool isDue;
        if (dt == dt_) {
            // A frame of the usual length: due in the frame its count reaches.
            isDue = t.frames == 0;
            --t.frames;
            ++t.behind;
        } else {
            // Another length (a thinking pause): counted down as the frames would, then found again.
            for (; t.behind > 0; --t.behind) t.left -= dt_;
            t.left -= dt;
            isDue = t.left <= kTimerEpsilon;
            if (!isDue) t.frames = Board::FramesBefore(t.left, dt_, 1 << 30, kTimerEpsilon);
        }
        if (isDue)
            due[dueCount++] = t;
        else
            timers_[kept++] = t;
    }
    timerCount_ = kept;
    for (int i = 0; i < dueCount; ++i) {
        switch (due[i].kind) {
        case TimerKind::Coin:
            break;
        case TimerKind::Time:
            timeStepStar.LimitCredit();
            break;
        case TimerKind::Chip:
            --board.leftChips;
            if (board.leftChips == 0) isCollectOver_ = true;
            isFlyingTime_ = false;
            break;
        case TimerKind::Reshuffle:
            --randomMoveCount_;
            break;
        }
    }
}

int CompactAttempt::TimersQuietFrames(float dt, int most) const
{
    if (dt != dt_) return 0;
    int quiet = most;
    for (int i = 0; i < timerCount_; ++i) quiet = std::min(quiet, timers_[i].frames);
    return quiet;
}

inline bool CompactAttempt::GridFall(int p, const Motion& m, std::uint8_t complete, int& frames) const
{
    if (m.waypoints != 0 || !StartsBounce(p, complete)) return false;
    // The usual fall to a grid place: the rest of the way, the bounce's start, its two stretches and
    // the frames that take them up, then the landing's end.
    const StretchCache::Bounce& b = tStretches.BounceAt(p, dt_);
    if (m.end.x != b.at.x || m.end.y != b.at.y) return false;
    frames = m.frames - m.done + 3 + b.rise.frames + b.back.frames;
    return true;
}

bool CompactAttempt::StartsBounce(int p, std::uint8_t complete) const
{
    // A fallen piece lands; a new jewel lands unless the cell below is empty (then it falls on).
    int below = p + Columns;
    return complete == Byte(MoveComplete::Land)
        || (complete == Byte(MoveComplete::NewArrive)
            && !(below < Cells && board.cells[below].action == Byte(JewelAction::NeedFall)));
}

int CompactAttempt::QuietFramesOf(int p, int most, bool& landEnd) const
{
    // The same walk as Quietly, on the frame counts alone.
    const Motion& m = motion_[p];
    std::uint8_t complete = board.cells[p].complete;
    int fall;
    if (GridFall(p, m, complete, fall)) {
        if (fall >= most) return most;
        landEnd = !(p >= Cells - Columns && board.cells[p].kind == Byte(JewelKind::chip));
        return fall;
    }
    std::int16_t ahead[6];
    int n = 0, k = 0;
    for (int i = 0; i < m.waypoints; ++i) ahead[n++] = m.Ahead(i).frames;
    Vec2 last = m.waypoints > 0 ? m.Ahead(m.waypoints - 1).end : m.end;
    int frames = m.frames, done = m.done, t = 0;
    while (t < most) {
        if (done < frames) {
            int s = std::min(most - t, frames - done);
            done += s;
            t += s;
            continue;
        }
        if (k < n) {
            frames = ahead[k++];
            done = 0;
            ++t;
            continue;
        }
        if (complete == Byte(MoveComplete::LandEnd)) {
            // The bounce is over: the piece comes to rest in the next frame.
            landEnd = !(p >= Cells - Columns && board.cells[p].kind == Byte(JewelKind::chip));
            break;
        }
        if (!StartsBounce(p, complete) || n + 2 > 6) break;
        const StretchCache::Bounce& b = tStretches.BounceAt(p, dt_);
        if (last.x == b.at.x && last.y == b.at.y) {
            ahead[n++] = static_cast<std::int16_t>(b.rise.frames);
            ahead[n++] = static_cast<std::int16_t>(b.back.frames);
            last = b.back.end;
        } else {
            StretchCache::Stretch up = tStretches.Find(last, b.up, dt_);
            StretchCache::Stretch back = tStretches.Find(up.end, b.at, dt_);
            ahead[n++] = static_cast<std::int16_t>(up.frames);
            ahead[n++] = static_cast<std::int16_t>(back.frames);
            last = back.end;
        }
        complete = Byte(MoveComplete::LandEnd);
        ++t;
    }
    bool idle = done >= frames && k == n && complete == Byte(MoveComplete::None);
    return idle ? most : t;
}

void CompactAttempt::BounceDone(int p)
{
    // Its path on the bounce's last stretch, at its end, as the frames would leave it.
    Motion& m = motion_[p];
    const StretchCache::Bounce& b = tStretches.BounceAt(p, dt_);
    m.from = b.rise.end;
    m.tar = b.at;
    m.end = b.back.end;
    m.frames = m.done = static_cast<std::int16_t>(b.back.frames);
    m.head = static_cast<std::int8_t>((m.head + 2) & 3);
    board.cells[p].complete = Byte(MoveComplete::LandEnd);
}

void CompactAttempt::RestFall(int p)
{
    BounceDone(p);
    board.cells[p].complete = Byte(MoveComplete::None);
    board.cells[p].action = Byte(JewelAction::None);
    Changed(p);
    --falling_;
    busy_ &= ~(std::uint64_t { 1 } << object_[p]);
}

void CompactAttempt::Quietly(int p, int most)
{
    Motion& m = motion_[p];
    std::uint8_t complete = board.cells[p].complete;
    int t = 0;
    while (t < most) {
        if (m.Moving()) {
            int s = std::min(most - t, m.frames - m.done);
            m.done = static_cast<std::int16_t>(m.done + s);
            t += s;
            continue;
        }
        if (m.waypoints > 0) {
            // A frame in which the picture takes up its next waypoint.
            TakeWaypoint(m);
            ++t;
            continue;
        }
        if (complete == Byte(MoveComplete::LandEnd)) {
            // A frame in which a piece comes to rest while others still fall (CellsQuietFrames counts
            // only such landings in).
            complete = Byte(MoveComplete::None);
            board.cells[p].action = Byte(JewelAction::None);
            Changed(p);
            --falling_;
            busy_ &= ~(std::uint64_t { 1 } << object_[p]);
            break;
        }
        if (!StartsBounce(p, complete)) break;
        // A frame in which an arrived piece starts its bounce (Land).
        PushBounce(m, p);
        complete = Byte(MoveComplete::LandEnd);
        ++t;
    }
    board.cells[p].complete = complete;
}

int CompactAttempt::CellsQuietFrames(int most)
{
    if (isReseting_) return most;
    int quiet = most;
    // A piece that comes to rest while another still falls changes nothing the attempt's frame looks at
    // (it waits for the last one; only a chip at rest in the bottom row is collected at once): such
    // landings are taken in the skip, up to the frame before the last falling piece comes to rest.
    int ends[Cells], landings = 0;
    gridFalls_ = 0;
    for (std::uint64_t b = busy_; b && quiet > 0; b &= b - 1) {
        int o = __builtin_ctzll(b), p = placeOf_[o];
        bool landEnd = false;
        int t;
        // The usual fall found here (and kept for the skip), the other walks by QuietFramesOf.
        if (GridFall(p, motion_[p], board.cells[p].complete, t)) {
            gridFalls_ |= std::uint64_t { 1 } << o;
            fallFrames_[o] = t;
            if (t >= quiet)
                t = quiet;
            else
                landEnd = !(p >= Cells - Columns && board.cells[p].kind == Byte(JewelKind::chip));
        } else {
            t = QuietFramesOf(p, quiet, landEnd);
        }
        if (landEnd)
            ends[landings++] = t;
        else
            quiet = std::min(quiet, t);
    }
    // With nothing falling there is no last landing to stop before.
    if (quiet <= 0 || falling_ == 0 || landings < falling_) return quiet;
    if (landings == falling_) return std::min(quiet, *std::max_element(ends, ends + landings));
    std::nth_element(ends, ends + falling_ - 1, ends + landings);
    return std::min(quiet, ends[falling_ - 1]);
}

const std::vector<SwapMove>& CompactAttempt::LegalMoves()
{
    if (asked_ && std::memcmp(askedCells_, board.cells, sizeof askedCells_) == 0) return legal_;
    std::memcpy(askedCells_, board.cells, sizeof askedCells_);
    asked_ = true;
    RefreshMasks();
    board.LegalMoves(legal_, masks_, open_, special_);
    // A swap that makes a line is a legal one the swap test carries out as a move (the same-colour
    // specials' swaps are legal without a line).
    hadLineMove_ = std::any_of(
        legal_.begin(), legal_.end(), [](const SwapMove& m) { return m.result == ExchangeResult::NeedMove; });
    return legal_;
}

bool CompactAttempt::HasLineMove()
{
    LegalMoves();
    return hadLineMove_;
}

// ---- The attempt's frame --------------------------------------------------------------------------

void CompactAttempt::Tick(float dt)
{
    eventNext_ = false;
    UpdateCells(dt);
    JewelInput();
    switch (CurGameState) {
    case GameState::Playing:
        PlayingFrame(dt);
        break;
    case GameState::GameOver:
        timeStepStar.IsPlaying = false;
        isFail = true;
        break;
    case GameState::Complete:
        timeStepStar.IsPlaying = false;
        isComplete = true;
        break;
    default:
        timeStepStar.IsPlaying = false;
        break;
    }
    timeStepStar.Update(dt);
    TickTimers(dt);
    if (wordTime_ > 0) wordTime_ -= dt;
    if (startTipTime_ > 0) {
        startTipTime_ -= dt;
        if (startTipTime_ <= kTimerEpsilon) {
            startTipTime_ = -1;
            CurGameState = GameState::Playing;
        }
    }
    if (completeTipTime_ > 0) {
        completeTipTime_ -= dt;
        if (completeTipTime_ <= kTimerEpsilon) {
            completeTipTime_ = -1;
            CurGameState = GameState::Complete;
        }
    }
}

void CompactAttempt::JewelInput()
{
    if (!canMove_) {
        secondPress_ = -1;
        return;
    }
    if (firstPress_ < 0 || secondPress_ < 0) return;
    int first = firstPress_, second = secondPress_;
    firstPress_ = secondPress_ = -1;
    int fr = first / Columns, fc = first % Columns, sr = second / Columns, sc = second % Columns;
    bool together = (fc == sc && std::abs(fr - sr) == 1) || (fr == sr && std::abs(fc - sc) == 1);
    const CompactCell& S = board.cells[second];
    if (!together || S.Locked() || S.kind < -1) return;
    ExchangeResult result = board.CheckExchange(first, second);
    switch (result) {
    case ExchangeResult::MoveBack: {
        Motion &a = motion_[first], &b = motion_[second];
        a.waypoints = b.waypoints = 0;
        PushGrid(a, first, second);
        PushGrid(a, second, first);
        PushGrid(b, second, first);
        PushGrid(b, first, second);
        Wake(first);
        Wake(second);
        break;
    }
    case ExchangeResult::NeedMove: {
        canMove_ = false;
        isMove_ = true;
        if (locks_) lockcount_ = board.BlockCount();
        board.moveOne = first;
        board.moveTwo = second;
        Motion &a = motion_[first], &b = motion_[second];
        a.waypoints = b.waypoints = 0;
        PushGrid(a, first, second);
        PushGrid(b, second, first);
        board.cells[second].complete = Byte(MoveComplete::SwapDone);
        b.swapSource = static_cast<std::int8_t>(first);
        b.swapDestination = static_cast<std::int8_t>(second);
        Wake(first);
        Wake(second);
        timeStepStar.MainCountStep += 1;
        if (countdowns_) board.AddTimeLimitTime();
        break;
    }
    case ExchangeResult::DisppearAllColor1:
    case ExchangeResult::DisppearAllColor2:
    case ExchangeResult::DisppearAll:
        board.SpecialSwapClear(result, first, second);
        FindHoles();
        break;
    default:
        break;
    }
}

void CompactAttempt::EndOfMove()
{
    if (!isMove_) return;
    isMove_ = false;
    // A move that removed no lock, ice, wood or stone lets a lock spread.
    if (locks_ && board.BlockCount() == lockcount_) {
        board.AddCoinorLock(Dot::Lock);
        // The cell a lock spread to, if any, is found again as a changed one.
        changed_ |= board.touched;
        unchecked_ |= board.touched;
        board.touched = 0;
    }
}

void CompactAttempt::ShowWord()
{
    if (disppearCount_ >= 3 || isRandom_) wordTime_ = LevelAttempt::WordSeconds;
}

void CompactAttempt::PlayingFrame(float dt)
{
    CompactBoard& b = board;
    timeStepStar.IsPlaying = b.leftChips > 0;

    if (!isRandom_) {
        if (isCheckJewels_) {
            isCheckJewels_ = false;
            b.fallfirst = false;
            int taken = EliminateJewels();
            if (taken > 0) {
                disppearCount_ += 1;
                if (!CheckJewelsEffect()) {
                    EndOfMove();
                    canMove_ = true;
                }
            } else {
                EndOfMove();
                canMove_ = true;
                ShowWord();
                disppearCount_ = 0;
            }
        }
        std::uint64_t holes = Holes();
        bool fill = CheckJewelsEffect(holes);
        if (fill) isStartSetFall_ = true;
        if (fill || isStartSetFall_) {
            if (!b.fallfirst) SetJewelsFallColumn(holes);
            if (!b.fallsecond) SetJewelsFallsecond();
            if (b.fallfirst && b.fallsecond && !CheckJewelsFalling()) {
                isStartSetFall_ = false;
                isCheckJewels_ = true;
            }
        }
    }

    // No swap left: the board reshuffles itself.
    if (!isRandom_ && canMove_ && !CheckJewelsFalling() && !HasLineMove()) {
        isRandom_ = true;
        ShowWord();
        Reshuffle();
    }
    if (isRandom_ && randomMoveCount_ == 0) {
        isRandom_ = false;
        isCheckJewels_ = true;
        isReseting_ = false;
    }
    CheckComplete();

    if (isCollectOver_) {
        if (canMove_ && !isCheckJewels_ && !isFlyingTime_ && !CheckJewelsEffect() && !CheckJewelsFalling()
            && wordTime_ <= 0) {
            canMove_ = false;
            isCollectOver_ = false;
            completeTipTime_ = LevelAttempt::CompleteTipSeconds;
        }
        return;
    }

    if (!canMove_ || isCheckJewels_ || isFlyingTime_ || CheckJewelsFalling()) return;

    bool limitCheck = true;
    if (gameFailDelay_ > 0) {
        gameFailDelay_ -= dt;
        limitCheck = false;
    }
    if (limitCheck) {
        const GameTimeStepStar& t = timeStepStar;
        if ((t.AorB && t.TimeLeft <= 0) || (!t.AorB && t.MoveLeft <= 0)) {
            CurGameState = GameState::Pause;
            return;
        }
    }
    if (countdowns_)
        for (const CompactCell& j : b.cells)
            if (j.timeLimit == 0) {
                CurGameState = GameState::Pause;
                return;
            }
}

bool CompactAttempt::PlayingFrameIdle(bool& countsFailDelay) const
{
    const CompactBoard& b = board;
    countsFailDelay = false;
    bool falling = CheckJewelsFalling();
    // The fill test is asked only where the answer matters.
    int known = -1;
    auto effect = [&] {
        if (known < 0) known = CheckJewelsEffect();
        return known == 1;
    };
    if (!isRandom_) {
        if (isCheckJewels_) return false;
        if (!isStartSetFall_ && effect()) return false;
        if ((isStartSetFall_ || effect()) && (!b.fallfirst || !b.fallsecond || !falling)) return false;
    }
    if (!isRandom_ && canMove_ && !falling
        && !(asked_ && std::memcmp(askedCells_, b.cells, sizeof askedCells_) == 0 ? hadLineMove_
                                                                                  : b.HasLineMove()))
        return false;
    if (isRandom_ && randomMoveCount_ == 0) return false;
    for (int c = 0; c < Columns; ++c) {
        const CompactCell& j = b.At(Rows - 1, c);
        if (j.kind == Byte(JewelKind::chip) && j.action == Byte(JewelAction::None)) return false;
    }
    if (isCollectOver_)
        return !(canMove_ && !isCheckJewels_ && !isFlyingTime_ && !falling && wordTime_ <= 0 && !effect());
    if (!canMove_ || isCheckJewels_ || isFlyingTime_ || falling) return true;
    if (gameFailDelay_ > 0) {
        countsFailDelay = true;
    } else {
        const GameTimeStepStar& t = timeStepStar;
        if ((t.AorB && t.TimeLeft <= 0) || (!t.AorB && t.MoveLeft <= 0)) return false;
    }
    if (countdowns_)
        for (const CompactCell& j : b.cells)
            if (j.timeLimit == 0) return false;
    return true;
}

int CompactAttempt::SkipQuietFrames(float dt, int most)
{
    if (most <= 0 || dt != dt_) return 0;
    if (eventNext_) {
        // The last skip stopped right before a frame in which something happens: nothing changed since.
        eventNext_ = false;
        return 0;
    }
    if (firstPress_ >= 0 || secondPress_ >= 0) return 0;
    bool playing = CurGameState == GameState::Playing;
    if (!playing && CurGameState != GameState::Start) return 0;
    bool countsFailDelay = false;
    if (playing && !PlayingFrameIdle(countsFailDelay)) return 0;
    timeStepStar.IsPlaying = playing && board.leftChips > 0;

    int n = LevelAttempt::ClocksQuietFrames(
        dt, most, startTipTime_, completeTipTime_, wordTime_, gameFailDelay_, countsFailDelay);
    if (n > 0) n = TimersQuietFrames(dt, n);
    if (n > 0) n = timeStepStar.QuietFrames(dt, n);
    if (n > 0) n = CellsQuietFrames(n);
    if (n <= 0) return 0;
    eventNext_ = n < most;

    if (!isReseting_)
        for (std::uint64_t b = busy_; b; b &= b - 1) {
            int o = __builtin_ctzll(b), p = placeOf_[o];
            Motion& m = motion_[p];
            // The falls CellsQuietFrames found first: their frames are known without the path.
            bool fall = gridFalls_ >> o & 1;
            if (fall && fallFrames_[o] < n)
                RestFall(p); // a fall whose landing ends within the skip
            else if (fall && fallFrames_[o] == n)
                BounceDone(p); // one that comes to rest in the frame after it
            else if (m.frames - m.done >= n)
                m.done = static_cast<std::int16_t>(m.done + n); // still on its way at the skip's end
            else
                Quietly(p, n);
        }
    for (int i = 0; i < timerCount_; ++i) {
        timers_[i].frames -= n;
        timers_[i].behind += n;
    }
    timeStepStar.SkipFrames(dt, n);
    // Each clock counts down frame by frame, as the frames would (the same roundings), and on its own:
    // one that has run out stops there, whatever the others do.
    for (float* clock : { &wordTime_, &startTipTime_, &completeTipTime_ })
        for (int f = 0; f < n && *clock > 0; ++f) *clock -= dt;
    if (countsFailDelay)
        for (int f = 0; f < n; ++f) gameFailDelay_ -= dt;
    return n;
}

bool CompactAttempt::IsAtRest() const
{
    // The flags first, then the timers, then the cells.
    return CurGameState == GameState::Playing && canMove_ && !isCheckJewels_ && !isFlyingTime_ && !isRandom_
        && !isCollectOver_ && falling_ == 0 && timerCount_ == 0 && CheckJewelsStand() && !CheckJewelsEffect();
}

} // namespace lumorisle::levels
