// The whole-set report: a Markdown table of every level's results, an island summary, the difficulty
// targets checked, and an SVG plot of the win rate across all levels.
#pragma once

#include <string>
#include <vector>

#include "board/LevelSetting.h"
#include "leveltool/LevelStats.h"

namespace lumorisle::levels {

// The difficulty the levels are tuned to, measured with the bot of the report (the lookahead bot): a
// sawtooth, each island's finale its peak and the level after it a breather.
struct DifficultyTargets {
    double firstIslandMin = 0.85; // every level of island 1 at least
    double floor = 0.25; // no level below
    double breather = 0.10; // the level after a finale is this much easier than the finale
    int luckFreeIslands = 2; // no level flagged as luck-dominated in the first islands
};

class LevelReport {
public:
    // How the set meets the targets: one line per broken target; empty when all hold. Needs all 160 levels.
    // The targets: island 1 at firstIslandMin or more; each island's finale its hardest level and the
    // first level after it at least `breather` easier; no island easier on average than the one before;
    // no level below the floor; no luck-flagged level in the first luckFreeIslands islands.
    static std::vector<std::string> TargetProblems(
        const std::vector<LevelStats>& stats, const DifficultyTargets& targets = {});
    // The Markdown page of `stats` (played by bot `bot`), with `beside` (played by bot `besideBot`; may be
    // empty) in columns of their own; `plotFile` is the plot's file name, linked from the page; `how`
    // says how it was made.
    static std::string Markdown(const std::vector<LevelStats>& stats, const std::string& bot,
        const std::vector<LevelStats>& beside, const std::string& besideBot, const LevelSetting& levels,
        const std::string& plotFile, const std::string& how);
    // The plot: win rate (0..100 %) per level of both bots, the spread across seed blocks as a bar,
    // islands banded, finales and luck-flagged levels marked.
    static std::string Svg(const std::vector<LevelStats>& stats, const std::string& bot,
        const std::vector<LevelStats>& beside = {}, const std::string& besideBot = "");
    // What a level holds, in short: "wood 4, lock 2, wall".
    static std::string Features(const LevelData& level);
};

} // namespace lumorisle::levels
