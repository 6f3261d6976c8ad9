// The look-ahead of one swap on the board's masks alone, for the swaps that lead only to plain runs of
// three: no cell record is copied or moved, the pieces fall and slide as bits.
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
    // The countdowns still running or at 0 (their places and moves left), followed through the falls.
    int timed = 0;
    int timedAt[CompactBoard::Cells];
    int timedLeft[CompactBoard::Cells];

    template <class F> void Each(F f)
    {
        for (Mask& m : kinds) f(m);
        f(chips);
        f(marked);
    }

    // The piece at `from` takes the empty place `to`.
    void Move(int from, int to)
    {
        Each([&](Mask& m) { m = (m & ~(Mask { 1 } << from)) | ((m >> from) & 1) << to; });
        for (int i = 0; i < timed; ++i) timedAt[i] = timedAt[i] == from ? to : timedAt[i];
    }

    // The countdowns at the places `places` marks are gone.
    void Clear(Mask places)
    {
        for (int i = 0; i < timed;)
            if (places >> timedAt[i] & 1) {
                timedAt[i] = timedAt[--timed];
                timedLeft[i] = timedLeft[timed];
            } else {
                ++i;
            }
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
            for (int i = 0; i < timed; ++i) timedAt[i] += (above >> timedAt[i] & 1) * shift;
            holes &= ~through;
        }
    }
};

} // namespace

bool MoveEvaluator::JudgeOnMasks(
    const CompactBoard& board, const Before& b, const SwapMove& move, MoveOutcome& out)
{
    // Every cell an obstacle, a place to fill or a piece at rest; nothing in flight.
    if (move.result != ExchangeResult::NeedMove || !b.plain || b.flights || ~b.masks.rest != b.holes
        || (b.bottomChips & b.blocks))
        return false;
    Pieces pieces;
    for (int k = 0; k < 7; ++k) pieces.kinds[k] = b.masks.kinds[k];
    pieces.chips = b.chipPlaces;
    pieces.marked = b.marked & ~b.holes;
    Mask waiting = b.waiting, holes = b.holes, blocks = b.blocks, wood = b.woodCells;
    // The swap exchanges the two records whole (a special waiting at a place goes with its record).
    const int from = CompactBoard::Place(move.from.X, move.from.Y),
              to = CompactBoard::Place(move.to.X, move.to.Y);
    const Mask swapped = Mask { 1 } << from | Mask { 1 } << to;
    auto exchange = [&](Mask& m) { m ^= (Mask { 0 } - (((m >> from) ^ (m >> to)) & 1)) & swapped; };
    pieces.Each(exchange);
    exchange(waiting);
    if (b.countdownCells) {
        // The swap lowers every running countdown by one; those below 0 are none.
        for (Mask m = b.countdowns & ~b.holes; m; m &= m - 1) {
            const int p = __builtin_ctzll(m), left = board.cells[p].timeLimit;
            if (left < 0) continue;
            pieces.timedAt[pieces.timed] = p == from ? to : p == to ? from : p;
            pieces.timedLeft[pieces.timed++] = left > 0 ? left - 1 : 0;
        }
    }

    // The places changed, and the columns a piece came into from another.
    Mask changed = swapped, collected = 0;
    unsigned crossed = ColumnsOf(swapped);
    int obstacles = b.obstacles;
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
        // A locked or frozen piece in a run loses its overlay and stays; wood beside a run breaks.
        const Mask unlocked = lines & blocks, broken = b.wood ? Around(lines) & wood : 0;
        if ((lines | broken) & (pieces.marked | waiting)) return false;
        out.cellsCleared += Count(lines);
        ++out.waves;
        obstacles -= Count(unlocked | broken);
        blocks &= ~(unlocked | broken);
        wood &= ~broken;
        const Mask emptied = (lines & ~unlocked) | broken;
        for (Mask& m : pieces.kinds) m &= ~emptied;
        pieces.Clear(emptied);
        holes |= emptied;
        changed |= lines | broken;
        // Falls, slides and chips collected until nothing moves, round by round as settling does.
        for (int round = 0; round < 512; ++round) {
            if (!holes && !(pieces.chips & kBottomRow)) break;
            bool moved = false, stuck = false;
            for (unsigned fill = ColumnsOf(holes); fill; fill &= fill - 1) {
                const Mask column = kColumn0 << __builtin_ctz(fill), inColumn = holes & column;
                const int lowest = 63 - __builtin_clzll(inColumn);
                const Mask above = column & ((Mask { 2 } << lowest) - 1);
                changed |= above;
                holes &= ~column;
                if (!(blocks & above)) {
                    pieces.Drop(inColumn);
                    moved = true;
                    continue;
                }
                // Each stretch between obstacles closes ranks; the holes left under an obstacle stay.
                int gap = 0;
                for (int p = lowest; p >= 0; p -= 8) {
                    if (blocks >> p & 1) {
                        for (int k = 1; k <= gap; ++k) holes |= Mask { 1 } << (p + 8 * k);
                        stuck = stuck || gap > 0;
                        gap = 0;
                    } else if (inColumn >> p & 1) {
                        ++gap;
                    } else if (gap > 0) {
                        pieces.Move(p, p + 8 * gap);
                        moved = true;
                    }
                }
                moved = moved || gap > 0; // the top of the column takes stand-ins
            }
            if (stuck) {
                // A piece above and beside the lowest hole under an obstacle slides in, one from the
                // left (the first such column from the left), then one from the right.
                for (const int step : { -1, 1 }) {
                    const Mask free = ~(blocks | holes);
                    Mask into
                        = step < 0 ? holes & (free << 9) & ~kColumn0 : holes & (free << 7) & ~(kColumn0 << 7);
                    into &= ~Mask { 0xFF };
                    if (!into) continue;
                    const unsigned columns = ColumnsOf(into);
                    const int c = step < 0 ? __builtin_ctz(columns) : 31 - __builtin_clz(columns);
                    const int p = 63 - __builtin_clzll(into & (kColumn0 << c)), source = p - 8 + step;
                    pieces.Move(source, p);
                    holes = (holes & ~(Mask { 1 } << p)) | Mask { 1 } << source;
                    changed |= Mask { 1 } << p | Mask { 1 } << source;
                    crossed |= 1u << c;
                    moved = true;
                }
            }
            const Mask down = pieces.chips & kBottomRow;
            pieces.chips &= ~down;
            pieces.Clear(down);
            holes |= down;
            collected |= down;
            out.chipsCollected += Count(down);
            if (!moved && !down) break;
            if (!stuck && !down) break;
        }
    }

    out.counted = true;
    out.chipCostBefore = b.chipCost;
    out.obstaclesBefore = b.obstacles;
    out.obstaclesAfter = obstacles;
    out.countdownUrgencyBefore = b.countdownUrgency;
    if (b.countdownCells) {
        // In board order, as the sum of fractions depends on it.
        int left[CompactBoard::Cells];
        Mask places = 0;
        for (int i = 0; i < pieces.timed; ++i) {
            left[pieces.timedAt[i]] = pieces.timedLeft[i];
            places |= Mask { 1 } << pieces.timedAt[i];
        }
        for (; places; places &= places - 1) {
            const int t = left[__builtin_ctzll(places)];
            out.countdownUrgencyAfter += 1.0f / static_cast<float>(t > 0 ? t : 1);
            out.countdownExpired = out.countdownExpired || t == 0;
        }
    }
    out.lockSpreads = b.hasLocks && obstacles >= b.obstacles;
    if (b.chips) {
        // As MeasureAfter: the columns changed where chips were or came in, replaced as deltas.
        const unsigned columns = ColumnsOf(changed | collected) & (b.chipColumns | crossed);
        const Mask stones = b.stones & blocks;
        float cost = b.chipCost;
        for (unsigned m = columns; m; m &= m - 1) {
            int c = __builtin_ctz(m);
            cost += ChipCost(c, pieces.chips, blocks, stones) - b.chipCostIn[c];
        }
        out.chipCostAfter = cost;
    }
    return true;
}

MoveOutcome MoveEvaluator::Judge(const CompactBoard& board, const Before& before, const SwapMove& move)
{
    MoveOutcome out;
    if (JudgeOnMasks(board, before, move, out)) return out;
    return Evaluate(board, before, move);
}

} // namespace lumorisle::levels
