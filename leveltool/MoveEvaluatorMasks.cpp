// The look-ahead of one swap on the board's masks alone, for the swaps that lead only to plain runs of
// three: no cell record is copied or moved, the pieces fall as bits down their columns.
#include "leveltool/MoveEvaluator.h"

namespace lumorisle::levels {

namespace {

using Mask = std::uint64_t;

constexpr Mask kColumn0 = 0x0101010101010101ull;
constexpr Mask kBottomRow = 0xFFull << 56;
constexpr Mask kUpTo5 = 0x3F3F3F3F3F3F3F3Full; // columns 0 to 5
constexpr Mask kUpTo6 = 0x7F7F7F7F7F7F7F7Full;
constexpr Mask kFrom1 = 0xFEFEFEFEFEFEFEFEull;

// Bits set, without a library call (the build targets no particular processor).
int Count(Mask x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

unsigned ColumnsOf(Mask places)
{
    places |= places >> 32;
    places |= places >> 16;
    places |= places >> 8;
    return static_cast<unsigned>(places & 0xFF);
}

// The places beside, above and below those of `m`.
Mask Around(Mask m)
{
    return (m << 8) | (m >> 8) | ((m << 1) & kFrom1) | ((m >> 1) & kUpTo6);
}

// What the look-ahead follows of the pieces: their kinds (the colours and the same-colour special), the
// chips, and the pieces a clear does more to than empty.
struct Pieces {
    Mask kinds[7];
    Mask chips, marked;

    template <class F> void Each(F f)
    {
        for (Mask& m : kinds) f(m);
        f(chips);
        f(marked);
    }

    // The pieces above the holes of one column close ranks downwards; the places left at the top take
    // stand-ins, which are of no kind the masks follow. Holes in a row down the column take one shift.
    void Drop(Mask holes)
    {
        const Mask column = kColumn0 << (__builtin_ctzll(holes) % 8);
        while (holes) {
            const int top = __builtin_ctzll(holes);
            int lowest = top;
            while (lowest + 8 < 64 && (holes >> (lowest + 8) & 1)) lowest += 8;
            const Mask above = column & ((Mask { 1 } << top) - 1);
            const Mask through = column & ((Mask { 2 } << lowest) - 1);
            const int shift = lowest - top + 8;
            // Holes reaching the top row have nothing above them (and a shift of 64 is undefined).
            if (above)
                Each([&](Mask& m) { m = (m & ~through) | ((m & above) << shift); });
            else
                Each([&](Mask& m) { m &= ~through; });
            holes &= ~through;
        }
    }
};

} // namespace

bool MoveEvaluator::JudgeOnMasks(const Before& b, const SwapMove& move, MoveOutcome& out)
{
    // Every cell an obstacle or a piece at rest, no countdown to sum and nothing in flight.
    if (move.result != ExchangeResult::NeedMove || !b.plain || b.countdownCells || b.holes || b.flights
        || ~b.masks.rest || (b.bottomChips & b.blocks))
        return false;
    Pieces pieces;
    for (int k = 0; k < 7; ++k) pieces.kinds[k] = b.masks.kinds[k];
    pieces.chips = b.chipPlaces;
    pieces.marked = b.marked;
    Mask waiting = b.waiting;
    // The swap exchanges the two records whole (a special waiting at a place goes with its record).
    const int from = CompactBoard::Place(move.from.X, move.from.Y),
              to = CompactBoard::Place(move.to.X, move.to.Y);
    const Mask swapped = Mask { 1 } << from | Mask { 1 } << to;
    auto exchange = [&](Mask& m) { m ^= (Mask { 0 } - (((m >> from) ^ (m >> to)) & 1)) & swapped; };
    pieces.Each(exchange);
    exchange(waiting);

    Mask cleared = 0, collected = 0;
    for (int wave = 0; wave < 16; ++wave) {
        // The runs of each kind; a run longer than three or two crossing make a special. Every kind
        // is looked at (no branch on which have runs: they are mixed).
        Mask lines = 0, special = 0;
        for (const Mask m : pieces.kinds) {
            const Mask across = m & (m >> 1) & (m >> 2) & kUpTo5, down = m & (m >> 8) & (m >> 16);
            const Mask h = across | across << 1 | across << 2, v = down | down << 8 | down << 16;
            special |= (across & (across >> 1)) | (down & (down >> 8)) | (h & v);
            lines |= h | v;
        }
        if (special) return false;
        if (!lines) {
            if (wave == 0) return false;
            break;
        }
        if ((lines & (pieces.marked | waiting)) || (b.wood && (Around(lines) & b.woodCells))) return false;
        out.cellsCleared += Count(lines);
        ++out.waves;
        cleared |= lines;
        for (Mask& m : pieces.kinds) m &= ~lines;
        // Falls, and chips reaching the bottom row collected, until nothing is left to fill.
        for (Mask holes = lines; holes;) {
            for (unsigned fill = ColumnsOf(holes); fill; fill &= fill - 1) {
                const Mask column = kColumn0 << __builtin_ctz(fill), inColumn = holes & column;
                const Mask above = column & ((Mask { 2 } << (63 - __builtin_clzll(inColumn))) - 1);
                if (b.blocks & above) return false; // held up: the pieces slide aside
                pieces.Drop(inColumn);
            }
            holes = pieces.chips & kBottomRow;
            pieces.chips &= ~holes;
            collected |= holes;
            out.chipsCollected += Count(holes);
        }
    }

    out.counted = true;
    out.chipCostBefore = b.chipCost;
    out.obstaclesBefore = out.obstaclesAfter = b.obstacles; // none was reached
    out.countdownUrgencyBefore = b.countdownUrgency;
    out.lockSpreads = b.hasLocks;
    if (b.chips) {
        // As MeasureAfter: the columns changed where chips were or came in, replaced as deltas.
        const unsigned columns
            = ColumnsOf(swapped | cleared | collected) & (b.chipColumns | ColumnsOf(swapped));
        const Mask stones = b.stones & b.blocks;
        float cost = b.chipCost;
        for (unsigned m = columns; m; m &= m - 1) {
            int c = __builtin_ctz(m);
            cost += ChipCost(c, pieces.chips, b.blocks, stones) - b.chipCostIn[c];
        }
        out.chipCostAfter = cost;
    }
    return true;
}

MoveOutcome MoveEvaluator::Judge(const CompactBoard& board, const Before& before, const SwapMove& move)
{
    MoveOutcome out;
    if (JudgeOnMasks(before, move, out)) return out;
    return Evaluate(board, before, move);
}

} // namespace lumorisle::levels
