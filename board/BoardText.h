// A board written as eight lines of letters, for scripts and tests: Y B R G P W the six colours,
// S a same-colour special, c a chip, w wood, s stone, . an empty cell.
#pragma once

#include <string>
#include <vector>

#include "board/Board.h"

namespace lumorisle {

class BoardText {
public:
    // Replaces the whole board. Every cell gets Buff None (S: SameColor), Dot None, countdown -1 and
    // action None; chips are numbered 1... in board order. False with the reason on a malformed grid.
    static bool ApplyGrid(Board& board, const std::vector<std::string>& rows, std::string* error = nullptr);
    // The letters of the board (a chip 'c', an unknown kind '?').
    static std::vector<std::string> ToGrid(const Board& board);
};

} // namespace lumorisle
