// The bots by name.
#include "levels/LevelBot.h"

#include "levels/GreedyBot.h"
#include "levels/RandomBot.h"

namespace lumorisle::levels {

// Maps a bot's exact, case-sensitive name to a fresh bot owned by the caller; an unknown name
// gives null, so callers must check.
std::unique_ptr<LevelBot> LevelBot::Create(const std::string& name)
{
    if (name == "random") return std::make_unique<RandomBot>();
    if (name == "greedy") return std::make_unique<GreedyBot>();
    return nullptr;
}

std::vector<std::string> LevelBot::Names()
{
    return { "greedy", "random" };
}

} // namespace lumorisle::levels
