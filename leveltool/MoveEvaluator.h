// Looks one swap ahead on a copy of a board: the swap, its lines and specials, the falls and the lines the
// falls make, settled at once. The jewels that would drop in from above are not known yet, so they are
// stand-ins that match nothing; no random draw is made and the real board is never touched.
#pragma once

#include <random>

#include "board/Board.h"
#include "leveltool/CompactBoard.h"
#include "leveltool/SwapMove.h"

namespace lumorisle::levels {

// What one swap would do, as far as it can be known before the refill.
struct MoveOutcome {
    bool counted = false; // the swap uses a move (and lowers every countdown)
    int waves = 0; // line searches that found runs
    int cellsCleared = 0; // cells taken by runs
    int chipsCollected = 0; // chips that reach the bottom row
    float chipCostBefore = 0; // how far the chips are from the bottom (ChipCost) before the swap
    float chipCostAfter = 0; // and after it settled; collected chips cost nothing
    int obstaclesBefore = 0; // wood, stone, lock and ice cells
    int obstaclesAfter = 0;
    int specialsBorn = 0;
    float specialValue = 0; // the newborn specials, weighted by their power
    float countdownUrgencyBefore = 0; // sum of 1 / moves left over the countdown cells
    float countdownUrgencyAfter = 0;
    bool countdownExpired = false; // a countdown is left at 0: the attempt would stop
    bool lockSpreads = false; // a counted move that removed no obstacle on a board with locks

    bool operator==(const MoveOutcome&) const = default;
};

class MoveEvaluator {
public:
    // What the outcome compares before and after a swap, the same for every swap on one board: the
    // distance of the chips from the bottom row (rows to go, plus a toll for each lock, ice, wood or
    // stone cell still below a chip in its column), the obstacles, the countdowns' urgency.
    struct Before {
        float chipCost = 0;
        int obstacles = 0;
        float countdownUrgency = 0;
        bool hasLocks = false;
        bool countdownExpired = false;
        bool countdownsRunning = false; // a cell counts down with each move
        bool chips = false; // chips on the board
        bool countdownCells = false; // countdown overlays on the board
        CompactBoard::SearchMasks masks {}; // the line search's, for the first search after each swap
        std::uint64_t open = 0, special = 0; // and the swap search's (CompactBoard::LegalMoves)
        // A swap's look-ahead measures again only what it changed: the chip cost column by column, the
        // obstacles (by place) that its clears reached.
        float chipCostIn[CompactBoard::Columns] = {};
        std::uint64_t blocks = 0, stones = 0, chipPlaces = 0;
        std::uint64_t countdowns = 0; // cells with a countdown overlay (they only fall or clear)
        std::uint64_t running = 0; // cells whose countdown a counted swap lowers
        std::uint64_t bottomChips = 0; // chips at rest in the bottom row, to be collected
        std::uint64_t holes = 0, flights = 0; // places to fill and pieces in flight
        unsigned chipColumns = 0;
        bool wood = false;
        // For the look-ahead on masks alone: the wood cells (they break when a neighbour clears), the
        // cells a clear does more to than empty or unlock (a special, or an overlay on wood or stone)
        // and the places a special waits to be born in.
        std::uint64_t woodCells = 0, marked = 0, waiting = 0;
        // The specials on pieces and the countdowns at 0 or more, in board order: their places, powers
        // (Buff) and moves left after a counted swap (-1: none).
        int tagged = 0;
        std::int8_t taggedAt[CompactBoard::Cells] = {};
        std::int8_t taggedBuff[CompactBoard::Cells] = {};
        std::int16_t taggedLeft[CompactBoard::Cells] = {};
        // Every cell is an obstacle, a place to fill or a piece at rest (settling takes the short way).
        bool plain = true;
    };
    static Before Measure(const CompactBoard& board);

    // The outcome of one legal swap on `board` (at rest). Uses a scratch board kept between calls.
    MoveOutcome Evaluate(const CompactBoard& board, const SwapMove& move);
    // The same with the board's measures taken beforehand (a bot judging every swap of one board).
    MoveOutcome Evaluate(const CompactBoard& board, const Before& before, const SwapMove& move);
    MoveOutcome Evaluate(const Board& board, const SwapMove& move);
    // The same outcome as Evaluate, found on the board's masks alone for nearly every swap on a board of
    // obstacles, places to fill and pieces at rest (a same-colour swap, a same-colour special born, a
    // locked special or an overlay on wood or stone reached take the full look-ahead). The scratch board
    // is not settled by the first kind.
    MoveOutcome Judge(const CompactBoard& board, const Before& before, const SwapMove& move);

    // The same on `board` itself (a scratch board of the caller's), the refills drawn from `refill` in
    // the level's colours, or stand-ins without it. The board is left settled.
    MoveOutcome Play(CompactBoard& board, const SwapMove& move, std::mt19937_64* refill);

    // The settled board of the last Evaluate (for tests).
    const CompactBoard& Scratch() const { return scratch_; }

private:
    // The measures of a board the look-ahead settled from one measured before, where only the places
    // `changed` marks differ and the clearing rules reached those `cleared` marks: chips and countdowns
    // only move or go there, so they are looked for only where there were some.
    // Fills the outcome's measures after the swap; `blocks` are the obstacles left, `chips` the chips'
    // places when they are known (all ones when not).
    void MeasureAfter(const CompactBoard& board, const Before& before, std::uint64_t changed,
        std::uint64_t cleared, std::uint64_t blocks, std::uint64_t chips, MoveOutcome& out) const;
    // The chip cost of one column, with the obstacles and the stones among them by place.
    static float ChipCost(const CompactBoard& board, int column, std::uint64_t blocks, std::uint64_t stones);
    // The same from the places of the chips.
    static float ChipCost(int column, std::uint64_t chips, std::uint64_t blocks, std::uint64_t stones);
    // How much a newborn special is worth.
    static float SpecialWeight(WaitAdd add);
    // The countdowns' urgency over the places `places` marks (every countdown cell among them).
    static void Countdowns(const CompactBoard& board, std::uint64_t places, float& urgency, bool& expired);
    // Falls and refills until nothing more moves. `holes` are the places to fill (kept up to date);
    // `fresh` those the clearing rules just changed, with every new hole and flight among them. Returns
    // the places it changed.
    // `blocks` are the obstacles; with `plain`, every other cell is a hole or a piece at rest. The line
    // search's `masks` are kept up to date but for the places `stale` marks (on the way in and out).
    std::uint64_t Settle(CompactBoard& board, std::mt19937_64* refill, std::uint64_t& holes,
        std::uint64_t fresh, std::uint64_t blocks, bool plain, CompactBoard::SearchMasks& masks,
        std::uint64_t& stale);
    MoveOutcome Play(
        CompactBoard& board, const Before& before, const SwapMove& move, std::mt19937_64* refill);
    // Judge's first kind: false (and `out` to be ignored) when the swap leads anywhere else.
    static bool JudgeOnMasks(const Before& before, const SwapMove& move, MoveOutcome& out);

    CompactBoard scratch_;
    int collected_ = 0;
    std::uint64_t bottomWatch_ = 0; // bottom places a chip may be at that settling has not changed
    unsigned crossedInto_ = 0; // columns a piece came into from another one (the swap, a slide)
};

} // namespace lumorisle::levels
