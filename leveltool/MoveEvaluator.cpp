// One swap ahead, settled at once on a compact scratch board.
#include "leveltool/MoveEvaluator.h"

#include <algorithm>

#include "board/GameConfigModel.h"

namespace lumorisle::levels {

namespace {

float SpecialWeight(WaitAdd add)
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

constexpr std::uint8_t kNone = static_cast<std::uint8_t>(JewelAction::None);
constexpr std::uint8_t kNeedFall = static_cast<std::uint8_t>(JewelAction::NeedFall);
constexpr std::int8_t kChip = static_cast<std::int8_t>(JewelKind::chip);
constexpr std::int8_t kStone = static_cast<std::int8_t>(JewelKind::stone);

// A piece takes the place below or beside it at once; the place it left waits to be filled.
void MovePiece(CompactCell& from, CompactCell& to)
{
    to.chipNo = from.chipNo;
    to.kind = from.kind;
    to.buff = from.buff;
    to.dot = from.dot;
    to.timeLimit = from.timeLimit;
    to.action = kNone;
    CompactBoard::ClearJewel(from);
    from.action = kNeedFall;
}

} // namespace

unsigned MoveEvaluator::Settle(CompactBoard& b, std::mt19937_64* refill, unsigned columns)
{
    constexpr int Rows = CompactBoard::Rows, Columns = CompactBoard::Columns;
    constexpr auto flightDone = static_cast<std::uint8_t>(MoveComplete::FlightDone);
    // The level's colours, as the board draws them.
    auto colours = static_cast<std::uint64_t>(std::max<size_t>(GameConfigModel::UseJewelNo.size(), 1));
    unsigned changedColumns = 0;
    // Each round moves at least one piece or collects a chip; the board has 64 cells, so this ends well
    // before the guard.
    for (int guard = 0; guard < 512; ++guard) {
        // The columns with a hole; a piece flown into a newborn special is gone at once. Holes are only
        // where the clearing rules or the last round changed something.
        unsigned holes = 0;
        for (unsigned scan = columns; scan; scan &= scan - 1) {
            int c = __builtin_ctz(scan);
            for (int p = c; p < CompactBoard::Cells; p += Columns) {
                CompactCell& j = b.cells[p];
                holes |= static_cast<unsigned>(j.action == kNeedFall) << c;
                if (j.complete == flightDone) {
                    j.complete = 0;
                    CompactBoard::ClearJewel(j);
                }
            }
        }
        bool chipDown = false;
        for (int c = 0; c < Columns && !chipDown; ++c)
            chipDown = b.At(Rows - 1, c).kind == kChip && b.At(Rows - 1, c).action == kNone;
        // Nothing to fill and no chip to collect: the board is settled.
        if (!holes && !chipDown) return changedColumns;
        bool changed = false;
        changedColumns |= holes;
        // Straight down, as the column pass: a blocked cell holds up everything above it. Holes left under
        // a blocked cell wait for the sideways passes.
        bool stuck = false;
        for (unsigned fill = holes; fill; fill &= fill - 1) {
            int c = __builtin_ctz(fill); // a column without a hole has nothing to fall
            int gap = 0;
            for (int r = Rows - 1; r >= 0; --r) {
                CompactCell& j = b.At(r, c);
                if (j.IsBlock()) {
                    stuck = stuck || gap > 0;
                    gap = 0;
                } else if (j.action == kNeedFall) {
                    ++gap;
                } else if (j.action == kNone && j.IsMovablePiece()) {
                    if (gap > 0) {
                        MovePiece(j, b.At(r + gap, c));
                        changed = true;
                    }
                } else {
                    stuck = stuck || gap > 0; // a cell that neither falls nor holds up: holes may stay
                }
            }
            for (int r = 0; r < gap; ++r) {
                CompactCell& j = b.At(r, c);
                CompactBoard::ClearJewel(j);
                j.kind = refill ? static_cast<std::int8_t>((*refill)() % colours) : CompactBoard::StandIn;
                j.action = kNone;
                changed = true;
            }
        }
        // Sideways into holes under a blocked cell, one from each side, as the diagonal pass.
        auto source = [&](int r, int c) {
            if (r < 0 || r >= Rows || c < 0 || c >= Columns) return false;
            const CompactCell& n = b.At(r, c);
            return !n.IsBlock() && n.IsMovablePiece() && n.action == kNone;
        };
        bool slid = false, slidRight = false;
        for (int c = 1; c < Columns && !slid && stuck; ++c)
            for (int r = Rows - 1; r >= 1 && !slid; --r)
                if (b.At(r, c).action == kNeedFall && source(r - 1, c - 1)) {
                    MovePiece(b.At(r - 1, c - 1), b.At(r, c));
                    changedColumns |= 3u << (c - 1);
                    slid = true;
                }
        for (int c = Columns - 2; c >= 0 && !slidRight && stuck; --c)
            for (int r = Rows - 1; r >= 1 && !slidRight; --r)
                if (b.At(r, c).action == kNeedFall && source(r - 1, c + 1)) {
                    MovePiece(b.At(r - 1, c + 1), b.At(r, c));
                    changedColumns |= 3u << c;
                    slidRight = true;
                }
        changed = changed || slid || slidRight;
        bool collectedNow = false;
        for (int c = 0; c < Columns; ++c) {
            CompactCell& j = b.At(Rows - 1, c);
            if (j.kind != kChip || j.action != kNone) continue;
            ++collected_;
            CompactBoard::ClearJewel(j);
            j.action = kNeedFall;
            changedColumns |= 1u << c;
            changed = collectedNow = true;
        }
        if (!changed) return changedColumns;
        // Every hole was filled straight down and no chip left the board: the next round would find
        // nothing to do.
        if (!stuck && !collectedNow) return changedColumns;
        columns |= changedColumns;
    }
    return changedColumns;
}

MoveEvaluator::Before MoveEvaluator::Measure(const CompactBoard& board)
{
    // One pass for the overlays and obstacles, then the chips' columns.
    Before b;
    std::uint64_t chips = 0;
    for (int p = 0; p < CompactBoard::Cells; ++p) {
        const CompactCell& j = board.cells[p];
        b.obstaclesIn[p % CompactBoard::Columns] += j.IsBlock();
        b.countdownCells
            = b.countdownCells || (j.dot == static_cast<std::uint8_t>(Dot::TimeLimit) && j.timeLimit >= 0);
        b.hasLocks = b.hasLocks || j.dot == static_cast<std::uint8_t>(Dot::Lock);
        b.countdownsRunning = b.countdownsRunning || j.timeLimit > 0;
        b.holeColumns |= static_cast<unsigned>(j.action == kNeedFall
                             || j.complete == static_cast<std::uint8_t>(MoveComplete::FlightDone))
            << (p % CompactBoard::Columns);
        if (j.kind == kChip) chips |= std::uint64_t { 1 } << p;
    }
    for (int c = 0; c < CompactBoard::Columns; ++c) b.obstacles += b.obstaclesIn[c];
    b.chips = chips != 0;
    if (b.countdownCells) Countdowns(board, b);
    // Chip costs are sums of halves: column sums add up to the same figure in any order.
    if (chips)
        for (int c = 0; c < CompactBoard::Columns; ++c) {
            b.chipCostIn[c] = ChipCost(board, c);
            b.chipCost += b.chipCostIn[c];
        }
    b.masks = board.MasksForSearch();
    return b;
}

MoveEvaluator::Before MoveEvaluator::MeasureAfter(
    const CompactBoard& board, const Before& before, unsigned changed)
{
    Before a;
    a.obstacles = before.obstacles;
    for (unsigned m = changed; m; m &= m - 1) {
        int c = __builtin_ctz(m);
        a.obstacles += Obstacles(board, c) - before.obstaclesIn[c];
    }
    if (before.countdownCells) Countdowns(board, a);
    if (before.chips)
        for (int c = 0; c < CompactBoard::Columns; ++c)
            a.chipCost += changed >> c & 1 ? ChipCost(board, c) : before.chipCostIn[c];
    return a;
}

void MoveEvaluator::Countdowns(const CompactBoard& board, Before& out)
{
    for (const CompactCell& j : board.cells)
        if (j.dot == static_cast<std::uint8_t>(Dot::TimeLimit) && j.timeLimit >= 0) {
            out.countdownUrgency += 1.0f / static_cast<float>(j.timeLimit > 0 ? j.timeLimit : 1);
            out.countdownExpired = out.countdownExpired || j.timeLimit == 0;
        }
}

int MoveEvaluator::Obstacles(const CompactBoard& board, int column)
{
    int n = 0;
    for (int p = column; p < CompactBoard::Cells; p += CompactBoard::Columns) n += board.cells[p].IsBlock();
    return n;
}

float MoveEvaluator::ChipCost(const CompactBoard& board, int column)
{
    // Top down: rows to go, and a toll for each obstacle still below the chip.
    float cost = 0;
    for (int r = 0; r < CompactBoard::Rows; ++r) {
        if (board.At(r, column).kind != kChip) continue;
        cost += static_cast<float>(CompactBoard::Rows - 1 - r);
        for (int below = r + 1; below < CompactBoard::Rows; ++below) {
            const CompactCell& j = board.At(below, column);
            if (j.kind == kStone)
                cost += 2.5f; // only an effect removes it
            else if (j.IsBlock())
                cost += 1.5f;
        }
    }
    return cost;
}

MoveOutcome MoveEvaluator::Evaluate(const CompactBoard& board, const SwapMove& move)
{
    return Evaluate(board, Measure(board), move);
}

MoveOutcome MoveEvaluator::Evaluate(const CompactBoard& board, const Before& before, const SwapMove& move)
{
    scratch_ = board;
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
    out.counted = move.IsCounted();
    out.chipCostBefore = before.chipCost;
    out.obstaclesBefore = before.obstacles;
    out.countdownUrgencyBefore = before.countdownUrgency;
    bool hasLocks = before.hasLocks;

    int from = CompactBoard::Place(move.from.X, move.from.Y);
    int to = CompactBoard::Place(move.to.X, move.to.Y);
    bool searchFirst = false;
    // The line search's masks as they stand for the board, but for the columns `dirty` marks; the
    // columns the swap changed, to be measured again.
    CompactBoard::SearchMasks masks = before.masks;
    unsigned dirty = 0, measured = 0;
    b.touched = 0;
    switch (move.result) {
    case ExchangeResult::NeedMove:
        b.moveOne = from;
        b.moveTwo = to;
        if (before.countdownsRunning) b.AddTimeLimitTime();
        std::swap(b.cells[from], b.cells[to]);
        masks.Swap(from, to);
        measured = 1u << (from % CompactBoard::Columns) | 1u << (to % CompactBoard::Columns);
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
        std::uint64_t t = b.touched;
        b.touched = 0;
        t |= t >> 32;
        t |= t >> 16;
        t |= t >> 8;
        // Holes left under a blocked cell stay, and every settling round looks for them.
        unsigned columns = static_cast<unsigned>(t & 0xFF) | before.holeColumns | measured;
        columns |= Settle(b, refill, columns);
        dirty |= columns;
        measured |= columns;
    }

    out.chipsCollected = collected_;
    Before after = MeasureAfter(b, before, measured);
    out.chipCostAfter = after.chipCost;
    out.obstaclesAfter = after.obstacles;
    out.countdownUrgencyAfter = after.countdownUrgency;
    out.countdownExpired = after.countdownExpired;
    out.lockSpreads = out.counted && hasLocks && out.obstaclesAfter >= out.obstaclesBefore;
    return out;
}

} // namespace lumorisle::levels
