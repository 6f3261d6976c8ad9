// Parsing the tool's arguments and running its commands.
#include "leveltool/LevelTool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "board/GameConfigModel.h"
#include "leveltool/LevelBot.h"
#include "leveltool/LevelChecker.h"
#include "leveltool/LevelPlayer.h"
#include "leveltool/LevelReport.h"
#include "leveltool/LevelWorkers.h"

namespace lumorisle::levels {

namespace {

// Turns a command line into one Arguments value and runs validate, play or report from it,
// returning the process exit code. Validate only checks the text of a level file, while play and
// report first load it into the global GameConfigModel::LevelSetting, which PlayLevels then reads.
// PlayLevels picks the levels, hands them to LevelWorkers and collects one LevelStats per played
// level in list order. Report calls it once for the main bot and, unless that is the greedy one,
// again for greedy, then writes both sets of results to its files. Results go to one stream and
// complaints to the other.
struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    int world = 0, level = 0; // 0: all
    PlayOptions play;
    bool json = false;
    std::string levels;
    int jobs = 0; // 0: the machine's cores
    // Tells a greedy bot asked for by name from the default one, as report replaces the bot only
    // when none was named.
    bool botGiven = false;
};

// Reads in binary so the bytes arrive unchanged. An empty file gives an empty text and true:
// inserting nothing marks s as failed, but its str() still works.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The whole text has to be the number: "12x", "+5", an empty text and a value too large for T all
// fail. For an unsigned T a minus sign fails as well.
template <typename T> bool ParseNumber(const std::string& text, T& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// std::stof throws when the text holds no number or one out of range, and the catch turns that
// into false. It also stops quietly at trailing characters, so the count it used is compared with
// the length to refuse "1.5s". The test against 0 refuses negative numbers and NaN. On false, out
// may already have been changed.
bool ParseSeconds(const std::string& text, float& out)
{
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// False (with the reason in `why`) on a malformed command line.
bool Parse(int argc, const char* const* argv, Arguments& a, std::string& why)
{
    if (argc < 2) {
        why = "no command";
        return false;
    }
    a.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // meet it again as an option. "--runs -5" therefore reaches the range check and gets its
        // message rather than being called an unknown option.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                why = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--json") {
            a.json = true;
        } else if (arg == "--world" || arg == "--level" || arg == "--runs" || arg == "--candidates"
            || arg == "--rollouts" || arg == "--depth") {
            int n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) {
                why = arg + " needs a whole number of 1 or more, not \"" + v + "\"";
                return false;
            }
            // The chain of conditions below yields the chosen field itself, not its value, so n is
            // assigned straight into it. That works only while all these fields are of type int;
            // the last branch stands for --depth, the one name left.
            LookaheadSettings& l = a.play.lookahead;
            (arg == "--world"               ? a.world
                    : arg == "--level"      ? a.level
                    : arg == "--runs"       ? a.play.runs
                    : arg == "--candidates" ? l.candidates
                    : arg == "--rollouts"   ? l.rollouts
                                            : l.depth)
                = n;
        } else if (arg == "--luck-boards" || arg == "--luck-choices") {
            // Zero is accepted here, unlike for the options above, since 0 luck boards means no
            // replays.
            int n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) {
                why = arg + " needs a whole number of 0 or more, not \"" + v + "\"";
                return false;
            }
            (arg == "--luck-boards" ? a.play.luckBoards : a.play.luckChoices) = n;
        } else if (arg == "-j" || arg == "--jobs") {
            if (!value(v)) return false;
            if (!ParseNumber(v, a.jobs) || a.jobs < 1) {
                why = arg + " needs a whole number of 1 or more, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, a.play.seed)) {
                why = "--seed needs a whole number of 0 or more, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--bot") {
            if (!value(v)) return false;
            a.play.bot = v;
            a.botGiven = true;
        } else if (arg == "--levels") {
            if (!value(v)) return false;
            a.levels = v;
        } else if (arg == "--think") {
            if (!value(v)) return false;
            if (!ParseSeconds(v, a.play.thinkSeconds)) {
                why = "--think needs a number of seconds, not \"" + v + "\"";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here, because of the size test, and counts as a positional
            // argument.
            why = "unknown option " + arg;
            return false;
        } else {
            a.positional.push_back(arg);
        }
    }
    return true;
}

// Returns the exit code: 1 for an unreadable file as well as for problems found. Problems and
// their count go to err, so out gets a line only when the file has none.
int Validate(const std::string& path, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!ReadFile(path, text)) {
        err << "cannot read " << path << "\n";
        return 1;
    }
    std::vector<LevelProblem> problems = LevelChecker::Check(text);
    for (const LevelProblem& p : problems) err << p.Text() << "\n";
    if (!problems.empty()) {
        err << path << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    out << path << ": all levels are good\n";
    return 0;
}

// Loads the level file for play. False (reported) when it cannot be read at all.
bool LoadLevels(const std::string& path, std::ostream& err)
{
    std::string text;
    if (!ReadFile(path, text)) {
        err << "cannot read " << path << "\n";
        return false;
    }
    // The parsed levels have to be in this global before PlayLevels runs, as it dereferences it
    // without a test. Worker processes are forked later and so start with their own copy.
    GameConfigModel::LevelSetting = LevelSetting::Parse(text);
    if (!GameConfigModel::LevelSetting->error.empty()) {
        err << GameConfigModel::LevelSetting->error << "\n";
        return false;
    }
    return true;
}

// Plays the selected levels on `a.jobs` workers and prints each result in level order; false when a level
// was refused or missing, or the workers failed.
bool PlayLevels(
    const Arguments& a, std::vector<LevelStats>& results, std::ostream& out, std::ostream& err, bool print)
{
    const LevelSetting& setting = *GameConfigModel::LevelSetting;
    // Rounds up so that a partly filled last world counts too: if a world held 10 levels, 23 items
    // would give (23 + 9) / 10 = 3.
    int worlds = static_cast<int>(
        (setting.Items.size() + LevelSetting::LevelsPerWorld - 1) / LevelSetting::LevelsPerWorld);
    bool ok = true;
    if (a.world > worlds) {
        err << "level file has " << worlds << " islands; there is no island " << a.world << "\n";
        return false;
    }
    std::vector<LevelJob> list;
    // A zero world or level widens its loop to the full range, and a given number narrows it to
    // one pass. So --level 3 alone picks the third level of every world, and --world 2 alone picks
    // all levels of world 2.
    for (int w = a.world ? a.world : 1; w <= (a.world ? a.world : worlds); ++w)
        for (int m = a.level ? a.level : 1; m <= (a.level ? a.level : LevelSetting::LevelsPerWorld); ++m) {
            const LevelData* level = setting.Get(w, m);
            if (!level) {
                // A gap counts as an error only when the user named a world or level. When the
                // whole set is played, a last world that is not full is normal and its missing
                // levels are passed over.
                if (a.level || a.world) {
                    err << "there is no level " << w << "-" << m << " in the level file\n";
                    ok = false;
                }
                continue;
            }
            // A refused level makes the result false but does not stop the others from being
            // played.
            if (!level->IsValid()) {
                err << level->error << " (not played)\n";
                ok = false;
                continue;
            }
            list.push_back({ w, m });
        }
    if (print && !a.json)
        out << fmt::format(
            "{:<5} {:>9} {:>6}  {:<7} {:>6} {:>6}  {:>3} {:>3} {:>3} {:>3}  {:>10} {:>4}  {}\n", "level",
            "wins/runs", "rate", "used", "mean", "median", "0*", "1*", "2*", "3*", "blocks", "sd", "decided");
    // Puts the header and the refusals out before the play starts, so they come ahead of the
    // results even when both streams end up in the same place.
    out << std::flush;
    err << std::flush;
    auto start = std::chrono::steady_clock::now();
    long moves = 0;
    int jobs = a.jobs > 0 ? a.jobs : LevelWorkers::DefaultJobs();
    // The callback runs in this process, one call at a time and in list order, even when workers
    // play the levels. That is why it can print, add to moves and append to results without a
    // lock, and why it can ignore the index.
    bool played = LevelWorkers::Play(list, a.play, jobs, [&](size_t, const LevelStats& stats) {
        if (print) out << (a.json ? stats.JsonLine() : stats.TextLine()) << "\n" << std::flush;
        moves += stats.moves;
        results.push_back(stats);
    });
    if (!played) {
        // Levels finished before the failure have already been printed and remain in results.
        err << "the workers playing the levels failed\n";
        ok = false;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The worker count shown is capped by the number of levels, as Play caps it: 16 jobs for 5
    // levels are reported as 5. An empty list is reported as 1.
    if (print) {
        // How fast it went, where a JSON reader does not trip over it.
        (a.json ? err : out) << fmt::format("{} moves in {:.2f} s on {} worker{}: {:.0f} moves/s\n", moves,
            seconds, std::min<size_t>(static_cast<size_t>(jobs), std::max<size_t>(list.size(), 1)),
            jobs == 1 ? "" : "s", seconds > 0 ? static_cast<double>(moves) / seconds : 0.0);
    }
    return ok;
}

} // namespace

// Returned rather than printed, because Run sends it to out when help is asked for and to err
// after a usage error.
std::string LevelTool::Usage()
{
    return "usage:\n"
           "  lumorisle-levels validate [FILE]\n"
           "      checks every level; prints each problem with its level and field; exit 1 when any\n"
           "  lumorisle-levels play [--world W] [--level M] [--runs N] [--seed S] [--bot NAME] [--json]\n"
           "                        [--levels FILE] [--think SECONDS] [-j JOBS]\n"
           "      plays each selected level N times (100) with the bot (greedy, lookahead or random; greedy) "
           "and prints\n"
           "      wins, win rate, moves or seconds used by the wins (mean, median) and the stars; --json: "
           "one\n"
           "      JSON object per level. The same seed (1) gives the same output. --think: the bot's "
           "thinking\n"
           "      time before each swap, which runs the clock of time levels (1.5). -j: worker processes\n"
           "      (the machine's cores); the results are the same for any number. The last line gives the\n"
           "      moves made and how fast (on stderr with --json, where \"moves\" and \"seconds\" are the\n"
           "      level's swaps and wall time)\n"
           "      lookahead: --candidates C (6) swaps, each played --rollouts R (4) times --depth D (3) "
           "moves\n"
           "      ahead with the greedy bot; more is stronger and slower. Luck: the win rate of 10 blocks\n"
           "      of runs (lowest-highest, standard deviation), and the share of first boards that decide\n"
           "      the attempt: the first --luck-boards B (20) boards replayed with --luck-choices K (5) "
           "move\n"
           "      choices in all, a quarter of the swaps random; LUCK marks a level that mostly depends on "
           "it\n"
           "  lumorisle-levels report DIR [--runs N] [--seed S] [--bot NAME] [--levels FILE] [-j JOBS]\n"
           "      plays the whole set with the bot (lookahead), and with the greedy bot beside it, and "
           "writes\n"
           "      DIR/levels.md (table, targets, luck) and DIR/levels.svg (plot)\n"
           "FILE defaults to the shipped level file.\n";
}

// Tests the command line, the help commands and the bot name before the command itself, so a
// mistake in those returns 2 before any level file is read. Play and report load the level file
// only after their own arguments have been accepted.
int LevelTool::Run(int argc, const char* const* argv, const std::string& defaultLevelFile, std::ostream& out,
    std::ostream& err)
{
    // The board logs every chip's fall; a bot makes thousands of them.
    spdlog::set_level(spdlog::level::warn);
    Arguments a;
    std::string why;
    if (!Parse(argc, argv, a, why)) {
        err << "lumorisle-levels: " << why << "\n" << Usage();
        return 2;
    }
    if (a.command == "help" || a.command == "--help" || a.command == "-h") {
        out << Usage();
        return 0;
    }
    // This bot is made only to test the name and is dropped at once; each job creates its own. The
    // test comes before the choice of command, so validate refuses an unknown bot too.
    if (!LevelBot::Create(a.play.bot)) {
        err << "lumorisle-levels: unknown bot \"" << a.play.bot << "\" (greedy, lookahead, random)\n"
            << Usage();
        return 2;
    }
    std::string levelFile = a.levels.empty() ? defaultLevelFile : a.levels;

    if (a.command == "validate") {
        if (a.positional.size() > 1 || a.json || a.world || a.level) {
            err << "lumorisle-levels: validate takes one file at most\n" << Usage();
            return 2;
        }
        // A file given as a positional argument wins over --levels, which in turn wins over the
        // default file.
        return Validate(a.positional.empty() ? levelFile : a.positional[0], out, err);
    }
    if (a.command == "play") {
        if (!a.positional.empty()) {
            err << "lumorisle-levels: play takes no file argument (use --levels FILE)\n" << Usage();
            return 2;
        }
        if (!LoadLevels(levelFile, err)) return 1;
        std::vector<LevelStats> results;
        return PlayLevels(a, results, out, err, true) ? 0 : 1;
    }
    if (a.command == "report") {
        if (a.positional.size() != 1 || a.world || a.level || a.json) {
            err << "lumorisle-levels: report takes one directory and plays the whole set\n" << Usage();
            return 2;
        }
        // The report measures difficulty as a good player meets it, unless told otherwise.
        if (!a.botGiven) a.play.bot = "lookahead";
        if (!LoadLevels(levelFile, err)) return 1;
        std::filesystem::path dir = a.positional[0];
        std::error_code ec;
        // The return value is also false when the directory already exists, so only the error code
        // tells a real failure.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            err << "cannot make " << dir.string() << ": " << ec.message() << "\n";
            return 1;
        }
        std::vector<LevelStats> results, beside;
        // When ok is false the report is still written from the levels that were played; only the
        // exit code shows it.
        bool ok = PlayLevels(a, results, out, err, true);
        // The greedy bot's figures beside a stronger bot's, for comparison (no luck replays: they are
        // the main bot's).
        std::string besideBot = a.play.bot == "greedy" ? "" : "greedy";
        // With greedy as the main bot there is no second run, so beside stays empty and so does
        // the name handed to LevelReport.
        if (!besideBot.empty()) {
            // The copy differs only in the bot and the luck replays. Levels, runs and seed stay
            // the same, which is what makes the two win rates comparable.
            Arguments g = a;
            g.play.bot = besideBot;
            g.play.luckBoards = 0;
            out << "beside it, the " << besideBot << " bot:\n";
            // PlayLevels stands to the left of && so that it runs even when ok is already false.
            ok = PlayLevels(g, beside, out, err, true) && ok;
        }
        const LookaheadSettings& l = a.play.lookahead;
        // Describes the settings in use, to be printed in the report. The luck boards are capped
        // by the runs, so 20 boards with 10 runs read as 10, and the frame time is turned into a
        // rate: 0.02 s gives 50 frames per second.
        std::string how = fmt::format(
            "Bot `{}`{}, {} runs per level, seed {}, {:g} s of thinking before each swap, "
            "{:g} frames per second; luck: {} first boards per level replayed with {} move "
            "choices each.{}",
            a.play.bot,
            a.play.bot == "lookahead" ? fmt::format(
                " ({} swaps, {} futures each, {} moves deep)", l.candidates, l.rollouts, l.depth)
                                      : "",
            a.play.runs, a.play.seed, a.play.thinkSeconds, 1.0 / a.play.frameSeconds,
            std::min(a.play.luckBoards, a.play.runs), a.play.luckChoices,
            besideBot.empty() ? ""
                              : " The `" + besideBot + "` bot's win rates beside them, same runs and seeds.");
        std::ofstream md(dir / "levels.md", std::ios::binary);
        md << LevelReport::Markdown(
            results, a.play.bot, beside, besideBot, *GameConfigModel::LevelSetting, "levels.svg", how);
        std::ofstream svg(dir / "levels.svg", std::ios::binary);
        svg << LevelReport::Svg(results, a.play.bot, beside, besideBot);
        // A stream that could not be opened ignores what is written to it and stays failed, so
        // this one test after both writes covers opening as well.
        if (!md || !svg) {
            err << "cannot write the report into " << dir.string() << "\n";
            return 1;
        }
        // Missed targets are listed for the reader but leave the exit code alone.
        for (const std::string& p : LevelReport::TargetProblems(results))
            err << "target missed: " << p << "\n";
        out << "wrote " << (dir / "levels.md").string() << " and " << (dir / "levels.svg").string() << "\n";
        return ok ? 0 : 1;
    }
    err << "lumorisle-levels: unknown command \"" << a.command << "\"\n" << Usage();
    return 2;
}

} // namespace lumorisle::levels
