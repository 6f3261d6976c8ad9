// Run lengths around one cell: how many cells of the same kind follow it in each direction.
#pragma once

#include <cstdint>

namespace lumorisle {

// A byte each: a run is at most seven cells long, and the line search fills 64 of these per search.
struct DirectionCount {
    std::int8_t Up = 0;
    std::int8_t Down = 0;
    std::int8_t Left = 0;
    std::int8_t Right = 0;

    int UD() const { return Up + Down; }
    int LR() const { return Left + Right; }
    void Refresh() { Up = Down = Left = Right = 0; }
};

} // namespace lumorisle
