// The level file: every level in order, twenty per island, read from XML once.
#pragma once

#include <string>
#include <vector>

#include "board/LevelData.h"

namespace pugi {
class xml_node;
}

namespace lumorisle {

class LevelSetting {
public:
    static constexpr int LevelsPerWorld = 20;

    std::vector<LevelData> Items;
    // Set when the document itself could not be read; Items is then empty.
    std::string error;

    // Reads the document (root "LevelSetting", one "Items" element per level). A level outside the data
    // model keeps its place in Items, marked with its error, so the numbering of the others holds.
    static LevelSetting Parse(const std::string& xmlText);

    // The text fields of one "Items" element, as written (Level, chip, wood, stone, Time, Locked,
    // Frozen, Limit); nothing is checked or parsed. The level tool reads files the same way.
    static LevelData ReadTexts(const pugi::xml_node& item);

    // The level of world w and map m (both from 1), or nullptr when there is none.
    const LevelData* Get(int worldNo, int mapNo) const;
    // Every level error of the file (and the document error), for reporting.
    std::vector<std::string> Errors() const;
};

} // namespace lumorisle
