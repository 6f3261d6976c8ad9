// The look-ahead of one swap on the board's masks alone: no cell record is copied or moved, the pieces
// fall and slide as bits, the specials' powers are set off place by place.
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
    int kindOf[7]; // the kind of each kind's mask
    // The specials and the countdowns still running or at 0 (their places, powers and moves left; -1:
    // none), followed through the falls.
    int tags = 0;
    int tagAt[CompactBoard::Cells];
    int tagLeft[CompactBoard::Cells];
    int tagBuff[CompactBoard::Cells];

    explicit Pieces(const MoveEvaluator::Before& b)
    {
        for (int k = 0; k < 7; ++k)
            if (b.masks.kinds[k]) {
                kindOf[count] = k;
                masks[count++] = b.masks.kinds[k];
            }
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
        for (int i = 0; i < tags; ++i) tagAt[i] = tagAt[i] == from ? to : tagAt[i];
    }

    void Tag(int at, int left, int buff)
    {
        tagAt[tags] = at;
        tagLeft[tags] = left;
        tagBuff[tags++] = buff;
    }
    // The special's power at `at`: 0 for none, -1 for an overlay on wood or stone.
    int BuffAt(int at) const
    {
        for (int i = 0; i < tags; ++i)
            if (tagAt[i] == at) return tagBuff[i];
        return Marked() >> at & 1 ? -1 : 0;
    }
    // A special is born at `at` (the place of a piece, maybe with a countdown).
    void Born(int at, int buff)
    {
        MarkedToChange() |= Mask { 1 } << at;
        for (int i = 0; i < tags; ++i)
            if (tagAt[i] == at) {
                tagBuff[i] = buff;
                return;
            }
        Tag(at, -1, buff);
    }
    // The pieces at the places `places` marks are gone (with their countdowns and powers).
    void Clear(Mask places)
    {
        for (int i = 0; i < tags;)
            if (places >> tagAt[i] & 1) {
                tagAt[i] = tagAt[--tags];
                tagLeft[i] = tagLeft[tags];
                tagBuff[i] = tagBuff[tags];
            } else {
                ++i;
            }
    }
    void Empty(Mask places)
    {
        for (int k = 0; k < kinds; ++k) masks[k] &= ~places;
        masks[marked] &= ~places;
        masks[9] = 0;
        Clear(places);
    }

    // Holes with no hole above them (one to a column): each of their columns falls by one place at once;
    // `over` are the places above them.
    void DropOne(Mask holes, Mask over)
    {
        const Mask through = holes | over;
        Each([&](Mask& m) { m = (m & ~through) | ((m & over) << 8); });
        for (int i = 0; i < tags; ++i) tagAt[i] += static_cast<int>(over >> tagAt[i] & 1) * 8;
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
            for (int i = 0; i < tags; ++i) tagAt[i] += (above >> tagAt[i] & 1) * shift;
            holes &= ~through;
        }
    }
};

// One wave's clearing rules on the masks, in the board's order (each run's cells in turn, the powers of
// the specials they reach at once); false when they reach what only the full look-ahead follows (a
// special that stays locked, an overlay on wood or stone, a special waiting from before).
struct Clearing {
    Pieces& pieces;
    Mask &blocks, &wood, &waiting;
    const Mask holes, stones;
    const bool anyWood;
    Mask gone = 0, touched = 0, births = 0; // emptied, changed, to be born
    int birthOf[CompactBoard::Cells];

    bool Hittable(Mask at) { return !(at & (holes | gone | pieces.Chips())); }
    // The pieces' masks are emptied once at the end of the wave; until then `gone` marks them.
    void Empty(Mask at)
    {
        gone |= at;
        waiting &= ~at;
        births &= ~at;
    }
    // Wood beside a cleared place breaks.
    bool BreakWood(int p)
    {
        if (!anyWood) return true;
        const Mask broken = Around(Mask { 1 } << p) & wood;
        if (broken & pieces.Marked()) return false;
        wood &= ~broken;
        blocks &= ~broken;
        touched |= broken;
        Empty(broken);
        return true;
    }
    // A cell reached by a special's power, or a special in a run (UseItems).
    bool Hit(int p)
    {
        const Mask at = Mask { 1 } << p;
        if (!Hittable(at)) return true;
        touched |= at;
        if (!BreakWood(p)) return false;
        if (at & (wood | (stones & blocks))) {
            if (at & pieces.Marked()) return false;
            blocks &= ~at;
            wood &= ~at;
            Empty(at);
            return true;
        }
        const int buff = pieces.BuffAt(p);
        if (buff < 0) return false;
        if (at & blocks) {
            if (buff) return false;
            blocks &= ~at; // a lock or ice is all it takes off
            return true;
        }
        Empty(at);
        const int row = p / 8, column = p % 8;
        auto hit = [&](int r, int c) {
            return !CompactBoard::OnBoard(r, c) || !Hittable(Mask { 1 } << CompactBoard::Place(r, c))
                || Hit(CompactBoard::Place(r, c));
        };
        switch (static_cast<Buff>(buff)) {
        case Buff::Bomb:
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && !hit(row + dr, column + dc)) return false;
            return true;
        case Buff::RowClear:
        case Buff::ColumnClear:
        case Buff::RCClear:
            if (buff != static_cast<int>(Buff::RowClear))
                for (int r = 0; r < 8; ++r)
                    if (r != row && !hit(r, column)) return false;
            if (buff != static_cast<int>(Buff::ColumnClear))
                for (int c = 0; c < 8; ++c)
                    if (c != column && !hit(row, c)) return false;
            return true;
        case Buff::SameColor: {
            // The colour most present at rest (the first of those as many) goes, place by place.
            int best = -1, most = 0;
            for (int k = 0; k < pieces.kinds; ++k)
                if (pieces.kindOf[k] <= 5 && Count(pieces.masks[k] & ~gone) > most) {
                    most = Count(pieces.masks[k] & ~gone);
                    best = k;
                }
            if (best < 0) return true;
            for (Mask m = pieces.masks[best] & ~gone; m; m &= m - 1)
                if (!Hit(__builtin_ctzll(m))) return false;
            return true;
        }
        default:
            return true;
        }
    }
    // A run's cell (DoEliminate): a special sets its power off, a special waiting here is born, a lock or
    // ice comes off; any other piece bursts or flies into the run's special.
    bool Eliminate(int p)
    {
        const Mask at = Mask { 1 } << p;
        if (at & (holes | gone)) return true;
        touched |= at;
        if (!BreakWood(p)) return false;
        if (at & pieces.Marked()) return Hit(p);
        if (at & waiting) return false;
        if (at & births) {
            births &= ~at;
            blocks &= ~at;
            pieces.Born(p, birthOf[p]);
            return true;
        }
        if (at & blocks) {
            blocks &= ~at;
            return true;
        }
        Empty(at);
        return true;
    }
};

} // namespace

bool MoveEvaluator::JudgeOnMasks(const Before& b, const SwapMove& move, MoveOutcome& out)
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
    // The specials and countdowns are followed one by one (the swap lowered every running countdown).
    for (int i = 0; i < b.tagged; ++i) {
        const int p = b.taggedAt[i];
        pieces.Tag(p == from ? to : p == to ? from : p, b.taggedLeft[i], b.taggedBuff[i]);
    }
    // The places changed, and the columns a piece came into from another.
    Mask changed = swapped, collected = 0;
    unsigned crossed = ColumnsOf(swapped);
    for (int wave = 0; wave < 16; ++wave) {
        // The runs of each kind; a run longer than three or two crossing make a special. Every kind
        // is looked at (no branch on which have runs: they are mixed).
        Mask lines = 0, special = 0, starts = 0, acrossAll = 0;
        for (int k = 0; k < pieces.kinds; ++k) {
            const Mask m = pieces.masks[k];
            const Mask across = m & (m >> 1) & (m >> 2) & kUpTo5, down = m & (m >> 8) & (m >> 16);
            const Mask h = across | across << 1 | across << 2, v = down | down << 8 | down << 16;
            special |= (across & (across >> 1)) | (down & (down >> 8)) | (h & v);
            lines |= h | v;
            starts |= across | down;
            acrossAll |= across;
        }
        if (!lines) {
            if (wave == 0) return false;
            break;
        }
        Mask gone, touched;
        if (!special && !(lines & (waiting | pieces.Marked()))) {
            // Plain runs of three: a locked or frozen piece loses its overlay and stays; wood beside a
            // run breaks; the others are emptied.
            const Mask broken = b.wood ? Around(lines) & wood : 0;
            if (broken & pieces.Marked()) return false;
            gone = (lines & ~blocks) | broken;
            touched = lines | broken;
            blocks &= ~touched;
            wood &= ~broken;
            waiting &= ~broken;
            pieces.Empty(gone);
            out.cellsCleared += Count(lines);
        } else if (!special) {
            // Plain runs of three reaching a special, cleared in the line search's order (runs by their
            // first cell, each from there on): the powers set off depend on it.
            Clearing clear { pieces, blocks, wood, waiting, holes, b.stones, b.wood };
            for (Mask m = starts; m; m &= m - 1) {
                const int p = __builtin_ctzll(m), step = acrossAll >> p & 1 ? 1 : 8;
                for (int k = 0; k < 3; ++k)
                    if (!clear.Eliminate(p + k * step)) return false;
            }
            out.cellsCleared += Count(lines);
            gone = clear.gone;
            pieces.Empty(gone);
            touched = clear.touched;
        } else {
            // Runs that give birth to specials or reach one, as the line search finds and clears them:
            // run by run, the special's place first, then each cell in turn (a cell two runs take is
            // taken twice).
            LineSearch search;
            LineFinder::FindWith(MaskCounts { pieces.masks, pieces.kinds, starts }, from / 8, from % 8,
                to / 8, to % 8, search);
            Clearing clear { pieces, blocks, wood, waiting, holes, b.stones, b.wood };
            for (int i = 0; i < search.runCount; ++i) {
                const LineRun& run = search.runs[i];
                if (run.add != WaitAdd::None) {
                    // A same-colour special changes its piece's kind; a birth in an emptied place waits.
                    if (run.add == WaitAdd::WaitAddSameColor || run.birthRow < 0) return false;
                    const int at = CompactBoard::Place(run.birthRow, run.birthColumn);
                    if ((Mask { 1 } << at) & (clear.gone | pieces.Marked())) return false;
                    clear.births |= Mask { 1 } << at;
                    clear.birthOf[at] = static_cast<int>(run.add);
                    ++out.specialsBorn;
                    out.specialValue += SpecialWeight(run.add);
                }
                for (int k = 0; k < run.cellCount; ++k)
                    if (!clear.Eliminate(CompactBoard::Place(run.cells[k].row, run.cells[k].column)))
                        return false;
            }
            if (clear.births) return false;
            out.cellsCleared += search.count;
            gone = clear.gone;
            pieces.Empty(gone);
            touched = clear.touched;
        }
        ++out.waves;
        holes |= gone;
        changed |= touched;
        // Falls, slides and chips collected until nothing moves, round by round as settling does.
        for (int round = 0; round < 512; ++round) {
            if (!holes && !(pieces.Chips() & kBottomRow)) break;
            bool moved = false, stuck = false;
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
    out.obstaclesAfter = Count(blocks); // obstacles are only taken off
    const int obstacles = out.obstaclesAfter;
    out.countdownUrgencyBefore = b.countdownUrgency;
    if (b.countdownCells) {
        // In board order, as the sum of fractions depends on it.
        int left[CompactBoard::Cells];
        Mask places = 0;
        for (int i = 0; i < pieces.tags; ++i) {
            left[pieces.tagAt[i]] = pieces.tagLeft[i];
            places |= static_cast<Mask>(pieces.tagLeft[i] >= 0) << pieces.tagAt[i];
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
            // A column whose chips and obstacles are where they were adds nothing (0 exactly).
            const Mask column = kColumn0 << c;
            if (!(((pieces.Chips() ^ b.chipPlaces) | (blocks ^ b.blocks)) & column)) continue;
            cost += ChipCost(c, pieces.Chips(), blocks, stones) - b.chipCostIn[c];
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
