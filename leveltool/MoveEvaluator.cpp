// One swap ahead, settled at once on a compact scratch board.
#include "leveltool/MoveEvaluator.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "board/GameConfigModel.h"
#include "leveltool/PlaceMasks.h"

namespace lumorisle::levels {

namespace {

constexpr std::uint8_t kNone = static_cast<std::uint8_t>(JewelAction::None);
constexpr std::uint8_t kNeedFall = static_cast<std::uint8_t>(JewelAction::NeedFall);
constexpr std::int8_t kChip = static_cast<std::int8_t>(JewelKind::chip);
constexpr std::int8_t kStone = static_cast<std::int8_t>(JewelKind::stone);

using places::ColumnsOf;
using places::kBottomRow;
using places::kColumn0;
constexpr std::uint64_t kUnknown = ~std::uint64_t { 0 }; // no mask (a board cannot be all chips)

// A piece takes the place below or beside it at once; the place it left waits to be filled.
// The place keeps what is to be born there and what runs on arrival. The first eight bytes of the record
// are moved as one word (field by field, or through a record on the stack, stalls on the byte writes).
// Without `leave`, the place left is not emptied: a column closing ranks fills it again at once, with a
// piece or a refill, which set everything emptying it would.
static_assert(offsetof(CompactCell, kind) == 0 && offsetof(CompactCell, action) == 3
    && offsetof(CompactCell, waitAdd) == 4 && offsetof(CompactCell, chipNo) == 5
    && offsetof(CompactCell, complete) == 6 && offsetof(CompactCell, timeLimit) == 8);
static_assert(kNone == 0 && std::endian::native == std::endian::little);
constexpr std::uint64_t kKeptBytes = 0xFFull << 32 | 0xFFull << 48; // waitAdd and complete
constexpr std::uint64_t kActionByte = 0xFFull << 24;
template <bool leave = true>
void MovePiece(CompactCell& from, CompactCell& to)
{
    std::uint64_t f, t;
    std::memcpy(&f, &from, sizeof f);
    std::memcpy(&t, &to, sizeof t);
    const std::uint64_t moved = (f & ~(kKeptBytes | kActionByte)) | (t & kKeptBytes); // and at rest
    std::memcpy(static_cast<void*>(&to), &moved, sizeof moved);
    to.timeLimit = from.timeLimit;
    if (!leave) return;
    CompactBoard::ClearJewel(from);
    from.action = kNeedFall;
}

// The line search's masks after the cell at place `p` left its column: those above it come down one
// place, and the top place of the column is left empty.
void DropPlace(CompactBoard::SearchMasks& masks, int p)
{
    const std::uint64_t column = kColumn0 << (p % CompactBoard::Columns);
    const std::uint64_t above = column & ((std::uint64_t { 1 } << p) - 1);
    const std::uint64_t upTo = column & ~(~std::uint64_t { 0 } << p << 1); // above and the place itself
    auto drop = [&](std::uint64_t& m) { m = (m & ~upTo) | ((m & above) << CompactBoard::Columns); };
    for (std::uint64_t& m : masks.kinds) drop(m);
    drop(masks.rest);
    drop(masks.colour);
}

// The same for every hole of one column at once; holes in a row (a run down the column, or one alone)
// take a single shift.
void DropHoles(CompactBoard::SearchMasks& masks, std::uint64_t columnHoles)
{
    const int top = __builtin_ctzll(columnHoles), lowest = 63 - __builtin_clzll(columnHoles);
    const std::uint64_t column = kColumn0 << (top % CompactBoard::Columns);
    const std::uint64_t from = ~std::uint64_t { 0 } << top, upTo = ~(~std::uint64_t { 0 } << lowest << 1);
    if (columnHoles != (column & from & upTo)) {
        for (; columnHoles; columnHoles &= columnHoles - 1) DropPlace(masks, __builtin_ctzll(columnHoles));
        return;
    }
    // Holes from the top row down leave nothing above them to drop: their shift of 64 is taken as 0
    // (a shift of a 64-bit word by 64 is undefined), and the empty mask above gives nothing either way.
    const int shift = (lowest - top + CompactBoard::Columns) & 63;
    const std::uint64_t above = column & ~from, through = column & upTo;
    auto drop = [&](std::uint64_t& m) { m = (m & ~through) | ((m & above) << shift); };
    for (std::uint64_t& m : masks.kinds) drop(m);
    drop(masks.colour); // not the places at rest: the caller marks the whole column's
}

// The line search's masks after the cells at two places changed places (SearchMasks::Swap, inline).
void SwapPlaces(CompactBoard::SearchMasks& masks, int a, int b)
{
    // `a` comes before `b`.
    const int apart = b - a;
    const std::uint64_t first = std::uint64_t { 1 } << a;
    auto swap = [&](std::uint64_t& m) {
        std::uint64_t differ = (m ^ (m >> apart)) & first;
        m ^= differ | (differ << apart);
    };
    for (std::uint64_t& m : masks.kinds) swap(m);
    swap(masks.rest);
    swap(masks.colour);
}

// A new piece of `kind`, at rest, in an emptied place (ClearJewel, the kind, at rest), its first eight
// bytes written as one word.
void Refill(CompactCell& j, std::int8_t kind)
{
    constexpr std::uint64_t kKeptOrSpare = kKeptBytes | 0xFFull << 56;
    std::uint64_t t;
    std::memcpy(&t, &j, sizeof t);
    t = (t & kKeptOrSpare) | static_cast<std::uint8_t>(kind); // no special, overlay, chip number
    std::memcpy(static_cast<void*>(&j), &t, sizeof t);
    j.timeLimit = -1;
}

} // namespace

float MoveEvaluator::SpecialWeight(WaitAdd add)
{
    switch (add) {
    case WaitAdd::WaitAddBomb:
        return 3;
    case WaitAdd::WaitAddTimeLimit:
        return 2;
    case WaitAdd::WaitAddRowClear:
        return 3;
    case WaitAdd::WaitAddColumnClear:
        return 4;
    case WaitAdd::WatiAddRCClear:
        return 5;
    case WaitAdd::WaitAddSameColor:
        return 6;
    default:
        return 0;
    }
}

std::uint64_t MoveEvaluator::Settle(CompactBoard& b, std::mt19937_64* refill, std::uint64_t& holes,
    std::uint64_t fresh, std::uint64_t blocks, bool plain, CompactBoard::SearchMasks& masks,
    std::uint64_t& stale)
{
    constexpr int Rows = CompactBoard::Rows, Columns = CompactBoard::Columns;
    constexpr auto flightDone = static_cast<std::uint8_t>(MoveComplete::FlightDone);
    // The level's colours, as the board draws them.
    auto colours = static_cast<std::uint64_t>(std::max<size_t>(GameConfigModel::UseJewelNo.size(), 1));
    // A piece flown into a newborn special is gone at once; the cells the clearing rules emptied wait to
    // be filled with the holes left before.
    for (std::uint64_t m = fresh; m; m &= m - 1) {
        int p = __builtin_ctzll(m);
        CompactCell& j = b.cells[p];
        if (j.complete == flightDone) {
            j.complete = 0;
            CompactBoard::ClearJewel(j);
        }
        holes |= static_cast<std::uint64_t>(j.action == kNeedFall) << p;
    }
    std::uint64_t changedCells = fresh;
    stale |= fresh;
    // Each round moves at least one piece or collects a chip; the board has 64 cells, so this ends well
    // before the guard.
    // A chip reaches the bottom row only by moving there and is collected in that round: only bottom
    // places changed since the look-ahead began (or with a chip then) are looked at for one.
    auto bottom = [&] { return ColumnsOf((changedCells | bottomWatch_) & kBottomRow); };
    for (int guard = 0; guard < 512; ++guard) {
        if (!holes) {
            bool chipDown = false;
            for (unsigned m = bottom(); m && !chipDown; m &= m - 1) {
                int c = __builtin_ctz(m);
                chipDown = b.At(Rows - 1, c).kind == kChip && b.At(Rows - 1, c).action == kNone;
            }
            // Nothing to fill and no chip to collect: the board is settled.
            if (!chipDown) return changedCells;
        }
        bool changed = false;
        // Straight down, as the column pass: a blocked cell holds up everything above it. Holes left under
        // a blocked cell wait for the sideways passes.
        bool stuck = false;
        // The gap cells at the top of column c take refills (stand-ins when the look-ahead draws none).
        auto fillFromTop = [&](int c, int gap) {
            for (int r = 0; r < gap; ++r) {
                CompactCell& j = b.At(r, c);
                CompactBoard::ClearJewel(j);
                j.kind = refill ? static_cast<std::int8_t>((*refill)() % colours) : CompactBoard::StandIn;
                j.action = kNone;
                changed = true;
            }
        };
        for (unsigned fill = ColumnsOf(holes); fill; fill &= fill - 1) {
            int c = __builtin_ctz(fill); // a column without a hole has nothing to fall
            const std::uint64_t column = kColumn0 << c;
            // Everything from the lowest hole up may change.
            int lowest = (63 - __builtin_clzll(holes & column)) / Columns;
            const std::uint64_t above = column & (~std::uint64_t { 0 } >> (8 * (Rows - 1 - lowest)));
            changedCells |= above;
            int gap = 0;
            if (plain && !(blocks & above)) {
                // Nothing holds the pieces up: they close ranks downwards, and their masks with them
                // (found again first where they were not up to date; the holes' go).
                if (std::uint64_t pieces = stale & above & ~holes) b.RefreshMasks(masks, pieces);
                stale &= ~above;
                DropHoles(masks, holes & column);
                masks.rest |= above; // every piece and stand-in is at rest
                // Without a branch on each place: a hole is copied too, to the place the next piece up
                // (or a refill) takes.
                for (int r = lowest; r >= 0; --r) {
                    int p = CompactBoard::Place(r, c);
                    int hole = static_cast<int>(holes >> p & 1);
                    MovePiece<false>(b.cells[p], b.cells[p + gap * Columns]);
                    gap += hole;
                }
                changed = changed || gap > 0;
                for (int r = 0; r < gap; ++r) {
                    CompactCell& j = b.At(r, c);
                    Refill(j, refill ? static_cast<std::int8_t>((*refill)() % colours) : CompactBoard::StandIn);
                    // A stand-in is of no kind the search counts; a refill's colour is.
                    masks.colour |= std::uint64_t { 1 } << CompactBoard::Place(r, c);
                    if (refill && j.kind >= 0 && j.kind < 7)
                        masks.kinds[j.kind] |= std::uint64_t { 1 } << CompactBoard::Place(r, c);
                }
                holes &= ~column;
                continue;
            }
            stale |= above;
            bool columnStuck = false;
            if (plain) {
                // Blocked cells hold up the pieces above them; the holes left under one are the places
                // its segment's pieces came from.
                std::uint64_t left = 0;
                for (int r = lowest; r >= 0; --r) {
                    int p = CompactBoard::Place(r, c);
                    if (blocks >> p & 1) {
                        for (int k = 1; k <= gap; ++k) left |= std::uint64_t { 1 } << (p + k * Columns);
                        columnStuck = columnStuck || gap > 0;
                        gap = 0;
                    } else if (holes >> p & 1) {
                        ++gap;
                    } else if (gap > 0) {
                        MovePiece(b.cells[p], b.cells[p + gap * Columns]);
                        changed = true;
                    }
                }
                fillFromTop(c, gap);
                holes = (holes & ~column) | left;
                stuck = stuck || columnStuck;
                continue;
            }
            for (int r = lowest; r >= 0; --r) {
                CompactCell& j = b.At(r, c);
                if (j.IsBlock()) {
                    columnStuck = columnStuck || gap > 0;
                    gap = 0;
                } else if (j.action == kNeedFall) {
                    ++gap;
                } else if (j.action == kNone && j.IsMovablePiece()) {
                    if (gap > 0) {
                        MovePiece(j, b.At(r + gap, c));
                        changed = true;
                    }
                } else {
                    columnStuck = columnStuck || gap > 0; // neither falls nor holds up: holes may stay
                }
            }
            fillFromTop(c, gap);
            // Without a hold-up every hole was filled; else the column's holes are looked for again.
            holes &= ~column;
            if (columnStuck)
                for (int p = c; p < CompactBoard::Cells; p += Columns)
                    holes |= static_cast<std::uint64_t>(b.cells[p].action == kNeedFall) << p;
            stuck = stuck || columnStuck;
        }
        // Sideways into holes under a blocked cell, one from each side, as the diagonal pass: columns left
        // to right (then right to left), each bottom up.
        auto source = [&](int r, int c) {
            if (r < 0 || r >= Rows || c < 0 || c >= Columns) return false;
            const CompactCell& n = b.At(r, c);
            return !n.IsBlock() && n.IsMovablePiece() && n.action == kNone;
        };
        // The piece above the hole at p, one column aside (step), slides into it; its place is the hole now.
        auto slideInto = [&](int p, int c, int step) {
            const int from = p - Columns + step;
            MovePiece(b.cells[from], b.cells[p]);
            holes = (holes & ~(std::uint64_t { 1 } << p)) | std::uint64_t { 1 } << from;
            crossedInto_ |= 1u << c;
            const std::uint64_t both = std::uint64_t { 1 } << p | std::uint64_t { 1 } << from;
            changedCells |= both;
            stale |= both;
        };
        auto slide = [&](int step) {
            if (plain) {
                // Every cell neither blocked nor to fill is a piece at rest: the first hole (column by
                // column in the pass's order, bottom up) with one above it on the side.
                const std::uint64_t pieces = ~(blocks | holes);
                std::uint64_t into = step < 0 ? holes & (pieces << (Columns + 1)) & ~kColumn0
                                              : holes & (pieces << (Columns - 1)) & ~(kColumn0 << (Columns - 1));
                into &= ~std::uint64_t { 0xFF };
                if (!into) return false;
                unsigned columns = ColumnsOf(into);
                int c = step < 0 ? __builtin_ctz(columns) : 31 - __builtin_clz(columns);
                int p = 63 - __builtin_clzll(into & (kColumn0 << c));
                slideInto(p, c, step);
                return true;
            }
            for (int k = 0; k < Columns; ++k) {
                int c = step < 0 ? k : Columns - 1 - k; // the hole's column; the piece comes from c + step
                if (c + step < 0 || c + step >= Columns) continue;
                for (std::uint64_t m = holes & (kColumn0 << c) & ~std::uint64_t { 0xFF }; m;) {
                    int p = 63 - __builtin_clzll(m);
                    m &= ~(std::uint64_t { 1 } << p);
                    int r = p / Columns;
                    if (!source(r - 1, c + step)) continue;
                    slideInto(p, c, step);
                    return true;
                }
            }
            return false;
        };
        if (stuck) {
            bool slid = slide(-1);
            bool slidRight = slide(1);
            changed = changed || slid || slidRight;
        }
        bool collectedNow = false;
        for (unsigned m = bottom(); m; m &= m - 1) {
            int c = __builtin_ctz(m);
            CompactCell& j = b.At(Rows - 1, c);
            if (j.kind != kChip || j.action != kNone) continue;
            ++collected_;
            CompactBoard::ClearJewel(j);
            j.action = kNeedFall;
            int p = CompactBoard::Place(Rows - 1, c);
            holes |= std::uint64_t { 1 } << p;
            changedCells |= std::uint64_t { 1 } << p;
            stale |= std::uint64_t { 1 } << p;
            changed = collectedNow = true;
        }
        if (!changed) return changedCells;
        // Every hole was filled straight down and no chip left the board: the next round would find
        // nothing to do.
        if (!stuck && !collectedNow) return changedCells;
    }
    return changedCells;
}

MoveEvaluator::Before MoveEvaluator::Measure(const CompactBoard& board)
{
    // One pass gathering a mask a property (kept in registers, no branch on the cell), then the chips'
    // columns.
    using Mask = std::uint64_t;
    Mask blocks = 0, stones = 0, wood = 0, odd = 0, timeDots = 0, countdownCells = 0, locks = 0, running = 0,
         holes = 0, flights = 0, chips = 0, rest = 0, colour = 0, open = 0, special = 0, marked = 0,
         waiting = 0;
    Mask kinds[8] = {};
    for (int p = 0; p < CompactBoard::Cells; ++p) {
        const CompactCell& j = board.cells[p];
        const Mask bit = Mask { 1 } << p;
        const bool block = j.IsBlock(), atRest = j.action == kNone, hole = j.action == kNeedFall;
        const bool timeDot = j.dot == static_cast<std::uint8_t>(Dot::TimeLimit);
        blocks |= block ? bit : 0;
        stones |= j.kind == kStone ? bit : 0;
        wood |= j.kind == static_cast<std::int8_t>(JewelKind::wood) ? bit : 0;
        // Neither an obstacle, a place to fill nor a piece at rest.
        odd |= !(block || hole || (atRest && j.IsMovablePiece())) ? bit : 0;
        timeDots |= timeDot ? bit : 0;
        countdownCells |= timeDot && j.timeLimit >= 0 ? bit : 0;
        locks |= j.dot == static_cast<std::uint8_t>(Dot::Lock) ? bit : 0;
        running |= j.timeLimit > 0 ? bit : 0;
        holes |= hole ? bit : 0;
        flights |= j.complete == static_cast<std::uint8_t>(MoveComplete::FlightDone) ? bit : 0;
        chips |= j.kind == kChip ? bit : 0;
        rest |= atRest ? bit : 0;
        colour |= j.kind >= 0 ? bit : 0;
        open |= !(j.Locked() || j.kind < -1) ? bit : 0; // CompactBoard::OpenMask, inline
        special |= j.buff == static_cast<std::uint8_t>(Buff::SameColor) ? bit : 0;
        marked |= j.buff != 0 || (j.kind < -1 && j.dot != 0 && j.dot != static_cast<std::uint8_t>(Dot::Coin))
            ? bit
            : 0;
        waiting |= j.waitAdd != 0 ? bit : 0;
        unsigned k = static_cast<std::uint8_t>(j.kind);
        kinds[k > 6 ? 7 : k] |= bit;
    }
    Before b;
    b.blocks = blocks;
    b.stones = stones;
    b.wood = wood != 0;
    b.woodCells = wood;
    b.marked = marked;
    b.waiting = waiting;
    for (Mask m = (marked | timeDots) & ~holes; m; m &= m - 1) {
        const int p = __builtin_ctzll(m);
        const CompactCell& j = board.cells[p];
        const bool countdown = j.dot == static_cast<std::uint8_t>(Dot::TimeLimit) && j.timeLimit >= 0;
        if (!countdown && !(j.buff && j.kind >= -1)) continue; // an overlay on wood or stone
        b.taggedAt[b.tagged] = static_cast<std::int8_t>(p);
        b.taggedBuff[b.tagged] = static_cast<std::int8_t>(j.buff);
        b.taggedLeft[b.tagged++] = static_cast<std::int16_t>(countdown ? std::max(j.timeLimit - 1, 0) : -1);
    }
    b.plain = odd == 0;
    b.countdowns = timeDots;
    b.countdownCells = countdownCells != 0;
    b.hasLocks = locks != 0;
    b.countdownsRunning = running != 0;
    b.running = running;
    b.holes = holes;
    b.flights = flights;
    b.bottomChips = chips & rest & kBottomRow;
    for (int k = 0; k < 7; ++k) b.masks.kinds[k] = kinds[k];
    b.masks.rest = rest;
    b.masks.colour = colour;
    b.open = open;
    b.special = special;
    b.obstacles = places::Count(b.blocks);
    b.chips = chips != 0;
    b.chipPlaces = chips;
    b.chipColumns = ColumnsOf(chips);
    if (b.countdownCells) Countdowns(board, ~std::uint64_t { 0 }, b.countdownUrgency, b.countdownExpired);
    // Chip costs are sums of halves: column sums add up to the same figure in any order.
    for (unsigned m = ColumnsOf(chips); m; m &= m - 1) {
        int c = __builtin_ctz(m);
        b.chipCostIn[c] = ChipCost(c, chips, b.blocks, b.stones);
        b.chipCost += b.chipCostIn[c];
    }
    return b;
}

void MoveEvaluator::MeasureAfter(const CompactBoard& board, const Before& before, std::uint64_t changed,
    std::uint64_t cleared, std::uint64_t blocks, std::uint64_t chips, MoveOutcome& out) const
{
    // Obstacles never move and none is made: only those the clearing rules reached can be gone.
    int obstacles = before.obstacles;
    for (std::uint64_t m = before.blocks & cleared; m; m &= m - 1)
        obstacles -= !board.cells[__builtin_ctzll(m)].IsBlock();
    out.obstaclesAfter = obstacles;
    if (before.countdownCells)
        Countdowns(board, before.countdowns | changed, out.countdownUrgencyAfter, out.countdownExpired);
    if (before.chips) {
        // Chips only fall in their columns, or come into another one with the swap or a slide.
        unsigned columns = ColumnsOf(changed) & (before.chipColumns | crossedInto_);
        // A stone cleared is no obstacle any more; one that stays is stone still.
        const std::uint64_t stones = before.stones & blocks;
        // Costs are sums of halves, exact in any order: the columns measured again replace theirs.
        float cost = before.chipCost;
        for (unsigned m = columns; m; m &= m - 1) {
            int c = __builtin_ctz(m);
            cost += (chips != kUnknown ? ChipCost(c, chips, blocks, stones) : ChipCost(board, c, blocks, stones))
                - before.chipCostIn[c];
        }
        out.chipCostAfter = cost;
    }
}

void MoveEvaluator::Countdowns(const CompactBoard& board, std::uint64_t places, float& urgency, bool& expired)
{
    // In board order, as the sum of fractions depends on it.
    for (; places; places &= places - 1)
        if (const CompactCell& j = board.cells[__builtin_ctzll(places)];
            j.dot == static_cast<std::uint8_t>(Dot::TimeLimit) && j.timeLimit >= 0) {
            urgency += 1.0f / static_cast<float>(j.timeLimit > 0 ? j.timeLimit : 1);
            expired = expired || j.timeLimit == 0;
        }
}

float MoveEvaluator::ChipCost(int column, std::uint64_t chips, std::uint64_t blocks, std::uint64_t stones)
{
    // The same on the places of the chips: the toll of each is counted on the masks below it.
    using places::Count;
    const std::uint64_t places = kColumn0 << column;
    int halves = 0;
    for (std::uint64_t m = chips & places; m; m &= m - 1) {
        int p = __builtin_ctzll(m);
        const std::uint64_t below = places & ~(~std::uint64_t { 0 } >> (63 - p));
        halves += 2 * (CompactBoard::Rows - 1 - p / CompactBoard::Columns) + 3 * Count(blocks & below)
            + 2 * Count(stones & below);
    }
    return 0.5f * static_cast<float>(halves);
}

float MoveEvaluator::ChipCost(const CompactBoard& board, int column, std::uint64_t blocks, std::uint64_t stones)
{
    // Bottom up: rows to go, and a toll for each obstacle still below the chip (2.5 for stone, which only
    // an effect removes, 1.5 for the others). Counted in halves: the figure is exact either way.
    int halves = 0, toll = 0;
    for (int r = CompactBoard::Rows - 1; r >= 0; --r) {
        int p = CompactBoard::Place(r, column);
        halves += (board.cells[p].kind == kChip) * (2 * (CompactBoard::Rows - 1 - r) + toll);
        toll += 3 * static_cast<int>(blocks >> p & 1) + 2 * static_cast<int>(stones >> p & 1);
    }
    return 0.5f * static_cast<float>(halves);
}

MoveOutcome MoveEvaluator::Evaluate(const CompactBoard& board, const SwapMove& move)
{
    return Evaluate(board, Measure(board), move);
}

MoveOutcome MoveEvaluator::Evaluate(const CompactBoard& board, const Before& before, const SwapMove& move)
{
    // The library's copy: the compiler's own for a record this size is a string move, slower to start.
    static_assert(std::is_trivially_copyable_v<CompactBoard>);
    std::size_t size = sizeof scratch_;
    asm("" : "+r"(size)); // a size the compiler cannot see, so that the library copies
    std::memcpy(static_cast<void*>(&scratch_), &board, size);
    scratch_.motion = nullptr; // the look-ahead settles at once: nothing flies on the real board
    return Play(scratch_, before, move, nullptr);
}

MoveOutcome MoveEvaluator::Evaluate(const Board& board, const SwapMove& move)
{
    CompactBoard compact;
    compact.CopyFrom(board);
    return Evaluate(compact, move);
}

MoveOutcome MoveEvaluator::Play(CompactBoard& b, const SwapMove& move, std::mt19937_64* refill)
{
    return Play(b, Measure(b), move, refill);
}

MoveOutcome MoveEvaluator::Play(
    CompactBoard& b, const Before& before, const SwapMove& move, std::mt19937_64* refill)
{
    MoveOutcome out;
    collected_ = 0;
    bottomWatch_ = before.bottomChips;
    out.counted = move.IsCounted();
    out.chipCostBefore = before.chipCost;
    out.obstaclesBefore = before.obstacles;
    out.countdownUrgencyBefore = before.countdownUrgency;
    bool hasLocks = before.hasLocks;

    int from = CompactBoard::Place(move.from.X, move.from.Y);
    int to = CompactBoard::Place(move.to.X, move.to.Y);
    bool searchFirst = false;
    // The line search's masks as they stand for the board, but for the places `dirty` marks; the places
    // the swap changed, to be measured again, and those the clearing rules reached.
    CompactBoard::SearchMasks masks = before.masks;
    std::uint64_t dirty = 0, changed = 0, cleared = 0, holes = before.holes, blocks = before.blocks;
    b.touched = before.flights;
    b.woodless = !before.wood; // and none is made
    crossedInto_ = 0;
    switch (move.result) {
    case ExchangeResult::NeedMove:
        b.moveOne = from;
        b.moveTwo = to;
        // Every running countdown goes down by one (AddTimeLimitTime, on the cells measured to run).
        for (std::uint64_t m = before.running; m; m &= m - 1) --b.cells[__builtin_ctzll(m)].timeLimit;
        std::swap(b.cells[from], b.cells[to]);
        SwapPlaces(masks, std::min(from, to), std::max(from, to));
        changed = std::uint64_t { 1 } << from | std::uint64_t { 1 } << to;
        crossedInto_ = ColumnsOf(changed);
        bottomWatch_ |= changed;
        searchFirst = true;
        break;
    case ExchangeResult::DisppearAllColor1:
    case ExchangeResult::DisppearAllColor2:
    case ExchangeResult::DisppearAll:
        b.SpecialSwapClear(move.result, from, to);
        break;
    default:
        break;
    }

    LineSearch search;
    for (int wave = 0; wave < 16; ++wave) {
        if (wave > 0 || searchFirst) {
            if (dirty) b.RefreshMasks(masks, dirty);
            dirty = 0;
            if (!b.FindLines(search, masks)) break;
            for (int i = 0; i < search.runCount; ++i) {
                const LineRun& run = search.runs[i];
                if (run.add == WaitAdd::None) continue;
                ++out.specialsBorn;
                out.specialValue += SpecialWeight(run.add);
            }
            out.cellsCleared += b.Eliminate(search);
            ++out.waves;
        }
        std::uint64_t fresh = b.touched;
        b.touched = 0;
        cleared |= fresh;
        // Obstacles are only cleared.
        for (std::uint64_t m = blocks & fresh; m; m &= m - 1)
            if (!b.cells[__builtin_ctzll(m)].IsBlock())
                blocks &= ~(std::uint64_t { 1 } << __builtin_ctzll(m));
        changed |= Settle(b, refill, holes, fresh, blocks, before.plain, masks, dirty);
    }

    out.chipsCollected = collected_;
    // On a board of obstacles, holes and pieces at rest, every other piece not of a colour is a chip (with
    // the masks up to date); locked chips are obstacles, which stay where they are.
    std::uint64_t chips = kUnknown;
    if (before.plain && !dirty) chips = (~masks.colour & ~holes & ~blocks) | (before.chipPlaces & blocks);
    MeasureAfter(b, before, changed, cleared, blocks, chips, out);
    out.lockSpreads = out.counted && hasLocks && out.obstaclesAfter >= out.obstaclesBefore;
    return out;
}

} // namespace lumorisle::levels
