// A uniform draw among the legal swaps.
#include "leveltool/RandomBot.h"

#include "engine/Random.h"

namespace lumorisle::levels {

std::optional<SwapMove> RandomBot::Choose(const BotView& view)
{
    view.board.LegalMoves(moves_);
    if (moves_.empty()) return std::nullopt;
    return moves_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(moves_.size())))];
}

} // namespace lumorisle::levels
