// What the board hands to the end screen: how to retry and how to go on to the next level.
// The end screen itself comes with the end and continue screens.
#pragma once

#include <functional>

namespace lumorisle {

class MissionEndControllers {
public:
    static inline std::function<void()> RetryAction;
    static inline std::function<void()> NextAction;
};

} // namespace lumorisle
