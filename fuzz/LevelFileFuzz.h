// The level file fuzz target's body: any text read as the level file, and every level it accepts
// set up on a board, as the first level start does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/Board.h"
#include "board/GameConfigModel.h"
#include "board/LevelSetting.h"
#include "engine/Random.h"
#include "fuzz/FuzzCheck.h"

namespace lumorisle::fuzz {

// Boards set up per input: enough to reach every kind of level, few enough to keep runs fast.
inline constexpr std::size_t LevelFileBoardsPerInput = 40;

// Returns 0 (libFuzzer's "keep going"); throws BrokenPromise when the reader or the board breaks
// a promise of their headers.
inline int FuzzLevelFile(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LevelSetting setting = LevelSetting::Parse(text);
    Expect(setting.error.empty() || setting.Items.empty(), "a refused document keeps no levels");

    std::size_t refused = setting.error.empty() ? 0 : 1;
    for (const LevelData& level : setting.Items) refused += level.IsValid() ? 0 : 1;
    Expect(setting.Errors().size() == refused, "Errors() lists every refused level once");

    std::size_t boards = 0;
    for (std::size_t i = 0; i < setting.Items.size(); ++i) {
        const LevelData& level = setting.Items[i];
        const int world = static_cast<int>(i) / LevelSetting::LevelsPerWorld + 1;
        const int map = static_cast<int>(i) % LevelSetting::LevelsPerWorld + 1;
        Expect(setting.Get(world, map) == &level, "Get(world, map) finds the level at its place in the file");
        if (boards == LevelFileBoardsPerInput) continue;
        ++boards;

        engine::Random::Seed(static_cast<std::uint32_t>(i));
        Board board;
        std::string why;
        const bool started = board.GetMissionInfo(level, world, map, &why);
        if (!level.IsValid()) {
            Expect(!started && why == level.error, "a refused level does not start, and says why");
            continue;
        }
        Expect(started, "an accepted level starts: " + why);
        board.ResetSprites(1);
        int chips = 0;
        for (int r = 0; r < Board::Rows; ++r)
            for (int c = 0; c < Board::Columns; ++c) chips += board.At(r, c).kind == JewelKind::chip;
        Expect(chips == board.TotalChipsCount, "every chip of an accepted level is on the board");
        Point from, to;
        board.FindFirstMove(&from, &to, nullptr);
    }
    return 0;
}

} // namespace lumorisle::fuzz
