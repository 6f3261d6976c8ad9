// Checks a level file against the data model and the level designers' own rules, and names every problem
// with its level and field.
#pragma once

#include <string>
#include <vector>

namespace lumorisle::levels {

struct LevelProblem {
    std::string level; // "W-M", or "file" for the document as a whole
    std::string field; // the element ("chip", "Time", ...), or "board" for the first fill
    std::string message;

    std::string Text() const { return level + ": " + field + ": " + message; }
};

class LevelChecker {
public:
    static constexpr int Worlds = 8;
    static constexpr int LevelsPerWorld = 20;
    // First fills tried for the legal-move rule, each seeded with its number, and how many of them may
    // lack a legal swap. The first fill is random: even an open board is dead now and then, and the game
    // reshuffles it; a layout that leaves too little room for swaps is dead far more often.
    static constexpr int FirstFillSeeds = 100;
    static constexpr int MostDeadFills = 5;

    // Every problem of the file's text, in file order. Empty: the file is good.
    // The rules, beyond the data model (2 to 4 chips, Style 3 to 6, place numbers 00..77, "A" seconds
    // or a move limit, countdowns "place:moves"):
    //  - 8 islands of 20 levels, each labelled with its "W-M";
    //  - no element the level format does not know;
    //  - a chip is not on wood, stone, a lock, ice or a countdown, and not in the bottom row;
    //  - a chip can reach the bottom row (down, sideways or diagonally) without passing stone;
    //  - no cell is listed twice, within one obstacle list or across them;
    //  - a time limit shows in "mm:ss" (under an hour);
    //  - the first board has a legal swap: in all but MostDeadFills of FirstFillSeeds first fills.
    static std::vector<LevelProblem> Check(const std::string& xmlText);
};

} // namespace lumorisle::levels
