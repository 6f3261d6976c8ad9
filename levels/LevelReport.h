// The whole-set report: a Markdown table of every level's results, an island summary, the difficulty
// targets checked, and an SVG plot of the win rate across all levels.
#pragma once

#include <string>
#include <vector>

#include "board/LevelSetting.h"
#include "levels/LevelStats.h"

namespace lumorisle::levels {

// The difficulty the levels are tuned to, measured with the greedy bot.
struct DifficultyTargets {
    double firstIslandMin = 0.90; // every level of island 1 at least
    double lastIslandLow = 0.35; // island 8's levels between these
    double lastIslandHigh = 0.60;
    double floor = 0.20; // no level below
};

class LevelReport {
public:
    // How the set meets the targets: one line per broken target; empty when all hold. Needs all 160 levels.
    static std::vector<std::string> TargetProblems(
        const std::vector<LevelStats>& stats, const DifficultyTargets& targets = {});
    // The Markdown page; `plotFile` is the plot's file name, linked from the page; `how` says how it was
    // made.
    static std::string Markdown(const std::vector<LevelStats>& stats, const LevelSetting& levels,
        const std::string& plotFile, const std::string& how);
    // The plot: win rate (0..100 %) per level, islands banded, finales marked.
    static std::string Svg(const std::vector<LevelStats>& stats);
    // What a level holds, in short: "wood 4, lock 2, wall".
    static std::string Features(const LevelData& level);
};

} // namespace lumorisle::levels
