// The swaps a player can make on a board at rest, as the input would accept them.
#pragma once

#include <vector>

#include "board/Board.h"
#include "leveltool/SwapMove.h"

namespace lumorisle::levels {

class LegalMoves {
public:
    // Every neighbouring pair (each once, the upper or left cell first) whose swap makes a line or is a
    // same-colour special swap, and whose two cells can both be chosen. Board order.
    static void Find(const Board& board, std::vector<SwapMove>& out);
};

} // namespace lumorisle::levels
