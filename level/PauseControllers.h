// What the board hands to the pause screen, and what it reads back from it.
// The pause screen itself comes with the end and continue screens; it publishes itself in Instance.
#pragma once

#include <functional>

namespace lumorisle {

class PauseControllers {
public:
    static inline std::function<void()> RetryAction;
    // The shown pause screen, or nullptr; its IsPause turns false when the player closes it.
    static inline PauseControllers* Instance = nullptr;
    bool IsPause = false;
};

} // namespace lumorisle
