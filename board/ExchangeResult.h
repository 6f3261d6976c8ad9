// What the swap test says about exchanging two grid places.
#pragma once

namespace lumorisle {

enum class ExchangeResult : int {
    Nothing = 0,              // a place is off the board
    NotTogether = 1,          // not neighbours in a row or a column
    StatusNotAvailable = 2,   // a cell is moving, or the pair straddles the wall
    LocationNotAvailable = 3, // never returned
    MoveBack = 4,             // legal, but no line would form
    NeedMove = 5,             // a line of three or more would form
    DisppearAllColor1 = 6,    // the first cell is a same-colour special
    DisppearAllColor2 = 7,    // the second cell is a same-colour special
    DisppearAll = 8,          // both are same-colour specials
};

} // namespace lumorisle
