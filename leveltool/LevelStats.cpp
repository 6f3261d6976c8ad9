// Adding up attempts and writing them out.
#include "leveltool/LevelStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "leveltool/LevelPlayer.h"

namespace lumorisle::levels {

// Folds single attempts into raw totals and works out rates, averages, block spread and luck
// shares from them only when asked, so no derived figure can go stale. A win goes into wins,
// usedByWins and one of stars[1] to stars[3], a loss into stars[0], and both append one character
// to runWins, whose order BlockSpread relies on. JsonLine and TextLine format the same derived
// figures for programs and for people. Serialize and Parse carry the raw totals as space-separated
// fields and must name them in the same order.
void LevelStats::Add(const AttemptOutcome& outcome)
{
    ++runs;
    moves += outcome.moves;
    runWins += outcome.won ? '1' : '0';
    timeLevel = outcome.timeLevel;
    if (outcome.stalled) ++stalled;
    if (outcome.chipLost) ++chipsLost;
    if (outcome.won) {
        ++wins;
        usedByWins.push_back(outcome.used);
        // The clamp keeps the index inside the array and counts a win with 0 stars as 1 star, so
        // stars[0] holds lost attempts only.
        stars[std::clamp(outcome.stars, 1, 3)] += 1;
    } else {
        stars[0] += 1;
    }
}

double LevelStats::UsedMean() const
{
    if (usedByWins.empty()) return 0;
    return static_cast<double>(std::accumulate(usedByWins.begin(), usedByWins.end(), 0LL))
        / static_cast<double>(usedByWins.size());
}

double LevelStats::UsedMedian() const
{
    if (usedByWins.empty()) return 0;
    std::vector<int> sorted = usedByWins;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    // An odd count takes the middle value, an even one the mean of the middle two: 3, 5, 8 gives
    // 5, and 3, 5, 8, 10 gives (5 + 8) / 2.0 = 6.5.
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
        j["used_mean"] = nullptr;
        j["used_median"] = nullptr;
    }
    j["stars"] = { stars[0], stars[1], stars[2], stars[3] };
    j["moves"] = moves;
    j["seconds"] = std::round(seconds * 1000) / 1000;
    Spread spread = BlockSpread();
    auto rounded = [](double v) { return std::round(v * 10000) / 10000; };
    j["spread"] = { { "blocks", spread.blocks }, { "min", rounded(spread.low) },
        { "max", rounded(spread.high) }, { "sd", rounded(spread.deviation) } };
    if (luckBoards > 0)
        j["decided"] = rounded(DecidedShare());
    else
        j["decided"] = nullptr;
    j["luck"] = LuckFlagged();
    return j.dump();
}

LevelStats::Spread LevelStats::BlockSpread(int blocks) const
{
    Spread s;
    int n = static_cast<int>(runWins.size());
    // Blocks of at least 2 runs; fewer blocks for few runs.
    s.blocks = std::min(blocks, n / 2);
    // Below 4 runs there are no two blocks of 2 to compare, so the runs form one block with low
    // and high at the win rate and deviation left at 0.
    if (s.blocks < 2) {
        s.blocks = n > 0 ? 1 : 0;
        s.low = s.high = WinRate();
        return s;
    }
    std::vector<double> rates;
    for (int b = 0; b < s.blocks; ++b) {
        // Multiplying before dividing spreads the remainder over the blocks: 25 runs in 10 blocks
        // start at 0, 2, 5, 7, 10 and so on, each 2 or 3 long. With n at least twice the block
        // count, no block is empty and the division below is never by zero.
        int from = n * b / s.blocks, to = n * (b + 1) / s.blocks, won = 0;
        for (int i = from; i < to; ++i) won += runWins[static_cast<size_t>(i)] == '1';
        rates.push_back(static_cast<double>(won) / (to - from));
    }
    s.low = *std::min_element(rates.begin(), rates.end());
    s.high = *std::max_element(rates.begin(), rates.end());
    double mean = std::accumulate(rates.begin(), rates.end(), 0.0) / static_cast<double>(rates.size());
    double sum = 0;
    for (double r : rates) sum += (r - mean) * (r - mean);
    // Divides by the number of blocks, not one less: rates of 0.5 and 1.0 give 0.25.
    s.deviation = std::sqrt(sum / static_cast<double>(rates.size()));
    return s;
}

double LevelStats::DecidedShare() const
{
    return luckBoards > 0 ? static_cast<double>(decidedWon + decidedLost) / luckBoards : 0.0;
}

bool LevelStats::LuckFlagged() const
{
    if (luckBoards <= 0) return false;
    double b = luckBoards;
    // Of 20 boards, 7 decided as won and 3 as lost give 0.5, 0.35 and 0.15, which is flagged; 9
    // and 1 also decide half, but 0.05 lost is too one-sided.
    return DecidedShare() >= 0.5 && decidedWon / b >= 0.15 && decidedLost / b >= 0.15;
}

std::string LevelStats::TextLine() const
{
    std::string used = HasUsed() ? fmt::format("{:6.1f} {:6.1f}", UsedMean(), UsedMedian())
                                 : fmt::format("{:>6} {:>6}", "-", "-");
    Spread spread = BlockSpread();
    std::string decided = luckBoards > 0 ? fmt::format("{:3.0f}%", 100.0 * DecidedShare()) : "   -";
    return fmt::format(
        "{:<5} {:>4}/{:<4} {:5.1f}%  {:<7} {}  {:>3} {:>3} {:>3} {:>3}  {:3.0f}-{:3.0f}% {:4.1f}  {}{}{}",
        Label(), wins, runs, 100.0 * WinRate(), timeLevel ? "seconds" : "moves", used, stars[0], stars[1],
        stars[2], stars[3], 100.0 * spread.low, 100.0 * spread.high, 100.0 * spread.deviation, decided,
        LuckFlagged() ? "  LUCK" : "", Notes());
}

std::string LevelStats::Notes() const
{
    std::string notes;
    if (stalled) notes += fmt::format("  ({} stalled)", stalled);
    if (chipsLost) notes += fmt::format("  ({} lost a chip)", chipsLost);
    return notes;
}

} // namespace lumorisle::levels

namespace lumorisle::levels {

std::string LevelStats::Serialize() const
{
    std::ostringstream s;
    // 17 significant digits bring a double back unchanged through text.
    s.precision(17);
    // An empty runWins is written as "-", because reading with >> skips blanks and would take the
    // first star count in its place.
    s << world << ' ' << map << ' ' << timeLevel << ' ' << runs << ' ' << wins << ' ' << stalled << ' '
      << chipsLost << ' ' << moves << ' ' << seconds << ' ' << luckBoards << ' ' << decidedWon << ' '
      << decidedLost << ' ' << (runWins.empty() ? "-" : runWins);
    for (int n : stars) s << ' ' << n;
    s << ' ' << usedByWins.size();
    for (int u : usedByWins) s << ' ' << u;
    return s.str();
}

bool LevelStats::Parse(const std::string& line, LevelStats& out)
{
    std::istringstream s(line);
    LevelStats r;
    size_t used = 0;
    s >> r.world >> r.map >> r.timeLevel >> r.runs >> r.wins >> r.stalled >> r.chipsLost >> r.moves
        >> r.seconds >> r.luckBoards >> r.decidedWon >> r.decidedLost >> r.runWins;
    if (r.runWins == "-") r.runWins.clear();
    for (int& n : r.stars) s >> n;
    s >> used;
    if (!s || used > static_cast<size_t>(r.runs) || r.runWins.size() > static_cast<size_t>(r.runs))
        return false;
    r.usedByWins.resize(used);
    for (int& u : r.usedByWins) s >> u;
    if (!s) return false;
    // Assigned only after every read has succeeded, so a failed Parse leaves the caller's object
    // as it was.
    out = std::move(r);
    return true;
}

} // namespace lumorisle::levels
