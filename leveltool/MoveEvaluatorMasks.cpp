// The look-ahead of one swap on the board's masks alone, for the swaps whose runs set no special's power
// off: no cell record is copied or moved, the pieces fall and slide as bits.
#include "leveltool/MoveEvaluator.h"

#include <algorithm>

#include "board/LineFinder.h"
#include "leveltool/PlaceMasks.h"

namespace lumorisle::levels {

namespace {

using Mask = std::uint64_t;

using places::ColumnsOf;
using places::Count;
using places::kBottomRow;
using places::kColumn0;
constexpr Mask kUpTo5 = 0x3F3F3F3F3F3F3F3Full; // columns 0 to 5
constexpr Mask kUpTo6 = 0x7F7F7F7F7F7F7F7Full;
constexpr Mask kFrom1 = 0xFEFEFEFEFEFEFEFEull;

// The places beside, above and below those of `m`.
Mask Around(Mask m)
{
    return (m << 8) | (m >> 8) | ((m << 1) & kFrom1) | ((m >> 1) & kUpTo6);
}

// Run lengths for the line search from the kind masks (as the compact board counts them): a place in
// none of them (an empty place, a chip, an obstacle, a stand-in) counts none.
struct MaskCounts {
    const Mask* kinds;
    int count;
    Mask starts;

    DirectionCount At(int r, int c) const
    {
        const int p = CompactBoard::Place(r, c);
        Mask m = 0;
        for (int k = 0; k < count; ++k) m = kinds[k] >> p & 1 ? kinds[k] : m;
        return m ? CompactBoard::RunsAround(m, r, c) : DirectionCount {};
    }
    Mask Starts() const { return starts; }
};

// What the look-ahead follows of the pieces: their kinds (the colours and the same-colour special), the
// chips, and the pieces a clear does more to than empty. Only the masks with a piece in them are kept,
// one after the other (a level has four to six colours): none gains a piece, as refills are stand-ins.
struct Pieces {
    Mask masks[10];
    int kinds = 0, count = 0; // the kinds' masks come first
    int chips = 9, marked = 9; // where the chips' and the marked pieces' masks are (9: none, always 0)
    // The countdowns still running or at 0 (their places and moves left), followed through the falls.
    int timed = 0;
    int timedAt[CompactBoard::Cells];
    int timedLeft[CompactBoard::Cells];

    explicit Pieces(const MoveEvaluator::Before& b)
    {
        for (const Mask m : b.masks.kinds)
            if (m) masks[count++] = m;
        kinds = count;
        if (b.chipPlaces) {
            chips = count;
            masks[count++] = b.chipPlaces;
        }
        if (Mask m = b.marked & ~b.holes) {
            marked = count;
            masks[count++] = m;
        }
        masks[9] = 0;
    }
    Mask& Chips() { return masks[chips]; }
    Mask Marked() const { return masks[marked]; }
    // The marked pieces' mask, made when the first special is born.
    Mask& MarkedToChange()
    {
        if (marked == 9) {
            marked = count;
            masks[count++] = 0;
        }
        return masks[marked];
    }

    template <class F> void Each(F f)
    {
        for (int i = 0; i < count; ++i) f(masks[i]);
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
    // The same for holes with none above them in their columns: `over` are the places above them.
    void DropOne(Mask holes, Mask over)
    {
        const Mask through = holes | over;
        Each([&](Mask& m) { m = (m & ~through) | ((m & over) << 8); });
        for (int i = 0; i < timed; ++i) timedAt[i] += static_cast<int>(over >> timedAt[i] & 1) * 8;
    }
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
    Pieces pieces(b);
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
        Mask lines = 0, special = 0, starts = 0;
        for (int k = 0; k < pieces.kinds; ++k) {
            const Mask m = pieces.masks[k];
            const Mask across = m & (m >> 1) & (m >> 2) & kUpTo5, down = m & (m >> 8) & (m >> 16);
            const Mask h = across | across << 1 | across << 2, v = down | down << 8 | down << 16;
            special |= (across & (across >> 1)) | (down & (down >> 8)) | (h & v);
            lines |= h | v;
            starts |= across | down;
        }
        if (!lines) {
            if (wave == 0) return false;
            break;
        }
        // A special waits to be born there, or a special's piece sets its power off.
        if (lines & (waiting | pieces.Marked())) return false;
        // A locked or frozen piece in a run loses its overlay and stays; the others are emptied.
        Mask unlocked = 0, cleared = 0;
        if (!special) {
            unlocked = lines & blocks;
            cleared = lines & ~unlocked;
            out.cellsCleared += Count(lines);
        } else {
            // Runs that give birth to specials, as the line search finds and clears them: run by run,
            // the special's place first, then each cell in turn (a cell two runs take is taken twice).
            LineSearch search;
            LineFinder::FindWith(MaskCounts { pieces.masks, pieces.kinds, starts }, from / 8, from % 8,
                to / 8, to % 8, search);
            Mask born = 0, births = 0, marked = pieces.Marked();
            lines = 0;
            for (int i = 0; i < search.runCount; ++i) {
                const LineRun& run = search.runs[i];
                if (run.add != WaitAdd::None) {
                    // A same-colour special changes its piece's kind; a birth in an emptied place waits.
                    if (run.add == WaitAdd::WaitAddSameColor || run.birthRow < 0) return false;
                    const Mask at = Mask { 1 } << CompactBoard::Place(run.birthRow, run.birthColumn);
                    if (at & cleared) return false;
                    births |= at;
                    ++out.specialsBorn;
                    out.specialValue += SpecialWeight(run.add);
                }
                for (int k = 0; k < run.cellCount; ++k) {
                    const Mask at = Mask { 1 } << CompactBoard::Place(run.cells[k].row, run.cells[k].column);
                    lines |= at;
                    if (at & cleared) continue; // empty, or flying into the special
                    if (at & marked) return false;
                    if (at & births) {
                        births &= ~at;
                        born |= at;
                        marked |= at;
                    } else if (!(at & blocks)) {
                        cleared |= at;
                        continue;
                    }
                    unlocked |= at & blocks;
                    blocks &= ~at;
                }
            }
            if (births) return false;
            out.cellsCleared += search.count;
            if (born) pieces.MarkedToChange() = marked;
            blocks |= unlocked; // taken off below with the wood
        }
        const Mask broken = b.wood ? Around(lines) & wood : 0;
        if (broken & (pieces.Marked() | waiting)) return false;
        ++out.waves;
        obstacles -= Count(unlocked | broken);
        blocks &= ~(unlocked | broken);
        wood &= ~broken;
        const Mask emptied = cleared | broken;
        for (int k = 0; k < pieces.kinds; ++k) pieces.masks[k] &= ~emptied;
        pieces.Clear(emptied);
        holes |= emptied;
        changed |= lines | broken;
        // Falls, slides and chips collected until nothing moves, round by round as settling does.
        for (int round = 0; round < 512; ++round) {
            if (!holes && !(pieces.Chips() & kBottomRow)) break;
            bool moved = false, stuck = false;
            // One hole in each column with any (a run across): every column falls by one at once.
            Mask over = holes >> 8;
            over |= over >> 8;
            over |= over >> 16;
            over |= over >> 32;
            if (holes && !(over & holes) && !(blocks & over)) {
                pieces.DropOne(holes, over);
                changed |= holes | over;
                holes = 0;
                moved = true;
            }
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
            const Mask down = pieces.Chips() & kBottomRow;
            pieces.Chips() &= ~down;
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
            cost += ChipCost(c, pieces.Chips(), blocks, stones) - b.chipCostIn[c];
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
