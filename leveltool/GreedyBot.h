// The greedy bot: looks one swap ahead and takes the one that best brings the chips down, clears the
// obstacles under them, makes specials, and keeps countdowns and spreading locks at bay.
#pragma once

#include "leveltool/LevelBot.h"
#include "leveltool/MoveEvaluator.h"

namespace lumorisle::levels {

class GreedyBot : public LevelBot {
public:
    std::string Name() const override { return "greedy"; }
    using LevelBot::Choose;
    std::optional<SwapMove> Choose(const BotView& view) override;

    // How much a swap is worth; higher is better.
    static float Score(const MoveOutcome& outcome, const SwapMove& move);
    // The legal swaps of `board` into `moves`, their scores into `scores`, and the indexes of the best
    // ones (equal within a hair) into `best`.
    static void ScoreAll(const CompactBoard& board, MoveEvaluator& evaluator, std::vector<SwapMove>& moves,
        std::vector<float>& scores, std::vector<size_t>& best);
    // The same for the legal swaps `moves` of `board`, found beforehand.
    static void ScoreAll(const CompactBoard& board, const std::vector<SwapMove>& moves,
        MoveEvaluator& evaluator, std::vector<float>& scores, std::vector<size_t>& best);

private:
    static void ScoreAll(const CompactBoard& board, const MoveEvaluator::Before& before,
        const std::vector<SwapMove>& moves, MoveEvaluator& evaluator, std::vector<float>& scores,
        std::vector<size_t>& best);

    std::vector<float> scores_;
    std::vector<SwapMove> moves_;
    std::vector<size_t> best_;
    MoveEvaluator evaluator_;
};

} // namespace lumorisle::levels
