// A player for the level tool: asked for a swap whenever the board waits for one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelAttempt.h"
#include "leveltool/SwapMove.h"

namespace lumorisle::levels {
struct LookaheadSettings;
}

namespace lumorisle::levels {

class LevelBot {
public:
    virtual ~LevelBot() = default;
    virtual std::string Name() const = 0;
    // The swap to make on the attempt's board, which is at rest; none when no swap is possible (the board
    // then reshuffles itself). Every random choice goes through engine::Random.
    virtual std::optional<SwapMove> Choose(const LevelAttempt& attempt) = 0;

    // The bots by name ("random", "greedy", "lookahead" with its settings); nullptr for an unknown name.
    static std::unique_ptr<LevelBot> Create(const std::string& name);
    static std::unique_ptr<LevelBot> Create(const std::string& name, const LookaheadSettings& lookahead);
    static std::vector<std::string> Names();
};

} // namespace lumorisle::levels
