// Scoring every legal swap one step ahead and taking the best; ties are drawn at random.
#include "leveltool/GreedyBot.h"

#include "engine/Random.h"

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

void GreedyBot::ScoreAll(const CompactBoard& board, MoveEvaluator& evaluator, std::vector<SwapMove>& moves,
    std::vector<float>& scores, std::vector<size_t>& best)
{
    // The swap search on the masks the board's measures found.
    MoveEvaluator::Before before = MoveEvaluator::Measure(board);
    board.LegalMoves(moves, before.masks, before.open, before.special);
    ScoreAll(board, before, moves, evaluator, scores, best);
}

void GreedyBot::ScoreAll(const CompactBoard& board, const std::vector<SwapMove>& moves,
    MoveEvaluator& evaluator, std::vector<float>& scores, std::vector<size_t>& best)
{
    ScoreAll(board, MoveEvaluator::Measure(board), moves, evaluator, scores, best);
}

void GreedyBot::ScoreAll(const CompactBoard& board, const MoveEvaluator::Before& before,
    const std::vector<SwapMove>& moves, MoveEvaluator& evaluator, std::vector<float>& scores,
    std::vector<size_t>& best)
{
    scores.resize(moves.size());
    best.clear();
    float bestScore = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        float s = scores[i] = Score(evaluator.Judge(board, before, moves[i]), moves[i]);
        if (best.empty() || s > bestScore + 1e-4f) {
            bestScore = s;
            best.assign(1, i);
        } else if (s >= bestScore - 1e-4f) {
            best.push_back(i);
        }
    }
}

std::optional<SwapMove> GreedyBot::Choose(const BotView& view)
{
    // The attempt's legal swaps when it has them (it looks for them to know the board is not stuck).
    const std::vector<SwapMove>& moves = view.LegalMoves(moves_);
    // A board with one swap has nothing to judge: it is the best, and no tie is drawn.
    if (moves.size() == 1) return moves[0];
    ScoreAll(view.board, moves, evaluator_, scores_, best_);
    if (moves.empty()) return std::nullopt;
    size_t pick = best_.size() == 1
        ? 0
        : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(best_.size())));
    return moves[best_[pick]];
}

} // namespace lumorisle::levels
