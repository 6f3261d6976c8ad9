// The bots by name.
#include "leveltool/LevelBot.h"

#include "leveltool/GreedyBot.h"
#include "leveltool/LookaheadBot.h"
#include "leveltool/RandomBot.h"

namespace lumorisle::levels {

// Makes bots from their names and lets a bot that reads the compact board choose for a full game
// attempt. The view only refers to the local copy of the board, so a bot must not keep it after
// Choose returns.
std::optional<SwapMove> LevelBot::Choose(const LevelAttempt& attempt)
{
    CompactBoard board;
    board.CopyFrom(attempt.board);
    return Choose(BotView { board, attempt.timeStepStar.AorB, attempt.timeStepStar.MoveLeft });
}

std::unique_ptr<LevelBot> LevelBot::Create(const std::string& name)
{
    return Create(name, LookaheadSettings {});
}

std::unique_ptr<LevelBot> LevelBot::Create(const std::string& name, const LookaheadSettings& lookahead)
{
    // Names match exactly, capitals included. A bot added here also needs its name in Names(),
    // which is a separate list.
    if (name == "random") return std::make_unique<RandomBot>();
    if (name == "greedy") return std::make_unique<GreedyBot>();
    if (name == "lookahead") return std::make_unique<LookaheadBot>(lookahead);
    return nullptr;
}

std::vector<std::string> LevelBot::Names()
{
    return { "greedy", "lookahead", "random" };
}

} // namespace lumorisle::levels
