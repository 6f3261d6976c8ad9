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
    // The same from counts asked cell by cell: `counts.At(row, column)` gives a cell's DirectionCount and
    // `counts.Starts()` the cells (bit row * 8 + column) with two or more of their kind to the right or
    // below.
    template <class CountsOf>
    static void FindWith(
        const CountsOf& counts, int oneRow, int oneColumn, int twoRow, int twoColumn, LineSearch& out);

    // Counts kept in an array.
    struct ArrayCounts {
        const DirectionCount (*counts)[Columns];
        DirectionCount At(int row, int column) const { return counts[row][column]; }
        std::uint64_t Starts() const
        {
            std::uint64_t starts = 0;
            for (int p = 0; p < Rows * Columns; ++p) {
                const DirectionCount& d = counts[p / Columns][p % Columns];
                if (d.Right >= 2 || d.Down >= 2) starts |= std::uint64_t { 1 } << p;
            }
            return starts;
        }
    };
};

template <class CountsOf>
void LineFinder::FindWith(
    const CountsOf& counts, int oneRow, int oneColumn, int twoRow, int twoColumn, LineSearch& out)
{
    constexpr int Rows = LineFinder::Rows, Columns = LineFinder::Columns;
    bool maps[Rows][Columns] = {};
    out.runCount = 0;
    out.count = 0;
    auto swapped
        = [&](int r, int c) { return (oneRow == r && oneColumn == c) || (twoRow == r && twoColumn == c); };
    // Board order over the cells a run starts from; a run only takes cells after its start, so a cell
    // that starts none is never taken by a later one.
    for (std::uint64_t starts = counts.Starts(); starts; starts &= starts - 1) {
        int x = __builtin_ctzll(starts) / Columns, y = __builtin_ctzll(starts) % Columns;
        if (maps[x][y]) continue;
        const DirectionCount S = counts.At(x, y);
        LineRun& run = out.runs[out.runCount++];
        run.row = static_cast<std::int8_t>(x);
        run.column = static_cast<std::int8_t>(y);
        run.cellCount = 0;
        run.birthRow = run.birthColumn = -1;
        int tr = -1, tc = -1; // where the cleared cells fly
        auto clear = [&](int r, int c) {
            if (!maps[r][c]) {
                ++out.count;
                maps[r][c] = true;
            }
            run.cells[run.cellCount++] = { static_cast<std::int8_t>(r), static_cast<std::int8_t>(c),
                static_cast<std::int8_t>(tr), static_cast<std::int8_t>(tc) };
        };
        auto birth = [&](int r, int c) {
            run.birthRow = static_cast<std::int8_t>(r);
            run.birthColumn = static_cast<std::int8_t>(c);
        };
        WaitAdd add = WaitAdd::None;
        if (S.Right >= 2) {
            run.type = 1;
            int R = S.Right, ey = y + R;
            if (R == 3) add = WaitAdd::WaitAddBomb;
            if (R >= 4) add = WaitAdd::WaitAddSameColor;
            int Ltype = 0;
            if (S.Down >= 2) Ltype = 1;
            if (counts.At(x, ey).Down >= 2) Ltype = 2;
            if (Ltype) add = WaitAdd::WaitAddColumnClear;
            int Tlength = 0;
            for (int k = 1; k <= R - 1; ++k)
                if (counts.At(x, y + k).Down >= 2) {
                    Tlength = k;
                    add = WaitAdd::WaitAddTimeLimit;
                }
            run.add = add;
            auto firstSwapped = [&](int fallback) {
                for (int k = 0; k <= R; ++k)
                    if (swapped(x, y + k)) return y + k;
                return fallback;
            };
            int branchColumn = -1;
            switch (add) {
            case WaitAdd::None:
                break;
            case WaitAdd::WaitAddBomb:
                birth(x, firstSwapped(y + 1));
                break;
            case WaitAdd::WaitAddSameColor:
                birth(x, firstSwapped(y + 2));
                break;
            case WaitAdd::WaitAddColumnClear:
                branchColumn = Ltype == 2 ? ey : y;
                break;
            case WaitAdd::WaitAddTimeLimit:
                branchColumn = y + Tlength;
                break;
            default:
                break;
            }
            if (branchColumn >= 0) birth(x, branchColumn);
            tr = run.birthRow;
            tc = run.birthColumn;
            for (int k = 0; k <= R; ++k) clear(x, y + k);
            if (branchColumn >= 0)
                for (int k = 1; k <= counts.At(x, branchColumn).Down; ++k) clear(x + k, branchColumn);
        } else {
            run.type = 2;
            int D = S.Down, ex = x + D;
            if (D == 3) add = WaitAdd::WaitAddRowClear;
            if (D >= 4) add = WaitAdd::WatiAddRCClear;
            const DirectionCount E = counts.At(ex, y);
            int Ltype = 0;
            if (E.Left >= 2) Ltype = 1;
            if (E.Right >= 2) Ltype = 2;
            if (Ltype) add = WaitAdd::WaitAddColumnClear;
            int Ttype = 0, Tlength = 0;
            if (E.Right >= 1 && E.Left >= 1) {
                Ttype = 3;
                add = WaitAdd::WaitAddTimeLimit;
            }
            for (int k = 1; k <= D - 1; ++k) {
                const DirectionCount M = counts.At(x + k, y);
                if (M.Right >= 2) Ttype = 1;
                if (M.Left >= 2) Ttype = 2;
                if (M.Right >= 2 || M.Left >= 2) {
                    Tlength = k;
                    add = WaitAdd::WaitAddTimeLimit;
                }
            }
            run.add = add;
            if (add == WaitAdd::WaitAddRowClear || add == WaitAdd::WatiAddRCClear) {
                int br = x + 1;
                for (int k = 0; k <= D; ++k)
                    if (swapped(x + k, y)) {
                        br = x + k;
                        break;
                    }
                birth(br, y);
                tr = br;
                tc = y;
                for (int k = 0; k <= D; ++k) clear(x + k, y);
            } else if (add == WaitAdd::WaitAddColumnClear) {
                birth(ex, y);
                tr = ex;
                tc = y;
                for (int k = 0; k <= D; ++k) clear(x + k, y);
                if (Ltype == 1)
                    for (int k = 1; k <= E.Left; ++k) clear(ex, y - k);
                else
                    for (int k = 1; k <= E.Right; ++k) clear(ex, y + k);
            } else if (add == WaitAdd::WaitAddTimeLimit) {
                int mr = Ttype == 3 ? ex : x + Tlength;
                birth(mr, y);
                for (int k = 0; k <= D; ++k) clear(x + k, y); // the run bursts where it stands
                tr = mr;
                tc = y;
                const DirectionCount M = counts.At(mr, y);
                if (Ttype == 3) {
                    for (int k = 1; k <= M.Left; ++k) clear(mr, y - k);
                    for (int k = 1; k <= M.Right; ++k) clear(mr, y + k);
                } else {
                    for (int k = 1; k <= M.Right; ++k) clear(mr, y + k);
                    for (int k = 1; k <= M.Left; ++k) clear(mr, y - k);
                }
            } else {
                for (int k = 0; k <= D; ++k) clear(x + k, y);
            }
        }
    }
}

} // namespace lumorisle
