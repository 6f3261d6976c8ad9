// The random bot: any legal swap, each as likely as the others.
#pragma once

#include "leveltool/LevelBot.h"

namespace lumorisle::levels {

class RandomBot : public LevelBot {
public:
    std::string Name() const override { return "random"; }
    using LevelBot::Choose;
    std::optional<SwapMove> Choose(const BotView& view) override;

private:
    std::vector<SwapMove> moves_;
};

} // namespace lumorisle::levels
