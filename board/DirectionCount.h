// Run lengths around one cell: how many cells of the same kind follow it in each direction.
#pragma once

namespace lumorisle {

struct DirectionCount {
    int Up = 0;
    int Down = 0;
    int Left = 0;
    int Right = 0;

    int UD() const { return Up + Down; }
    int LR() const { return Left + Right; }
    void Refresh() { Up = Down = Left = Right = 0; }
};

} // namespace lumorisle
