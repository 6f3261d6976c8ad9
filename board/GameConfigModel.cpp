// The level file's loading and the draw of a level's colours.
#include "board/GameConfigModel.h"

#include <spdlog/spdlog.h>

#include "engine/Random.h"
#include "widgets/Res.h"

namespace lumorisle {

// Fills the shared level table from the text resource or from given text, and draws colour sets. A
// missing resource still leaves a table in place, empty and carrying the error.
void GameConfigModel::LevelDatasGet()
{
    const std::string* text = Res::DataGet("LevelSetting");
    if (!text) {
        spdlog::error("level file: the data resource \"LevelSetting\" is missing");
        LevelSetting = lumorisle::LevelSetting{};
        LevelSetting->error = "level file: the data resource \"LevelSetting\" is missing";
        return;
    }
    LevelDatasSet(*text);
}

void GameConfigModel::LevelDatasSet(const std::string& xmlText)
{
    LevelSetting = lumorisle::LevelSetting::Parse(xmlText);
    for (const std::string& e : LevelSetting->Errors()) spdlog::error("{} (the level is refused)", e);
}

std::vector<int> GameConfigModel::GetUseJewel(int numberWant)
{
    std::vector<int> left{1, 2, 3, 4, 5, 6};
    std::vector<int> result;
    for (int i = 0; i < numberWant && !left.empty(); ++i) {
        // Drawn values leave the list, so none repeats. The remainder fits the draw to the
        // shrinking list: with four values left, a draw of 5 takes index 1.
        int r = engine::Random::Range(0, 6);
        size_t index = static_cast<size_t>(r) % left.size();
        result.push_back(left[index]);
        left.erase(left.begin() + static_cast<long>(index));
    }
    return result;
}

} // namespace lumorisle
