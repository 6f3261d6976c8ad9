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
    FindWith(ArrayCounts { counts }, oneRow, oneColumn, twoRow, twoColumn, out);
}

} // namespace lumorisle
