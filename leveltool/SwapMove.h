// One swap a player can make on a board at rest: the two places and what the swap test says of them.
#pragma once

#include "board/ExchangeResult.h"
#include "board/Point.h"

namespace lumorisle::levels {

struct SwapMove {
    Point from;
    Point to;
    ExchangeResult result = ExchangeResult::Nothing;

    // Same-colour swaps clear at once and cost no move; line swaps are counted.
    bool IsCounted() const { return result == ExchangeResult::NeedMove; }
};

} // namespace lumorisle::levels
