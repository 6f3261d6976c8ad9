// Board constants and tables: grid size, neighbour steps, colour names, the colours in play, the level file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelSetting.h"
#include "engine/Math.h"

namespace lumorisle {

class GameConfigModel {
public:
    static constexpr int RowCount = 8;
    static constexpr int ColumnCount = 8;

    // Neighbour steps as (row, column): up, right, down, left.
    static constexpr std::array<engine::Vec2, 4> Direction{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
    static constexpr engine::Vec2 DirectionUp{-1, 0};
    static constexpr engine::Vec2 DirectionDown{1, 0};
    static constexpr engine::Vec2 DirectionLeft{0, -1};
    static constexpr engine::Vec2 DirectionRight{0, 1};
    static constexpr engine::Vec2 DirectionCenter{0, 0};
    // The eight neighbours of a bomb, row by row.
    static constexpr std::array<engine::Vec2, 8> Bomb_direction{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    static constexpr std::array<const char*, 9> JewelsColor{"Yellow", "Blue",  "Red",   "Green", "Purple",
                                                            "White",  "wood",  "stone", "chip"};

    // The colours of the level being played; only the count is used: kinds 0 .. count - 1 are in play.
    static inline std::vector<int> UseJewelNo{0, 1, 2, 3, 4, 5};
    // The level file, read once on the first level start.
    static inline std::optional<lumorisle::LevelSetting> LevelSetting;

    // Reads the "Data/LevelSetting" text resource into LevelSetting (refused levels are logged).
    static void LevelDatasGet();
    // Replaces the level file with the given text (the runner's --levels, tests).
    static void LevelDatasSet(const std::string& xmlText);
    // The colours of a level: numberWant distinct values drawn from 1..6.
    static std::vector<int> GetUseJewel(int numberWant);
};

} // namespace lumorisle
