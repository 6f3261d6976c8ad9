// The lookahead bot: plays each promising swap forward a few greedy moves on copies of the board, the
// refills drawn from each copy's own seeded source, and takes the swap whose futures went best on
// average. It sees what a one-move bot cannot: a swap that sets up a special or a chip's way down.
#pragma once

#include <random>

#include "leveltool/GreedyBot.h"
#include "leveltool/LevelBot.h"
#include "leveltool/MoveEvaluator.h"

namespace lumorisle::levels {

// Strength and cost of the lookahead bot.
struct LookaheadSettings {
    int candidates = 6; // swaps looked into: the greedy bot's best ones (it tries every swap once)
    int rollouts = 4; // futures played per swap
    int depth = 3; // moves per future, the swap itself included
};

class LookaheadBot : public LevelBot {
public:
    explicit LookaheadBot(LookaheadSettings settings = {});
    std::string Name() const override { return "lookahead"; }
    // Draws one number from engine::Random to seed the futures of this choice, so the same seed gives
    // the same choices.
    using LevelBot::Choose;
    std::optional<SwapMove> Choose(const BotView& view) override;

    const LookaheadSettings& Settings() const { return settings_; }

private:
    // The worth of one future that starts with `move` on a copy of `board`.
    float Rollout(
        const CompactBoard& board, const SwapMove& move, int movesLeft, int chipsLeft, std::uint64_t seed);

    LookaheadSettings settings_;
    MoveEvaluator evaluator_, trial_;
    CompactBoard scratch_;
    std::vector<SwapMove> moves_, futureMoves_;
    std::vector<float> scores_, futureScores_;
    std::vector<size_t> best_, futureBest_, order_;
};

} // namespace lumorisle::levels
