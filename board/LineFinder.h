// The line search of the match board, on plain arrays: the game's board and the level tool's compact
// board both ask it, so a line is found the same way on either.
#pragma once

#include <cstdint>

#include "board/DirectionCount.h"
#include "board/Jewel.h"

namespace lumorisle {

// One cell a line clear takes, and the birth cell it flies into ((-1, -1): it bursts where it stands).
struct LineCell {
    std::int8_t row, column, targetRow, targetColumn;
};

// One run found by the line search, with the special it gives birth to.
struct LineRun {
    std::int8_t row, column; // first cell (leftmost or topmost)
    std::int8_t type; // 1 horizontal, 2 vertical
    lumorisle::WaitAdd add; // the special to be born (None: a plain run)
    std::int8_t birthRow, birthColumn; // (-1, -1) without a special
    std::int8_t cellCount;
    LineCell cells[16]; // in clearing order
};

// Everything one line search finds, in the order it clears. No allocation: a bot asks it every move.
struct LineSearch {
    int runCount = 0;
    int count = 0; // distinct cells taken by runs
    LineRun runs[64];
};

class LineFinder {
public:
    static constexpr int Rows = 8;
    static constexpr int Columns = 8;

    // Run lengths of equal kinds around every cell, counted for the cells `check` marks (at rest and a
    // colour or a same-colour special); zero for the others.
    static void Counts(const std::int8_t kind[Rows][Columns], const bool check[Rows][Columns],
        DirectionCount counts[Rows][Columns]);
    // The runs the counts make, in clearing order, with the special each gives birth to. The two places
    // of the last swap (-1 when none) decide where a special is born in a run they are part of.
    static void Find(const DirectionCount counts[Rows][Columns], int oneRow, int oneColumn, int twoRow,
        int twoColumn, LineSearch& out);
};

} // namespace lumorisle
