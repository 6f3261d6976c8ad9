// What the board hands to the continue offer when moves, time or a countdown run out.
// The offer screen itself comes with the end and continue screens.
#pragma once

#include <functional>

namespace lumorisle {

class SaveLifeControllers {
public:
    static inline std::function<void()> SaveAction;   // the player buys the continue
    static inline std::function<void()> UnSaveAction; // the player gives up
    static inline bool IsBomb = false; // a countdown cell reached 0 (rather than the limit)
    static inline bool IsAOrB = false; // a time level
};

} // namespace lumorisle
