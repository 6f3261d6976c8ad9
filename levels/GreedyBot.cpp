// Scoring every legal swap one step ahead and taking the best; ties are drawn at random.
#include "levels/GreedyBot.h"

#include "engine/Random.h"
#include "levels/LegalMoves.h"

namespace lumorisle::levels {

float GreedyBot::Score(const MoveOutcome& o, const SwapMove& move)
{
    float score = 0;
    score += 10.0f * (o.chipCostBefore - o.chipCostAfter); // rows gained and obstacles gone under chips
    score += 40.0f * static_cast<float>(o.chipsCollected);
    score += 2.0f * static_cast<float>(o.obstaclesBefore - o.obstaclesAfter);
    score += 2.0f * o.specialValue;
    score += 0.3f * static_cast<float>(o.cellsCleared);
    // A countdown close to 0 is worth clearing before anything else; leaving one at 0 ends the attempt.
    score -= 30.0f * o.countdownUrgencyAfter;
    if (o.countdownExpired) score -= 10000.0f;
    if (o.lockSpreads) score -= 4.0f;
    if (!o.counted) score += 3.0f; // same-colour swaps cost no move
    // Swaps low on the board shake more of it loose.
    score += 0.05f * static_cast<float>(move.from.X + move.to.X);
    return score;
}

std::optional<SwapMove> GreedyBot::Choose(const LevelAttempt& attempt)
{
    LegalMoves::Find(attempt.board, moves_);
    if (moves_.empty()) return std::nullopt;
    float bestScore = 0;
    best_.clear();
    for (size_t i = 0; i < moves_.size(); ++i) {
        float s = Score(evaluator_.Evaluate(attempt.board, moves_[i]), moves_[i]);
        if (best_.empty() || s > bestScore + 1e-4f) {
            bestScore = s;
            best_.assign(1, i);
        } else if (s >= bestScore - 1e-4f) {
            best_.push_back(i);
        }
    }
    size_t pick = best_.size() == 1
        ? 0
        : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(best_.size())));
    return moves_[best_[pick]];
}

} // namespace lumorisle::levels
