// The compact board's rules: the swap search on kind masks, the line search, clearing, specials,
// obstacles and pickups, as the game's board runs them.
#include "leveltool/CompactBoard.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Random.h"

namespace lumorisle::levels {

namespace {

using Mask = std::uint64_t;

constexpr int kDirR[4] = { -1, 0, 1, 0 }; // up, right, down, left
constexpr int kDirC[4] = { 0, 1, 0, -1 };
constexpr int kBombR[8] = { -1, -1, -1, 0, 0, 1, 1, 1 }; // the eight neighbours, row by row
constexpr int kBombC[8] = { -1, 0, 1, -1, 1, -1, 0, 1 };

// Bit p stands for place p = row * 8 + column, so one byte is one row and this sets column 0 in
// each row; shifting left by c gives column c.
constexpr Mask kColumn0 = 0x0101010101010101ull;
constexpr Mask Columns(int from, int to)
{
    Mask m = 0;
    for (int c = from; c <= to; ++c) m |= kColumn0 << c;
    return m;
}
constexpr Mask kUpTo6 = Columns(0, 6);
constexpr Mask kUpTo5 = Columns(0, 5);
constexpr Mask kFrom1 = Columns(1, 7);
constexpr Mask kFrom2 = Columns(2, 7);
constexpr Mask kColumn3 = kColumn0 << 3;

// A colour with no power and no dot. Coins and spreading locks land only on such cells, so they
// never overwrite a special or another dot.
bool IsPlain(const CompactCell& j)
{
    return j.kind >= 0 && j.kind <= 5 && j.buff == 0 && j.dot == 0;
}

// The slot of a kind in a table of kind masks: the colours and the same-colour special 0 to 6, anything
// else (chips, obstacles, empty cells, stand-ins) in slot 7. Without a branch: kinds are mixed.
inline unsigned KindSlot(std::int8_t kind)
{
    // Going through uint8_t turns a negative kind into a large number, -1 into 255, so a single
    // comparison sends negative kinds and kinds above 6 to slot 7.
    unsigned k = static_cast<std::uint8_t>(kind);
    return k > 6 ? 7 : k;
}

// The cells of `m` whose neighbour `step` places on (right +1, down +8, left -1, up -8) is in `m`,
// without wrapping round a row's end.
Mask Right1(Mask m)
{
    // Bit p of the result tells of p + 1. Without the mask, place 8 (row 1, column 0) would shift
    // to bit 7 and pass for the right neighbour of row 0's last cell.
    return (m >> 1) & kUpTo6;
}
Mask Left1(Mask m)
{
    // The mirror case: place 7 would shift to bit 8, the start of the next row, so column 0 is
    // cleared.
    return (m << 1) & kFrom1;
}

} // namespace

void CompactBoard::CopyFrom(const Board& board)
{
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const Jewel& j = board.At(r, c);
            CompactCell& cell = cells[Place(r, c)];
            cell.kind = static_cast<std::int8_t>(j.Kind());
            cell.buff = static_cast<std::uint8_t>(j.buff);
            cell.dot = static_cast<std::uint8_t>(j.dot);
            cell.action = static_cast<std::uint8_t>(j.Action);
            cell.waitAdd = static_cast<std::uint8_t>(j.WaitAdd);
            cell.chipNo = static_cast<std::uint8_t>(j.chipNo);
            cell.complete = static_cast<std::uint8_t>(j.MoveCompleteAction);
            cell.timeLimit = static_cast<std::int16_t>(j.timeLimit);
        }
    // In a board position x is the row and y the column. A position off the board becomes -1,
    // which FindLines passes on as "no moved piece".
    auto place
        = [](Vec2 p) { return Board::OnBoard(p) ? Place(static_cast<int>(p.x), static_cast<int>(p.y)) : -1; };
    hasBoard = board.hasBoard;
    moveOne = place(board.MoveOne);
    moveTwo = place(board.MoveTwo);
    leftChips = board.LeftChipsCount;
    fallfirst = board.fallfirst;
    fallsecond = board.fallsecond;
    // A copy starts without a motion listener and with no touched places; touched then gathers the
    // cells that clearing changes. With woodless false, BreakWoodAround looks for wood again.
    motion = nullptr;
    touched = 0;
    woodless = false;
}

// ---- Swaps ----------------------------------------------------------------------------------------

void CompactBoard::LineMoveMasks(Mask& right, Mask& down, Mask& rightValid, Mask& downValid) const
{
    Mask slots[8] = {};
    Mask rest = 0, open = 0;
    for (int p = 0; p < Cells; ++p) {
        const CompactCell& j = cells[p];
        // Widened to 64 bits before the shift: shifting a plain int by 32 or more places would be
        // undefined, and p runs to 63.
        Mask atRest = static_cast<Mask>(j.AtRest());
        rest |= atRest << p;
        slots[KindSlot(j.kind)] |= atRest << p;
        // The input takes neither a locked or frozen cell, nor wood, stone or an empty cell.
        open |= static_cast<Mask>(!j.Locked() && j.kind >= -1) << p;
    }
    LineMoveMasks(slots, rest, open, right, down, rightValid, downValid);
}

std::uint64_t CompactBoard::OpenMask(const CompactCell& j)
{
    // The same test as the open mask in LineMoveMasks; the two must stay alike, or a refreshed
    // open mask would offer other swaps than a freshly built one.
    return !j.Locked() && j.kind >= -1;
}

// Judges all 112 neighbour pairs at once. A pair is named by its left or upper cell, so bit p of
// right means p and p + 1, and bit p of down means p and p + 8. right and down say where a line
// would form, the valid masks where a swap is allowed; callers must combine them.
void CompactBoard::LineMoveMasks(
    const Mask* kinds, Mask rest, Mask open, Mask& right, Mask& down, Mask& rightValid, Mask& downValid) const
{
    Mask both = rest & open;
    rightValid = both & Right1(both);
    if (hasBoard) rightValid &= ~kColumn3; // the pair (3, 4) straddles the wall
    // No column mask is needed for vertical shifts: the bits that pass the top or bottom edge fall
    // out of the word, so row 7 gets no downward pair.
    downValid = both & (both >> 8);
    right = down = 0;
    for (int k = 0; k < 7; ++k) {
        const Mask m = kinds[k];
        if (!m) continue;
        // Two of the kind in a row from a cell in each direction, and one on each side of it.
        Mask r2 = (m >> 1) & (m >> 2) & kUpTo5;
        // Each of these masks marks a destination, not the moving piece: bit p of l2 says that p -
        // 1 and p - 2 are both of the kind. Example for r2: the kind at 0, 2 and 3 sets r2 at 1,
        // Right1 brings that to bit 0, and with the piece at 0 the swap (0, 1) is a line.
        Mask l2 = (m << 1) & (m << 2) & kFrom2;
        Mask d2 = (m >> 8) & (m >> 16);
        Mask u2 = (m << 8) & (m << 16);
        // hMid serves vertical moves only and vMid horizontal ones. In a horizontal move one of
        // the two side cells is where the piece came from, so it would count itself.
        Mask hMid = Right1(m) & Left1(m);
        Mask vMid = (m >> 8) & (m << 8);
        // The left piece moves right (not looking back left), or the right piece moves left.
        right |= (m & Right1(r2 | u2 | d2 | vMid)) | (Right1(m) & (l2 | u2 | d2 | vMid));
        // The upper piece moves down (not looking back up), or the lower piece moves up.
        down |= (m & ((d2 | l2 | r2 | hMid) >> 8)) | ((m >> 8) & (u2 | l2 | r2 | hMid));
    }
}

// Gives the special's effect priority over a line. Color1 means the special is at a, Color2 that
// it is at b. Beside a chip it has no colour to clear, so the pair falls through and only a line
// makes it a move.
ExchangeResult CompactBoard::SpecialSwap(int a, int b, bool line) const
{
    constexpr std::uint8_t same = Byte(Buff::SameColor);
    const CompactCell &S = cells[a], &D = cells[b];
    if (S.buff == same) {
        if (D.buff == same) return ExchangeResult::DisppearAll;
        if (D.kind != Byte(JewelKind::chip)) return ExchangeResult::DisppearAllColor1;
    } else if (D.buff == same) {
        if (S.kind != Byte(JewelKind::chip)) return ExchangeResult::DisppearAllColor2;
    }
    return line ? ExchangeResult::NeedMove : ExchangeResult::MoveBack;
}

void CompactBoard::LegalMoves(std::vector<SwapMove>& out) const
{
    Mask right, down, rightValid, downValid;
    LineMoveMasks(right, down, rightValid, downValid);
    Mask special = 0;
    for (int p = 0; p < Cells; ++p)
        if (cells[p].buff == Byte(Buff::SameColor)) special |= Mask { 1 } << p;
    LegalMoves(out, right, down, rightValid, downValid, special);
}

void CompactBoard::LegalMoves(
    std::vector<SwapMove>& out, const SearchMasks& masks, Mask open, Mask special) const
{
    Mask atRest[7];
    // The search masks hold cells that are still moving as well, so each kind is cut down to the
    // cells at rest before looking for swaps.
    for (int k = 0; k < 7; ++k) atRest[k] = masks.kinds[k] & masks.rest;
    Mask right, down, rightValid, downValid;
    LineMoveMasks(atRest, masks.rest, open, right, down, rightValid, downValid);
    LegalMoves(out, right, down, rightValid, downValid, special);
}

void CompactBoard::LegalMoves(
    std::vector<SwapMove>& out, Mask right, Mask down, Mask rightValid, Mask downValid, Mask special) const
{
    out.clear();
    // Pairs with a same-colour special are judged one by one; the others make a line or nothing.
    Mask rightSpecial = (special | Right1(special)) & rightValid;
    // A special at place 9 marks the right pairs at 8 and 9 and the down pairs at 1 and 9, since
    // it can be either member of a pair; downValid then drops the forbidden ones.
    Mask downSpecial = (special | (special >> 8)) & downValid;
    Mask rightMoves = (right & rightValid) | rightSpecial;
    Mask downMoves = (down & downValid) | downSpecial;
    // Clearing the lowest set bit each time gives the moves in place order, row by row, with the
    // right swap before the down swap of the same cell. The loop test also keeps __builtin_ctzll
    // from being called on zero, where it is undefined.
    for (Mask all = rightMoves | downMoves; all; all &= all - 1) {
        int p = __builtin_ctzll(all);
        Mask bit = Mask { 1 } << p;
        Point from(p / Columns, p % Columns);
        if (rightMoves & bit) {
            ExchangeResult r
                = rightSpecial & bit ? SpecialSwap(p, p + 1, right & bit) : ExchangeResult::NeedMove;
            // MoveBack comes up here for a special beside a chip where no line forms.
            if (r != ExchangeResult::MoveBack) out.push_back({ from, Point(from.X, from.Y + 1), r });
        }
        if (downMoves & bit) {
            ExchangeResult r
                = downSpecial & bit ? SpecialSwap(p, p + 8, down & bit) : ExchangeResult::NeedMove;
            if (r != ExchangeResult::MoveBack) out.push_back({ from, Point(from.X + 1, from.Y), r });
        }
    }
}

// Tells whether the piece at s would complete a line at d. It looks one way only, so CheckExchange
// calls it for both pieces. The cells are not swapped for the test, hence the care not to look
// back at s.
bool CompactBoard::CheckDirectionCanExchange(int s, int d) const
{
    const CompactCell &S = cells[s], &D = cells[d];
    if (S.Locked() || D.Locked()) return false;
    int color = S.kind;
    if (color < -1 || D.kind < -1) return false;
    auto same = [&](int r1, int c1, int r2, int c2) {
        if (!OnBoard(r1, c1) || !OnBoard(r2, c2)) return false;
        const CompactCell &a = At(r1, c1), &b = At(r2, c2);
        return a.AtRest() && b.AtRest() && color >= 0 && color != StandIn && a.kind == color
            && b.kind == color;
    };
    int sr = s / Columns, sc = s % Columns, dr = d / Columns, dc = d % Columns;
    int backR = sr - dr, backC = sc - dc;
    for (int i = 0; i < 4; ++i) {
        // After the swap s holds the other piece, so the direction from d back to s is skipped.
        // Moving from (2, 2) to (2, 3) checks two cells right, up and down, but not left.
        if (kDirR[i] == backR && kDirC[i] == backC) continue;
        if (same(dr + kDirR[i], dc + kDirC[i], dr + 2 * kDirR[i], dc + 2 * kDirC[i])) return true;
    }
    // The piece may also land between two of its kind. After a vertical move these are the cells
    // left and right of d, after a horizontal one those above and below; the other axis would
    // include s.
    if (sr != dr) return same(dr, dc - 1, dr, dc + 1);
    return same(dr - 1, dc, dr + 1, dc);
}

// The order of the tests decides the answer: distance first, then rest, then the wall between
// columns 3 and 4, and only then what the swap would do. Both places must be on the board.
ExchangeResult CompactBoard::CheckExchange(int a, int b) const
{
    int sr = a / Columns, sc = a % Columns, dr = b / Columns, dc = b % Columns;
    bool together = (sc == dc && std::abs(sr - dr) == 1) || (sr == dr && std::abs(sc - dc) == 1);
    if (!together) return ExchangeResult::NotTogether;
    if (!cells[a].AtRest() || !cells[b].AtRest()) return ExchangeResult::StatusNotAvailable;
    if (hasBoard && ((sc == 3 && dc == 4) || (sc == 4 && dc == 3))) return ExchangeResult::StatusNotAvailable;
    return SpecialSwap(a, b, CheckDirectionCanExchange(a, b) || CheckDirectionCanExchange(b, a));
}

bool CompactBoard::HasLineMove() const
{
    Mask right, down, rightValid, downValid;
    LineMoveMasks(right, down, rightValid, downValid);
    Mask rightMoves = right & rightValid, downMoves = down & downValid;
    if (!(rightMoves | downMoves)) return false;
    // A same-colour special swaps for its colour, not for a line, except with a chip.
    Mask special = 0;
    for (int p = 0; p < Cells; ++p)
        if (cells[p].buff == Byte(Buff::SameColor)) special |= Mask { 1 } << p;
    // With no special on the board, any allowed line is a move, and the pair-by-pair check below
    // is not needed.
    if (!special) return true;
    for (Mask m = rightMoves; m; m &= m - 1) {
        int p = __builtin_ctzll(m);
        // With line given as true, NeedMove comes back unless the special's own effect takes over.
        if (SpecialSwap(p, p + 1, true) == ExchangeResult::NeedMove) return true;
    }
    for (Mask m = downMoves; m; m &= m - 1) {
        int p = __builtin_ctzll(m);
        if (SpecialSwap(p, p + 8, true) == ExchangeResult::NeedMove) return true;
    }
    return false;
}

// ---- Lines --------------------------------------------------------------------------------------

namespace {

// Run lengths asked cell by cell, on the kind masks the search starts from: the line search needs them
// only around its runs. A stand-in lines up with nothing, and empty cells, chips and obstacles count none.
struct CountsOnDemand {
    // Both pointers are borrowed from the board and the search masks, which must outlive the
    // search.
    const CompactCell* cells;
    const Mask* kinds; // by KindSlot, 0 to 6
    Mask checked; // at rest and a colour, a same-colour special or a stand-in
    Mask starts;

    DirectionCount At(int r, int c) const
    {
        int p = CompactBoard::Place(r, c);
        // The kind masks also hold cells in motion, so rest is checked here; a cell that fails
        // counts as having no run in any direction.
        if (!(checked >> p & 1)) return {};
        unsigned slot = KindSlot(cells[p].kind);
        if (slot == 7) return {}; // a stand-in
        return CompactBoard::RunsAround(kinds[slot], r, c);
    }
    Mask Starts() const { return starts; }
};

} // namespace

// Keeps the masks in step with two exchanged cells without reading the board; the cells themselves
// must be exchanged separately. The open and special masks are not part of SearchMasks and are
// left as they were.
void CompactBoard::SearchMasks::Swap(int a, int b)
{
    auto swap = [&](Mask& m) {
        // Equal bits need no change; differing bits are both flipped. With a = 3 set and b = 4
        // clear, the result is 3 clear and 4 set.
        Mask differ = ((m >> a) ^ (m >> b)) & 1;
        m ^= (differ << a) | (differ << b);
    };
    for (Mask& m : kinds) swap(m);
    swap(rest);
    swap(colour);
}

CompactBoard::SearchMasks CompactBoard::MasksForSearch() const
{
    // The eighth slot takes the cells that match nothing, so the loop can write without a test; it
    // is dropped when the result is filled.
    Mask kinds[8] = {}, rest = 0, colour = 0;
    for (int p = 0; p < Cells; ++p) {
        const CompactCell& j = cells[p];
        kinds[KindSlot(j.kind)] |= Mask { 1 } << p;
        rest |= static_cast<Mask>(j.AtRest()) << p;
        colour |= static_cast<Mask>(j.kind >= 0) << p;
    }
    SearchMasks out;
    for (int k = 0; k < 7; ++k) out.kinds[k] = kinds[k];
    out.rest = rest;
    out.colour = colour;
    return out;
}

namespace {

// One walk over the changed places for both refreshes; kKeepsInput also keeps the cells the input can
// take and the same-colour specials (the attempt's legal-move list needs them, the look-ahead does not).
template <bool kKeepsInput>
void RefreshAt(const CompactBoard& board, CompactBoard::SearchMasks& masks, Mask places, Mask* open,
    Mask* special)
{
    Mask kinds[8];
    // The former kind of a changed cell is not known here, so its bit is removed from each kind
    // before the present one is set. A changed cell missing from places keeps its stale bits.
    for (int k = 0; k < 7; ++k) kinds[k] = masks.kinds[k] & ~places;
    kinds[7] = 0;
    Mask rest = masks.rest & ~places, colour = masks.colour & ~places;
    Mask takes = 0, same = 0;
    if constexpr (kKeepsInput) {
        takes = *open & ~places;
        same = *special & ~places;
    }
    for (; places; places &= places - 1) {
        int p = __builtin_ctzll(places);
        const CompactCell& j = board.cells[p];
        kinds[KindSlot(j.kind)] |= Mask { 1 } << p;
        rest |= static_cast<Mask>(j.AtRest()) << p;
        colour |= static_cast<Mask>(j.kind >= 0) << p;
        if constexpr (kKeepsInput) {
            takes |= CompactBoard::OpenMask(j) << p;
            same |= static_cast<Mask>(j.buff == Byte(Buff::SameColor)) << p;
        }
    }
    for (int k = 0; k < 7; ++k) masks.kinds[k] = kinds[k];
    masks.rest = rest;
    masks.colour = colour;
    if constexpr (kKeepsInput) {
        *open = takes;
        *special = same;
    }
}

} // namespace

void CompactBoard::RefreshMasks(SearchMasks& masks, Mask places) const
{
    RefreshAt<false>(*this, masks, places, nullptr, nullptr);
}

// Updates open and special in place, so both must already be right for the cells outside places.
void CompactBoard::RefreshMasks(SearchMasks& masks, Mask places, Mask& open, Mask& special) const
{
    RefreshAt<true>(*this, masks, places, &open, &special);
}

bool CompactBoard::FindLines(LineSearch& out, const SearchMasks& masks) const
{
    // The cells a run starts from, on the kind masks; most searches after a refill end here.
    const Mask* kinds = masks.kinds;
    const Mask rest = masks.rest, colour = masks.colour;
    Mask starts = 0;
    for (int k = 0; k < 7; ++k) {
        const Mask m = kinds[k];
        // A cell starts a run when the next two to its right or below are of its kind. A run of
        // four at places 0 to 3 therefore marks both 0 and 1.
        starts |= m & (((m >> 1) & (m >> 2) & kUpTo5) | ((m >> 8) & (m >> 16)));
    }
    starts &= rest;
    // Only the counts are reset; the run entries in out keep their old contents and must not be
    // read past runCount.
    if (!starts) {
        out.runCount = out.count = 0;
        return false;
    }
    // The finder wants rows and columns, so a moved place is split, 19 into row 2 and column 3,
    // and -1 becomes -1 for both.
    LineFinder::FindWith(CountsOnDemand { cells, kinds, rest & colour, starts },
        moveOne < 0 ? -1 : moveOne / Columns, moveOne < 0 ? -1 : moveOne % Columns,
        moveTwo < 0 ? -1 : moveTwo / Columns, moveTwo < 0 ? -1 : moveTwo % Columns, out);
    return true;
}

int CompactBoard::EliminateJewels()
{
    LineSearch search;
    return FindLines(search) ? Eliminate(search) : 0;
}

int CompactBoard::Eliminate(const LineSearch& search)
{
    for (int i = 0; i < search.runCount; ++i) {
        const LineRun& run = search.runs[i];
        // The power is left waiting on the birth cell before the run is cleared, because
        // DoEliminate turns that cell into a special only if it finds waitAdd set.
        if (run.add != WaitAdd::None && run.birthRow >= 0)
            At(run.birthRow, run.birthColumn).waitAdd = static_cast<std::uint8_t>(run.add);
        for (int k = 0; k < run.cellCount; ++k) {
            const LineCell& cell = run.cells[k];
            DoEliminate(Place(cell.row, cell.column),
                cell.targetRow < 0 ? -1 : Place(cell.targetRow, cell.targetColumn));
        }
    }
    // This is the count from the search; cells cleared by effects along the way are not added.
    return search.count;
}

// Clears one cell, or frees it: a locked cell loses only its dot and keeps its kind, power and
// waitAdd. It does not mark the cell in touched, so the callers do that.
void CompactBoard::ShowDisppear(CompactCell& j)
{
    if (j.Locked()) {
        j.dot = 0;
        return;
    }
    j.timeLimit = -1;
    j.buff = 0;
    j.dot = 0;
    j.kind = Byte(JewelKind::none);
    j.waitAdd = 0;
    j.action = Byte(JewelAction::NeedFall);
}

void CompactBoard::BreakWoodAround(int place)
{
    // With woodless set the neighbours are not looked at, so it must not be set while wood is on
    // the board.
    if (woodless) return;
    int row = place / Columns, column = place % Columns;
    for (int i = 0; i < 4; ++i) {
        int r = row + kDirR[i], c = column + kDirC[i];
        if (!OnBoard(r, c)) continue;
        CompactCell& n = At(r, c);
        if (n.kind == Byte(JewelKind::wood)) {
            ShowDisppear(n);
            touched |= Mask { 1 } << Place(r, c);
        }
    }
}

void CompactBoard::DoEliminate(int place, int target)
{
    CompactCell& C = cells[place];
    // Runs can share cells, and an effect may already have emptied one, so a cell that is gone or
    // in motion is passed over.
    if (!C.AtRest() || C.kind == Byte(JewelKind::none)) return;
    touched |= Mask { 1 } << place;
    BreakWoodAround(place);
    // A power already on the cell goes off before a waiting one is considered.
    if (C.buff != 0) {
        UseItems(place, false);
        return;
    }
    if (C.waitAdd != 0) {
        // The lock test matters: on a locked cell ShowDisppear leaves waitAdd alone, while on a
        // free cell it would erase the power read next.
        if (C.Locked()) ShowDisppear(C);
        // A special is born of the run: its power is the one waiting here.
        C.buff = C.waitAdd;
        if (C.buff == Byte(Buff::SameColor)) C.kind = Byte(JewelKind::Special);
        C.waitAdd = 0;
        fallfirst = fallsecond = false;
        return;
    }
    if (target >= 0) {
        if (C.Locked())
            ShowDisppear(C);
        else
            DisppearMove(place, target);
    } else {
        // The coin is counted before ShowDisppear wipes the dot that shows it.
        if (!C.Locked() && C.dot == Byte(Dot::Coin)) FlyCoinorTime(1);
        ShowDisppear(C);
    }
}

// Unlike ShowDisppear, this keeps the kind on the cell and marks it FlightDone for when the move
// completes. The listener is optional.
void CompactBoard::DisppearMove(int place, int target)
{
    CompactCell& C = cells[place];
    if (C.dot == Byte(Dot::Coin)) FlyCoinorTime(1);
    C.action = Byte(JewelAction::NeedFall);
    if (motion) motion->FlyInto(place, target);
    C.complete = static_cast<std::uint8_t>(MoveComplete::FlightDone);
}

bool CompactBoard::HitTarget(int place) const
{
    const CompactCell& j = cells[place];
    // Wood and stone pass this test, so bombs and row or column clears break them too.
    return j.AtRest() && j.kind != Byte(JewelKind::none) && j.kind != Byte(JewelKind::chip);
}

// Sets off one cell and, through its power, others in turn. The chain ends because each call with
// isCreat false either strips a lock or empties the cell before it spreads, and empty cells are
// refused.
void CompactBoard::UseItems(int place, bool isCreat)
{
    CompactCell& C = cells[place];
    // Chips are never destroyed by effects.
    if (!C.AtRest() || C.kind == Byte(JewelKind::none) || C.kind == Byte(JewelKind::chip)) return;
    touched |= Mask { 1 } << place;
    int row = place / Columns, column = place % Columns;
    if (C.dot == Byte(Dot::Coin)) FlyCoinorTime(1);
    BreakWoodAround(place);
    if (C.kind == Byte(JewelKind::stone) || C.kind == Byte(JewelKind::wood)) {
        ShowDisppear(C);
        return;
    }
    switch (static_cast<Buff>(C.buff)) {
    case Buff::None:
        ShowDisppear(C);
        break;
    case Buff::Bomb:
        // With isCreat true the bomb hits its neighbours but stays on the board itself, unless one
        // of them sets it off in turn.
        if (!isCreat) ShowDisppear(C);
        for (int i = 0; i < 8; ++i) {
            int r = row + kBombR[i], c = column + kBombC[i];
            if (OnBoard(r, c) && HitTarget(Place(r, c))) UseItems(Place(r, c), false);
        }
        break;
    case Buff::TimeLimit:
        FlyCoinorTime(2);
        ShowDisppear(C);
        break;
    case Buff::RowClear:
    case Buff::ColumnClear:
    case Buff::RCClear: {
        // Read before ShowDisppear, which sets the buff of a free cell to 0. RCClear passes both
        // tests below and so clears the row and the column.
        Buff buff = static_cast<Buff>(C.buff);
        ShowDisppear(C);
        if (buff != Buff::RowClear)
            for (int r = 0; r < Rows; ++r)
                if (r != row && HitTarget(Place(r, column))) UseItems(Place(r, column), false);
        if (buff != Buff::ColumnClear)
            for (int c = 0; c < Columns; ++c)
                if (c != column && HitTarget(Place(row, c))) UseItems(Place(row, c), false);
        break;
    }
    case Buff::SameColor: {
        ShowDisppear(C);
        // Reached by a line or an effect rather than a swap, it clears the colour most present.
        int color = MostCommonColor();
        if (color >= 0) DisppearAllColor(color);
        break;
    }
    }
}

// Counts colours at rest. The strict comparison gives a tie to the lower kind: counts of 4, 7 and
// 7 for kinds 0 to 2 yield 1. Returns -1 if there are none.
int CompactBoard::MostCommonColor() const
{
    int counts[6] = {};
    for (const CompactCell& j : cells)
        if (j.kind >= 0 && j.kind <= 5 && j.AtRest()) ++counts[j.kind];
    int best = -1;
    for (int k = 0; k < 6; ++k)
        if (counts[k] > 0 && (best < 0 || counts[k] > counts[best])) best = k;
    return best;
}

void CompactBoard::DisppearAllColor(int color)
{
    // The kind is read as the loop arrives, so cells already emptied by a chain no longer match.
    for (int p = 0; p < Cells; ++p)
        if (cells[p].kind == color) UseItems(p, false);
    fallfirst = fallsecond = false;
}

void CompactBoard::DisppearAll()
{
    // Negative kinds are not set off directly, but wood beside a cleared cell still breaks.
    for (int p = 0; p < Cells; ++p)
        if (cells[p].kind >= 0) UseItems(p, false);
    fallfirst = fallsecond = false;
}

void CompactBoard::SpecialSwapClear(ExchangeResult result, int from, int to)
{
    if (result == ExchangeResult::DisppearAll) {
        DisppearAll();
        return;
    }
    // The special is cleared on its own, since its kind is not the partner's colour. ShowDisppear
    // rather than UseItems keeps it from also clearing the most common colour.
    int special = result == ExchangeResult::DisppearAllColor1 ? from : to;
    DisppearAllColor(cells[special == from ? to : from].kind);
    ShowDisppear(cells[special]);
    touched |= Mask { 1 } << special;
}

void CompactBoard::AddTimeLimitTime()
{
    // Counting stops at 0, and the -1 that ShowDisppear writes stays as it is.
    for (CompactCell& j : cells)
        if (j.timeLimit > 0) --j.timeLimit;
}

int CompactBoard::BlockCount() const
{
    int n = 0;
    for (const CompactCell& j : cells) n += j.IsBlock();
    return n;
}

void CompactBoard::AddCoinorLock(Dot dot)
{
    if (dot == Dot::Coin) {
        // Without at least one plain cell the random draw below would never end.
        bool any = false;
        for (const CompactCell& j : cells) any = any || IsPlain(j);
        if (!any) return;
        while (true) {
            int r = engine::Random::Range(0, Rows);
            int c = engine::Random::Range(0, Columns);
            if (IsPlain(At(r, c))) {
                At(r, c).dot = Byte(Dot::Coin);
                return;
            }
        }
    }
    if (dot != Dot::Lock) return;
    int obstacles = 0;
    bool locks = false;
    for (const CompactCell& j : cells) {
        // A cell counts once even if several of these hold, such as a chip with a lock.
        obstacles += j.kind == Byte(JewelKind::chip) || j.kind == Byte(JewelKind::wood)
            || j.kind == Byte(JewelKind::stone) || j.dot == Byte(Dot::TimeLimit) || j.dot == Byte(Dot::Lock)
            || j.dot == Byte(Dot::Frozen);
        locks = locks || j.dot == Byte(Dot::Lock);
    }
    // Only a lock spreads: without one the search below would find nothing.
    if (obstacles >= 40 || !locks) return;
    static constexpr int kScanR[4] = { 1, 0, 0, -1 }; // below, right, left, above
    static constexpr int kScanC[4] = { 0, 1, -1, 0 };
    // Direction is the outer loop, so each lock is tried downwards before any is tried to the
    // right. Within a direction the scan goes column by column from the left, bottom row first.
    // With locks at (7, 0) and (3, 2), the first has nothing below, so a plain (4, 2) is locked
    // before (7, 1) is considered.
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < Columns; ++c)
            for (int r = Rows - 1; r >= 0; --r) {
                if (At(r, c).dot != Byte(Dot::Lock)) continue;
                int nr = r + kScanR[s], nc = c + kScanC[s];
                if (!OnBoard(nr, nc) || !IsPlain(At(nr, nc))) continue;
                At(nr, nc).dot = Byte(Dot::Lock);
                // One new lock per call. The place is marked because a lock changes which cells
                // the input takes.
                touched |= Mask { 1 } << Place(nr, nc);
                return;
            }
}

} // namespace lumorisle::levels
