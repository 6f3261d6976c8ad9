// Adding up attempts and writing them out.
#include "levels/LevelStats.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "levels/LevelPlayer.h"

namespace lumorisle::levels {

// Folds attempts one at a time into tallies, from which the mean, median, JSON line and text line
// are worked out anew on each call. Only wins record what they used, so both averages leave out
// the other attempts. Stalls and lost chips are counted beside the star tallies, not instead of
// them.
void LevelStats::Add(const AttemptOutcome& outcome)
{
    ++runs;
    timeLevel = outcome.timeLevel;
    if (outcome.stalled) ++stalled;
    if (outcome.chipLost) ++chipsLost;
    if (outcome.won) {
        ++wins;
        usedByWins.push_back(outcome.used);
        // Slot 0 is kept for attempts not won, so a win reported with 0 stars counts in slot 1.
        stars[std::clamp(outcome.stars, 1, 3)] += 1;
    } else {
        stars[0] += 1;
    }
}

double LevelStats::UsedMean() const
{
    if (usedByWins.empty()) return 0;
    // The 0LL start makes the sum long long, so many large values don't overflow int.
    return static_cast<double>(std::accumulate(usedByWins.begin(), usedByWins.end(), 0LL))
        / static_cast<double>(usedByWins.size());
}

double LevelStats::UsedMedian() const
{
    if (usedByWins.empty()) return 0;
    std::vector<int> sorted = usedByWins;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    // With 10, 12, 15, 20 the middle two give 13.5; an odd count takes the middle one.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

std::string LevelStats::JsonLine() const
{
    nlohmann::ordered_json j;
    j["level"] = Label();
    j["runs"] = runs;
    j["wins"] = wins;
    j["win_rate"] = WinRate();
    if (HasUsed()) {
        j["used_mean"] = UsedMean();
        j["used_median"] = UsedMedian();
    } else {
        // Null keeps a missing figure distinct from a real 0.
        j["used_mean"] = nullptr;
        j["used_median"] = nullptr;
    }
    j["stars"] = { stars[0], stars[1], stars[2], stars[3] };
    return j.dump();
}

std::string LevelStats::TextLine() const
{
    // Dashes are padded to the numbers' width, keeping the star columns aligned.
    std::string used = HasUsed() ? fmt::format("{:6.1f} {:6.1f}", UsedMean(), UsedMedian())
                                 : fmt::format("{:>6} {:>6}", "-", "-");
    return fmt::format("{:<5} {:>4}/{:<4} {:5.1f}%  {:<7} {}  {:>3} {:>3} {:>3} {:>3}{}", Label(), wins, runs,
        100.0 * WinRate(), timeLevel ? "seconds" : "moves", used, stars[0], stars[1], stars[2], stars[3],
        Notes());
}

std::string LevelStats::Notes() const
{
    std::string notes;
    if (stalled) notes += fmt::format("  ({} stalled)", stalled);
    if (chipsLost) notes += fmt::format("  ({} lost a chip)", chipsLost);
    return notes;
}

} // namespace lumorisle::levels
