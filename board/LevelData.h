// One level of the level file: its texts as written, and the checked, parsed form the board uses.
#pragma once

#include <string>
#include <vector>

#include "board/Point.h"

namespace lumorisle {

class LevelData {
public:
    // The level's elements, as written in the file.
    std::string Level;    // label, not read by the game
    std::string chip;     // chip places, "70,77"
    std::string wood;     // wood places, may be empty
    std::string stone;    // stone places, may be empty
    bool Bulkhead = false; // a wall between columns 3 and 4
    std::string Time;     // "A120": 120 seconds; "B30": 30 moves
    int Style = 0;        // colours in play, 3 to 6
    std::string Locked;   // locked places, may be empty
    std::string Frozen;   // frozen places, may be empty
    std::string Limit;    // countdown cells, "34:12,55:8", may be empty

    // Empty when the level lies inside the data model; otherwise why it is refused ("level 3: chip: ...").
    std::string error;
    bool IsValid() const { return error.empty(); }

    // A place number n is row n / 10 and column n % 10; "07" is row 0, column 7.
    static bool ParsePlace(const std::string& text, Point& out);
    // A decimal integer with optional surrounding blanks and sign.
    static bool ParseInt(const std::string& text, int& out);
    // A comma-separated list of place numbers; an empty text is an empty list. False with a reason.
    static bool ParsePlaces(const std::string& text, std::vector<Point>& out, std::string& why);
    // The countdown list "place:moves,...". False with a reason.
    static bool ParseLimits(const std::string& text, std::vector<Point>& places, std::vector<int>& moves,
                            std::string& why);
    // The limit text: true for a time level ("A..."), and the number after the first character.
    static bool ParseTime(const std::string& text, bool& isTime, int& limit, std::string& why);

    // Checks the level against the data model; fills `error` (naming `label` and the field) when it fails.
    void Validate(const std::string& label);
};

} // namespace lumorisle
