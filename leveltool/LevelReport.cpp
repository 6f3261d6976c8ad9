// Writing the report's table, summary, target checks and plot.
#include "leveltool/LevelReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "leveltool/LevelChecker.h"

namespace lumorisle::levels {

namespace {

constexpr int kWorlds = LevelChecker::Worlds;
constexpr int kPerWorld = LevelChecker::LevelsPerWorld;

struct Island {
    int levels = 0;
    double sum = 0, low = 2, high = -1, finale = -1;
    double Mean() const { return levels ? sum / levels : 0; }
};

std::map<int, Island> Islands(const std::vector<LevelStats>& stats)
{
    std::map<int, Island> islands;
    for (const LevelStats& s : stats) {
        Island& i = islands[s.world];
        double r = s.WinRate();
        ++i.levels;
        i.sum += r;
        i.low = std::min(i.low, r);
        i.high = std::max(i.high, r);
        if (s.map == kPerWorld) i.finale = r;
    }
    return islands;
}

std::string Percent(double rate)
{
    return fmt::format("{:.0f} %", 100.0 * rate);
}

int CountPlaces(const std::string& text)
{
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1;
}

// How many levels of an island use each obstacle, the wall and the clock: "wood 12, time 3".
std::string IslandHolds(const LevelSetting& levels, int world)
{
    const char* names[] = { "wood", "stone", "lock", "ice", "countdown", "wall", "time" };
    int counts[7] = {};
    for (int m = 1; m <= kPerWorld; ++m) {
        const LevelData* l = levels.Get(world, m);
        if (!l) continue;
        counts[0] += CountPlaces(l->wood) > 0;
        counts[1] += CountPlaces(l->stone) > 0;
        counts[2] += CountPlaces(l->Locked) > 0;
        counts[3] += CountPlaces(l->Frozen) > 0;
        counts[4] += CountPlaces(l->Limit) > 0;
        counts[5] += l->Bulkhead;
        counts[6] += !l->Time.empty() && l->Time[0] == 'A';
    }
    std::string out;
    for (int i = 0; i < 7; ++i)
        if (counts[i]) out += fmt::format("{}{} {}", out.empty() ? "" : ", ", names[i], counts[i]);
    return out.empty() ? "plain boards" : out;
}

} // namespace

std::string LevelReport::Features(const LevelData& level)
{
    std::vector<std::string> parts;
    auto add = [&](const char* name, const std::string& text) {
        if (int n = CountPlaces(text)) parts.push_back(fmt::format("{} {}", name, n));
    };
    add("wood", level.wood);
    add("stone", level.stone);
    add("lock", level.Locked);
    add("ice", level.Frozen);
    add("countdown", level.Limit);
    if (level.Bulkhead) parts.push_back("wall");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out.empty() ? "—" : out;
}

std::vector<std::string> LevelReport::TargetProblems(
    const std::vector<LevelStats>& stats, const DifficultyTargets& t)
{
    std::vector<std::string> problems;
    if (static_cast<int>(stats.size()) != kWorlds * kPerWorld) {
        problems.push_back(fmt::format(
            "{} levels were played; the targets are for all {}", stats.size(), kWorlds * kPerWorld));
        return problems;
    }
    std::map<int, Island> islands = Islands(stats);
    std::map<std::pair<int, int>, double> rate;
    for (const LevelStats& s : stats) rate[{ s.world, s.map }] = s.WinRate();
    for (const LevelStats& s : stats) {
        double r = s.WinRate();
        if (r < t.floor)
            problems.push_back(
                fmt::format("{} is won {}, below the floor of {}", s.Label(), Percent(r), Percent(t.floor)));
        if (s.world == 1 && r < t.firstIslandMin)
            problems.push_back(fmt::format(
                "{} is won {}; island 1 needs {} or more", s.Label(), Percent(r), Percent(t.firstIslandMin)));
        double finale = islands[s.world].finale;
        if (s.map != kPerWorld && r <= finale)
            problems.push_back(fmt::format("{} ({}) is as hard as the finale of island {} ({}) or harder",
                s.Label(), Percent(r), s.world, Percent(finale)));
        if (s.world <= t.luckFreeIslands && s.LuckFlagged())
            problems.push_back(fmt::format("{} depends mostly on luck ({} of its first boards decide it)",
                s.Label(), Percent(s.DecidedShare())));
    }
    for (int w = 1; w < kWorlds; ++w) {
        double finale = islands[w].finale, after = rate[{ w + 1, 1 }];
        if (after < finale + t.breather - 1e-9)
            problems.push_back(fmt::format("{}-1 ({}) is not {} points easier than the finale {}-{} ({})",
                w + 1, Percent(after), static_cast<int>(std::lround(t.breather * 100)), w, kPerWorld,
                Percent(finale)));
        if (islands[w + 1].Mean() > islands[w].Mean())
            problems.push_back(fmt::format("island {} ({} on average) is easier than island {} ({})", w + 1,
                Percent(islands[w + 1].Mean()), w, Percent(islands[w].Mean())));
    }
    return problems;
}

std::string LevelReport::Markdown(const std::vector<LevelStats>& stats, const std::string& bot,
    const std::vector<LevelStats>& beside, const std::string& besideBot, const LevelSetting& levels,
    const std::string& plotFile, const std::string& how)
{
    std::map<std::pair<int, int>, const LevelStats*> other;
    for (const LevelStats& s : beside) other[{ s.world, s.map }] = &s;
    std::map<int, Island> otherIslands = Islands(beside);
    bool hasBeside = !beside.empty();

    std::string md;
    md += "# Level difficulty\n\n";
    md += "Written by `lumorisle-levels report`; do not edit by hand. " + how + "\n\n";
    md += "![Win rate per level](" + plotFile + ")\n\n";

    md += fmt::format(
        "## Islands\n\nWhat the levels of each island hold (the number of levels with it), and how "
        "often the `{}` bot wins them{}. Luck-flagged: levels whose outcome depends mostly on the "
        "first board.\n\n",
        bot, hasBeside ? fmt::format(" (the `{}` bot's mean beside it)", besideBot) : "");
    md += fmt::format(
        "| Island | Levels | Holds | Mean win rate | Lowest | Highest | Finale | {}Luck-flagged "
        "|\n|---|---|---|---|---|---|---|{}---|\n",
        hasBeside ? "Mean, " + besideBot + " | " : "", hasBeside ? "---|" : "");
    for (const auto& [world, island] : Islands(stats)) {
        int flagged = 0;
        for (const LevelStats& s : stats) flagged += s.world == world && s.LuckFlagged();
        md += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {}{} |\n", world, island.levels,
            IslandHolds(levels, world), Percent(island.Mean()), Percent(island.low), Percent(island.high),
            island.finale >= 0 ? Percent(island.finale) : "—",
            hasBeside ? (otherIslands.count(world) ? Percent(otherIslands[world].Mean()) : "—") + " | " : "",
            flagged);
    }

    DifficultyTargets t;
    md += fmt::format(
        "\n## Targets\n\nWith the `{}` bot: island 1 won {} or more; each island's finale its "
        "hardest level and the first level after it at least {} points easier; no island easier "
        "on average than the one before; no level below {}; no luck-flagged level in islands 1–{}.\n\n",
        bot, Percent(t.firstIslandMin), static_cast<int>(std::lround(t.breather * 100)), Percent(t.floor),
        t.luckFreeIslands);
    std::vector<std::string> problems = TargetProblems(stats, t);
    if (problems.empty()) md += "All targets hold.\n";
    for (const std::string& p : problems) md += "- Missed: " + p + "\n";

    md += fmt::format(
        "\n## Levels\n\nWin rate over all runs of the `{}` bot{}; moves (or seconds, on time levels) "
        "used are those of its won runs; stars count its runs ending with 0 (lost), 1, 2 and 3 "
        "stars. Spread: the lowest and highest win rate of 10 blocks of runs and their standard "
        "deviation. Decided: the share of replayed first boards won or lost with nearly every move "
        "choice; **luck** marks a level where at least half the boards decide it, both ways.\n\n",
        bot, hasBeside ? fmt::format(", beside the `{}` bot's", besideBot) : "");
    md += fmt::format(
        "| Level | Limit | Chips | Colours | Obstacles | Wins | Win rate | {}Spread | Decided | "
        "Used mean | Used median | Stars 0/1/2/3 |\n",
        hasBeside ? besideBot + " | " : "");
    md += fmt::format("|---|---|---|---|---|---|---|{}---|---|---|---|---|\n", hasBeside ? "---|" : "");
    for (const LevelStats& s : stats) {
        const LevelData* level = levels.Get(s.world, s.map);
        std::string limit = "?", chips = "?", colours = "?", features = "?";
        if (level) {
            limit = level->Time.size() > 1 ? level->Time.substr(1) + (level->Time[0] == 'A' ? " s" : " moves")
                                           : level->Time;
            chips = std::to_string(CountPlaces(level->chip));
            colours = std::to_string(level->Style);
            features = Features(*level);
        }
        std::string label = s.map == kPerWorld ? "**" + s.Label() + "**" : s.Label();
        LevelStats::Spread spread = s.BlockSpread();
        std::string otherRate;
        if (hasBeside) {
            auto it = other.find({ s.world, s.map });
            otherRate = (it != other.end() ? Percent(it->second->WinRate()) : "—") + " | ";
        }
        std::string decided
            = s.luckBoards > 0 ? Percent(s.DecidedShare()) + (s.LuckFlagged() ? " **luck**" : "") : "—";
        md += fmt::format(
            "| {} | {} | {} | {} | {} | {}/{} | {} | {}{}–{} ({:.0f}) | {} | {} | {} | {}/{}/{}/{} |\n",
            label, limit, chips, colours, features, s.wins, s.runs, Percent(s.WinRate()), otherRate,
            Percent(spread.low), Percent(spread.high), 100.0 * spread.deviation, decided,
            s.HasUsed() ? fmt::format("{:.1f}", s.UsedMean()) : "—",
            s.HasUsed() ? fmt::format("{:g}", s.UsedMedian()) : "—", s.stars[0], s.stars[1], s.stars[2],
            s.stars[3]);
    }
    return md;
}

std::string LevelReport::Svg(const std::vector<LevelStats>& stats, const std::string& bot,
    const std::vector<LevelStats>& beside, const std::string& besideBot)
{
    const double W = 1000, H = 400, left = 56, right = 16, top = 56, bottom = 44;
    const double plotW = W - left - right, plotH = H - top - bottom;
    const int n = std::max<int>(static_cast<int>(stats.size()), 1);
    auto x = [&](int i) { return left + plotW * (i + 0.5) / n; };
    auto y = [&](double rate) { return top + plotH * (1.0 - rate); };
    DifficultyTargets t;

    std::string svg;
    svg += fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n",
        W, H);
    svg += fmt::format("<rect width=\"{}\" height=\"{}\" fill=\"#ffffff\"/>\n", W, H);
    svg += fmt::format("<text x=\"{}\" y=\"22\" font-size=\"15\" font-weight=\"bold\">Win rate per level "
                       "({} bot{})</text>\n",
        left, bot, beside.empty() ? "" : ", " + besideBot + " bot beside it");
    // Island bands, alternately shaded, labelled at the bottom.
    for (int w = 0; w * kPerWorld < n; ++w) {
        double x0 = left + plotW * (w * kPerWorld) / n,
               x1 = left + plotW * std::min(n, (w + 1) * kPerWorld) / n;
        if (w % 2 == 0)
            svg += fmt::format("<rect x=\"{:.1f}\" y=\"{}\" width=\"{:.1f}\" height=\"{}\" fill=\"#eef3f8\" "
                               "stroke=\"none\"/>\n",
                x0, top, x1 - x0, plotH);
        svg += fmt::format(
            "<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\" fill=\"#445\">Island {}</text>\n",
            (x0 + x1) / 2, top + plotH + 30, w + 1);
    }
    // The island 1 minimum and the floor.
    if (n >= kPerWorld) {
        double x1 = left + plotW * kPerWorld / n;
        svg += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#2e8b57\" "
                           "stroke-dasharray=\"5,3\"/>\n",
            left, y(t.firstIslandMin), x1, y(t.firstIslandMin));
    }
    svg += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#c0392b\" "
                       "stroke-dasharray=\"5,3\"/>\n",
        left, y(t.floor), left + plotW, y(t.floor));
    for (int p = 0; p <= 100; p += 20) {
        svg += fmt::format(
            "<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#ccc\" stroke-width=\"0.5\"/>\n",
            left, y(p / 100.0), left + plotW, y(p / 100.0));
        svg += fmt::format(
            "<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{} %</text>\n", left - 6, y(p / 100.0) + 4, p);
    }
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#333\"/>\n",
        left, top, plotW, plotH);
    // The spread of the main bot across seed blocks, a bar per level.
    for (int i = 0; i < static_cast<int>(stats.size()); ++i) {
        LevelStats::Spread s = stats[static_cast<size_t>(i)].BlockSpread();
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#9bbbd9\" "
            "stroke-width=\"3\"/>\n",
            x(i), y(s.high), y(s.low));
    }
    // The bot beside, a grey line; the main bot's line and marks, finales larger and red, luck ringed.
    auto line = [&](const std::vector<LevelStats>& series, const char* colour, const char* dash) {
        std::string points;
        for (int i = 0; i < static_cast<int>(series.size()); ++i)
            points += fmt::format(
                "{}{:.1f},{:.1f}", i ? " " : "", x(i), y(series[static_cast<size_t>(i)].WinRate()));
        svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.2\"{} points=\"{}\"/>\n",
            colour, dash, points);
    };
    if (!beside.empty()) line(beside, "#888888", " stroke-dasharray=\"3,2\"");
    line(stats, "#1f5f99", "");
    for (int i = 0; i < static_cast<int>(stats.size()); ++i) {
        const LevelStats& s = stats[static_cast<size_t>(i)];
        bool finale = s.map == kPerWorld;
        svg += fmt::format("<g><title>{4}: {5}{6}</title><circle cx=\"{0:.1f}\" cy=\"{1:.1f}\" r=\"{2}\" "
                           "fill=\"{3}\" stroke=\"none\"/></g>\n",
            x(i), y(s.WinRate()), finale ? 4 : 2, finale ? "#c0392b" : "#1f5f99", s.Label(),
            Percent(s.WinRate()), s.LuckFlagged() ? ", luck" : "");
        if (s.LuckFlagged())
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"none\" stroke=\"#e67e22\" "
                               "stroke-width=\"1.5\"/>\n",
                x(i), y(s.WinRate()));
    }
    double lx = left;
    auto legend = [&](const std::string& text, const char* colour) {
        svg += fmt::format("<text x=\"{:.0f}\" y=\"42\" fill=\"{}\">{}</text>\n", lx, colour, text);
        lx += 9.0 * static_cast<double>(text.size()) + 24;
    };
    legend("— " + bot, "#1f5f99");
    if (!beside.empty()) legend("- - " + besideBot, "#666666");
    legend("| spread of 10 seed blocks", "#6d95bd");
    legend("● island finale", "#c0392b");
    legend("○ luck-flagged", "#e67e22");
    legend("- - targets", "#2e8b57");
    svg += "</svg>\n";
    return svg;
}

} // namespace lumorisle::levels
