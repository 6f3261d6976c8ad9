// A uniform draw among the legal swaps.
#include "leveltool/RandomBot.h"

#include "engine/Random.h"

namespace lumorisle::levels {

std::optional<SwapMove> RandomBot::Choose(const BotView& view)
{
    const std::vector<SwapMove>& moves = view.LegalMoves(moves_);
    if (moves.empty()) return std::nullopt;
    return moves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(moves.size())))];
}

} // namespace lumorisle::levels
