// The rules' state of a match board without its cell objects and pictures: a small record a place, and
// one 64-bit mask a kind for the swap search. The level tool's bots look ahead on it, and its attempts
// play on it; every rule here does what the game's Board does (the equivalence test plays both).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/Board.h"
#include "leveltool/SwapMove.h"

namespace lumorisle::levels {

// The board's enumerations as the bytes a compact cell keeps them in.
constexpr std::int8_t Byte(JewelKind k)
{
    return static_cast<std::int8_t>(k);
}
constexpr std::uint8_t Byte(Buff b)
{
    return static_cast<std::uint8_t>(b);
}
constexpr std::uint8_t Byte(Dot d)
{
    return static_cast<std::uint8_t>(d);
}
constexpr std::uint8_t Byte(JewelAction a)
{
    return static_cast<std::uint8_t>(a);
}
constexpr std::uint8_t Byte(MoveComplete m)
{
    return static_cast<std::uint8_t>(m);
}

// What the rules read and change of one cell. Kinds, specials and overlays are the board's own values.
struct CompactCell {
    std::int8_t kind = static_cast<std::int8_t>(JewelKind::none);
    std::uint8_t buff = 0; // Buff
    std::uint8_t dot = 0; // Dot
    std::uint8_t action = 0; // JewelAction
    std::uint8_t waitAdd = 0; // WaitAdd: the special to be born here
    std::uint8_t chipNo = 0; // from 1 on a chip (kept by a cleared cell, as the board keeps it)
    std::uint8_t complete = 0; // MoveComplete: what runs when the cell's picture arrives
    std::uint8_t unused = 0; // fills the byte before timeLimit, so that boards compare as bytes
    std::int16_t timeLimit = -1;

    bool IsBlock() const
    {
        return dot == static_cast<std::uint8_t>(Dot::Lock) || dot == static_cast<std::uint8_t>(Dot::Frozen)
            || kind == static_cast<std::int8_t>(JewelKind::wood)
            || kind == static_cast<std::int8_t>(JewelKind::stone);
    }
    bool Locked() const
    {
        return dot == static_cast<std::uint8_t>(Dot::Lock) || dot == static_cast<std::uint8_t>(Dot::Frozen);
    }
    bool AtRest() const { return action == static_cast<std::uint8_t>(JewelAction::None); }
    bool IsMovablePiece() const { return kind >= -1; }
};

// Who hears what the rules start that takes time: pickups flying to their counters and pieces flying
// into a newborn special. Bots leave it out: they settle at once.
class CompactMotion {
public:
    virtual ~CompactMotion() = default;
    // A coin (1) or time (2) pickup starts its flight.
    virtual void Pickup(int type) = 0;
    // The piece at place `from` flies into the picture at place `to`.
    virtual void FlyInto(int from, int to) = 0;
};

class CompactBoard {
public:
    static constexpr int Rows = Board::Rows;
    static constexpr int Columns = Board::Columns;
    static constexpr int Cells = Rows * Columns;
    // The kind of a jewel that is not known yet (a bot's stand-in for a refill): it lines up with nothing.
    static constexpr std::int8_t StandIn = 7;

    CompactCell cells[Cells]; // by place, row * 8 + column
    bool hasBoard = false; // the wall between columns 3 and 4
    int moveOne = -1, moveTwo = -1; // the places of the last carried-out swap, -1 for none
    int leftChips = 0;
    bool fallfirst = false, fallsecond = false; // the falls' passes (reset when a special is born)
    CompactMotion* motion = nullptr;
    // The places the clearing rules (lines, effects, same-colour swaps) and a spreading lock changed since
    // the caller last set it to 0: the look-ahead settles and measures again only their columns.
    std::uint64_t touched = 0;
    // Set by a caller that knows the board has no wood (none is ever made): clears skip looking for it.
    bool woodless = false;

    static int Place(int row, int column) { return row * Columns + column; }
    static bool OnBoard(int row, int column)
    {
        return row >= 0 && row < Rows && column >= 0 && column < Columns;
    }
    CompactCell& At(int row, int column) { return cells[Place(row, column)]; }
    const CompactCell& At(int row, int column) const { return cells[Place(row, column)]; }

    // The rules' state of a game board.
    void CopyFrom(const Board& board);

    // ---- Swaps ------------------------------------------------------------------------------------
    // Every neighbouring pair (upper or left cell first, board order) whose swap the input carries out:
    // it makes a line, or it is a same-colour special swap. The same as LegalMoves on the game's board.
    void LegalMoves(std::vector<SwapMove>& out) const;
    // What the swap test says of exchanging the cells at two places (both on the board).
    ExchangeResult CheckExchange(int a, int b) const;
    // A swap that makes a line exists (the hint's search, without the cells to pulse).
    bool HasLineMove() const;

    // ---- Lines and effects ----------------------------------------------------------------------
    // What the line search starts from: the places of each kind (colours and the same-colour special,
    // 0 to 6, at rest or not), those at rest, and those of a kind 0 or more.
    struct SearchMasks {
        std::uint64_t kinds[7];
        std::uint64_t rest, colour;

        // The same after the cells at two places changed places.
        void Swap(int a, int b);
    };
    SearchMasks MasksForSearch() const;
    // The same masks found again at the places `places` marks only.
    void RefreshMasks(SearchMasks& masks, std::uint64_t places) const;
    // The same, and at those places the cells the input can take (OpenMask) and the same-colour specials.
    void RefreshMasks(
        SearchMasks& masks, std::uint64_t places, std::uint64_t& open, std::uint64_t& special) const;
    // The line search; false (and nothing found) when no run starts anywhere.
    bool FindLines(LineSearch& out) const { return FindLines(out, MasksForSearch()); }
    // The same on this board's masks, found beforehand.
    bool FindLines(LineSearch& out, const SearchMasks& masks) const;
    // LegalMoves on this board's line-search masks found beforehand, with the cells the input can take
    // (OpenMask) and those with a same-colour special (buff SameColor).
    void LegalMoves(std::vector<SwapMove>& out, const SearchMasks& masks, std::uint64_t open,
        std::uint64_t special) const;
    // The run lengths around the place (row, column) in the mask of its kind's places (the line search's
    // counts; off the board counts as another kind).
    static DirectionCount RunsAround(std::uint64_t kind, int row, int column)
    {
        constexpr std::uint64_t column0 = 0x0101010101010101ull;
        DirectionCount d;
        const int p = Place(row, column);
        // The first place not of the kind in each direction, by counting bits; the shifts bring in places
        // off the board as "not of the kind", and a row's run stops at its end.
        if (row > 0)
            d.Up = static_cast<std::int8_t>((__builtin_clzll(~(kind << (64 - p)) & column0) + 1) / 8 - 1);
        if (row < Rows - 1)
            d.Down = static_cast<std::int8_t>(__builtin_ctzll(~(kind >> (p + 8)) & column0) / 8);
        if (column > 0)
            d.Left = static_cast<std::int8_t>(std::min(__builtin_clzll(~(kind << (64 - p))), column));
        if (column < Columns - 1)
            d.Right = static_cast<std::int8_t>(
                std::min(__builtin_ctzll(~(kind >> (p + 1))), Columns - 1 - column));
        return d;
    }
    // A cell the input can take: neither locked nor frozen, nor wood, stone or empty (1 or 0).
    static std::uint64_t OpenMask(const CompactCell& cell);
    // Searches and clears every run; the number of cells taken (0: no runs).
    int EliminateJewels();
    // Clears what a line search of this board found; the number of cells taken.
    int Eliminate(const LineSearch& search);
    void DoEliminate(int place, int target);
    void UseItems(int place, bool isCreat);
    void DisppearAllColor(int color);
    void DisppearAll();
    // A same-colour special swap (DisppearAllColor1, DisppearAllColor2 or DisppearAll) clears at once:
    // the other cell's colour and the special, or every jewel for two specials.
    void SpecialSwapClear(ExchangeResult result, int from, int to);
    int MostCommonColor() const;
    void AddTimeLimitTime();
    int BlockCount() const;
    // A coin on a plain jewel (drawn from engine::Random) or a lock spreading to a neighbour.
    void AddCoinorLock(Dot dot);

    // Inline: settling and stepping empty cells by the dozen.
    static void ClearJewel(CompactCell& cell)
    {
        cell.chipNo = 0;
        cell.kind = static_cast<std::int8_t>(JewelKind::none);
        cell.buff = 0;
        cell.dot = 0;
        cell.timeLimit = -1;
    }
    static void ShowDisppear(CompactCell& cell);

private:
    void BreakWoodAround(int place);
    void DisppearMove(int place, int target);
    void FlyCoinorTime(int type)
    {
        if (motion) motion->Pickup(type);
    }
    bool HitTarget(int place) const;
    // The pairs that make a line when swapped, as masks of their first cell (right and down pairs).
    void LineMoveMasks(
        std::uint64_t& right, std::uint64_t& down, std::uint64_t& rightValid, std::uint64_t& downValid) const;
    // The same from the places of each kind 0 to 6 at rest, those at rest and those the input can take.
    void LineMoveMasks(const std::uint64_t* kinds, std::uint64_t rest, std::uint64_t open,
        std::uint64_t& right, std::uint64_t& down, std::uint64_t& rightValid, std::uint64_t& downValid) const;
    void LegalMoves(std::vector<SwapMove>& out, std::uint64_t right, std::uint64_t down,
        std::uint64_t rightValid, std::uint64_t downValid, std::uint64_t special) const;
    ExchangeResult SpecialSwap(int a, int b, bool line) const;
    // The piece at s moved to its neighbour d lines up with two resting cells of its kind there.
    bool CheckDirectionCanExchange(int s, int d) const;
};

} // namespace lumorisle::levels
