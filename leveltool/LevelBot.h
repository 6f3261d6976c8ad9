// A player for the level tool: asked for a swap whenever the board waits for one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelAttempt.h"
#include "leveltool/CompactBoard.h"
#include "leveltool/SwapMove.h"

namespace lumorisle::levels {
struct LookaheadSettings;
}

namespace lumorisle::levels {

// What a bot sees of an attempt that waits for a swap: the rules' state of its board and its limit.
struct BotView {
    const CompactBoard& board;
    bool timeLevel = false; // a time level has no move limit
    int moveLeft = 0;
    // The board's legal swaps (CompactBoard::LegalMoves), when the caller has them already; nullptr
    // otherwise.
    const std::vector<SwapMove>* legal = nullptr;

    // The board's legal swaps, from `legal` or found into `scratch`.
    const std::vector<SwapMove>& LegalMoves(std::vector<SwapMove>& scratch) const
    {
        if (legal) return *legal;
        board.LegalMoves(scratch);
        return scratch;
    }
};

class LevelBot {
public:
    virtual ~LevelBot() = default;
    virtual std::string Name() const = 0;
    // The swap to make on the attempt's board, which is at rest; none when no swap is possible (the board
    // then reshuffles itself). Every random choice goes through engine::Random.
    virtual std::optional<SwapMove> Choose(const BotView& view) = 0;
    // The same on an attempt of the game's own (its board copied into the compact form first).
    std::optional<SwapMove> Choose(const LevelAttempt& attempt);

    // The bots by name ("random", "greedy", "lookahead" with its settings); nullptr for an unknown name.
    static std::unique_ptr<LevelBot> Create(const std::string& name);
    static std::unique_ptr<LevelBot> Create(const std::string& name, const LookaheadSettings& lookahead);
    static std::vector<std::string> Names();
};

} // namespace lumorisle::levels
