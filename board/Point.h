// A grid place as two integers: X is the row from the top, Y the column from the left.
#pragma once

namespace lumorisle {

struct Point {
    int X = 0;
    int Y = 0;
    constexpr Point() = default;
    constexpr Point(int x, int y) : X(x), Y(y) {}
    constexpr bool operator==(const Point&) const = default;
};

} // namespace lumorisle
