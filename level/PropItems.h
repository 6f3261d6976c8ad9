// The booster table facts the board needs: which boosters act on the whole board.
#pragma once

#include <algorithm>
#include <array>

namespace lumorisle {

class PropItems {
public:
    // Sandglass, Bomb and Whirlwind act on the whole board and fire after the confirm button.
    static constexpr std::array<int, 3> PropsToAll{1, 5, 7};
    static bool IsToAll(int propId) { return std::find(PropsToAll.begin(), PropsToAll.end(), propId) != PropsToAll.end(); }
};

} // namespace lumorisle
