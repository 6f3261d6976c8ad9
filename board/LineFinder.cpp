// The line search of the match board: run lengths around every cell, then the runs, the specials they
// give birth to and the cells they take, in clearing order. Shared by the game's board and the level
// tool's compact board, so the two can never disagree on a line.
#include "board/LineFinder.h"

namespace lumorisle {

namespace {
constexpr int Rows = LineFinder::Rows;
constexpr int Columns = LineFinder::Columns;
} // namespace

void LineFinder::Counts(const std::int8_t kind[Rows][Columns], const bool check[Rows][Columns],
    DirectionCount counts[Rows][Columns])
{
    // Runs of one kind, counted once along each row and column from both ends, straight into the counts;
    // cells the search does not start from count nothing.
    for (int r = 0; r < Rows; ++r) {
        const std::int8_t* k = kind[r];
        DirectionCount* d = counts[r];
        d[0].Left = 0;
        for (int c = 1; c < Columns; ++c)
            d[c].Left = static_cast<std::int8_t>(k[c - 1] == k[c] ? d[c - 1].Left + 1 : 0);
        d[Columns - 1].Right = 0;
        for (int c = Columns - 2; c >= 0; --c)
            d[c].Right = static_cast<std::int8_t>(k[c + 1] == k[c] ? d[c + 1].Right + 1 : 0);
    }
    for (int c = 0; c < Columns; ++c) {
        counts[0][c].Up = 0;
        for (int r = 1; r < Rows; ++r)
            counts[r][c].Up
                = static_cast<std::int8_t>(kind[r - 1][c] == kind[r][c] ? counts[r - 1][c].Up + 1 : 0);
        counts[Rows - 1][c].Down = 0;
        for (int r = Rows - 2; r >= 0; --r)
            counts[r][c].Down
                = static_cast<std::int8_t>(kind[r + 1][c] == kind[r][c] ? counts[r + 1][c].Down + 1 : 0);
    }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (!check[r][c]) counts[r][c].Refresh();
}

void LineFinder::Find(const DirectionCount counts[Rows][Columns], int oneRow, int oneColumn, int twoRow,
    int twoColumn, LineSearch& out)
{
    bool maps[Rows][Columns] = {};
    out.runCount = 0;
    out.count = 0;
    auto swapped
        = [&](int r, int c) { return (oneRow == r && oneColumn == c) || (twoRow == r && twoColumn == c); };
    for (int x = 0; x < Rows; ++x)
        for (int y = 0; y < Columns; ++y) {
            if (maps[x][y]) continue;
            const DirectionCount& S = counts[x][y];
            if (S.Right < 2 && S.Down < 2) {
                maps[x][y] = true;
                continue;
            }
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
                if (counts[x][ey].Down >= 2) Ltype = 2;
                if (Ltype) add = WaitAdd::WaitAddColumnClear;
                int Tlength = 0;
                for (int k = 1; k <= R - 1; ++k)
                    if (counts[x][y + k].Down >= 2) {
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
                    for (int k = 1; k <= counts[x][branchColumn].Down; ++k) clear(x + k, branchColumn);
            } else {
                run.type = 2;
                int D = S.Down, ex = x + D;
                if (D == 3) add = WaitAdd::WaitAddRowClear;
                if (D >= 4) add = WaitAdd::WatiAddRCClear;
                const DirectionCount& E = counts[ex][y];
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
                    const DirectionCount& M = counts[x + k][y];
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
                    const DirectionCount& M = counts[mr][y];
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
