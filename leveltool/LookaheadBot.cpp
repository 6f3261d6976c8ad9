// Greedy futures of the best swaps, averaged.
#include "leveltool/LookaheadBot.h"

#include <algorithm>
#include <numeric>

#include "engine/Random.h"

namespace lumorisle::levels {

namespace {

// What a finished level is worth beyond its last move: well above any single swap, more with moves to
// spare.
constexpr float kWinBonus = 500;
constexpr float kMoveLeftBonus = 10;

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

LookaheadBot::LookaheadBot(LookaheadSettings settings)
    : settings_(settings)
{
    settings_.candidates = std::max(settings_.candidates, 1);
    settings_.rollouts = std::max(settings_.rollouts, 1);
    settings_.depth = std::max(settings_.depth, 1);
}

float LookaheadBot::Rollout(
    const CompactBoard& board, const SwapMove& first, int movesLeft, int chipsLeft, std::uint64_t seed)
{
    std::mt19937_64 refill(seed);
    scratch_ = board;
    scratch_.motion = nullptr;
    float worth = 0;
    SwapMove move = first;
    for (int step = 0; step < settings_.depth; ++step) {
        MoveOutcome o = trial_.Play(scratch_, move, &refill);
        worth += GreedyBot::Score(o, move);
        if (o.countdownExpired) return worth;
        chipsLeft -= o.chipsCollected;
        if (o.counted) --movesLeft;
        if (chipsLeft <= 0)
            return worth + kWinBonus + kMoveLeftBonus * static_cast<float>(std::max(movesLeft, 0));
        if (movesLeft <= 0 || step + 1 == settings_.depth) break;
        // The rest of the future is played by the greedy policy, ties drawn from the future's source.
        GreedyBot::ScoreAll(scratch_, evaluator_, futureMoves_, futureScores_, futureBest_);
        if (futureMoves_.empty()) break;
        move = futureMoves_[futureBest_[refill() % futureBest_.size()]];
    }
    return worth;
}

std::optional<SwapMove> LookaheadBot::Choose(const BotView& view)
{
    const CompactBoard& board = view.board;
    const std::vector<SwapMove>& moves = view.LegalMoves(moves_);
    GreedyBot::ScoreAll(board, moves, evaluator_, scores_, best_);
    if (moves.empty()) return std::nullopt;
    std::uint64_t seed = engine::Random::Next();
    // The greedy bot's best swaps, best first (board order on a tie).
    order_.resize(moves.size());
    std::iota(order_.begin(), order_.end(), size_t { 0 });
    std::stable_sort(
        order_.begin(), order_.end(), [&](size_t a, size_t b) { return scores_[a] > scores_[b]; });
    size_t looked = std::min(order_.size(), static_cast<size_t>(settings_.candidates));
    // A time level has no move limit; the futures are short enough for the clock not to matter.
    int movesLeft = view.timeLevel ? 1 << 20 : view.moveLeft;
    int chipsLeft = board.leftChips;
    float bestWorth = 0;
    size_t best = order_[0];
    for (size_t k = 0; k < looked; ++k) {
        size_t i = order_[k];
        // Every swap meets the same refills in its r-th future, so the comparison is between swaps, not
        // between draws.
        float sum = 0;
        for (int r = 0; r < settings_.rollouts; ++r)
            sum += Rollout(board, moves[i], movesLeft, chipsLeft, Mix(seed ^ static_cast<std::uint64_t>(r)));
        float worth = sum / static_cast<float>(settings_.rollouts);
        if (k == 0 || worth > bestWorth + 1e-4f) {
            bestWorth = worth;
            best = i;
        }
    }
    return moves[best];
}

} // namespace lumorisle::levels
