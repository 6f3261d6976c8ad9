// The command line: exit codes, problems on stderr, one JSON line per level, and the report's two files.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelXml.h"
#include "leveltool/LevelTool.h"

using lumorisle::levels::LevelTool;
using lumorisle::test::LevelXml;
namespace fs = std::filesystem;

namespace {

// Runs the level tool in-process through LevelTool::Run and checks its exit code and the text it
// leaves on two string streams. SetUp writes a valid two-level file into a scratch folder, and Run
// hands that file over as the default, so commands that name no file play levels 1-1 and 1-2. Each
// Run empties both streams first, so a test has to read or copy the output before it runs the next
// command. The tests expect 0 for success, 1 for a well-formed command that meets a problem, and 2
// for a bad command line.
class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of this fixture's tests apart, so one test's cleanup
        // cannot delete another's files.
        dir = fs::temp_directory_path()
            / ("lumorisle-levels-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left; a folder that does not exist
        // is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The first level keeps the default label 1-1, so only the second needs one.
        LevelXml a, b;
        a.chip = "52,55";
        b.Level = "1-2";
        b.chip = "41,46";
        b.Time = "A90";
        good = Write("good.xml", LevelXml::File({ a, b }));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps line ends as given on each platform. The temporary stream closes at the
    // end of its statement, so the file is complete before its path is returned.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    int Run(std::vector<std::string> args)
    {
        // The program name takes the place of argv[0]. It goes in before any pointer is taken,
        // because inserting may move the strings that argv points into.
        args.insert(args.begin(), "lumorisle-levels");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        out.str("");
        err.str("");
        return LevelTool::Run(static_cast<int>(argv.size()), argv.data(), good, out, err);
    }

    fs::path dir;
    std::string good;
    std::ostringstream out, err;
};

} // namespace

TEST_F(LevelToolTest, ValidateNamesEachProblemAndFailsOnAny)
{
    // Three faults in one file: a bad place, a bad Style and too few levels. All three must be
    // reported by a single run, so the check may not stop at the first.
    LevelXml broken;
    broken.chip = "33,73";
    broken.Style = "9";
    std::string bad = Write("bad.xml", LevelXml::File({ broken }));
    EXPECT_EQ(Run({ "validate", bad }), 1);
    EXPECT_NE(err.str().find("1-1: chip: place 73 is in the bottom row"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("1-1: Style: 9 colours"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("file: Items: 1 levels"), std::string::npos) << err.str();
    // An unreadable file gives 1, not 2, as the command line itself is well formed.
    EXPECT_EQ(Run({ "validate", (dir / "missing.xml").string() }), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

TEST_F(LevelToolTest, BadCommandLinesAreUsageErrors)
{
    // Covers a missing or unknown command, options without a value, values out of range, unknown
    // options and wrong numbers of file arguments. A level file for play goes behind --levels, so
    // a bare one is refused.
    const std::vector<std::vector<std::string>> lines = {
        {},
        { "fly" },
        { "play", "--runs" },
        { "play", "--runs", "0" },
        { "play", "-j", "0" },
        { "play", "--jobs" },
        { "play", "--seed", "-3" },
        { "play", "--bot", "clever" },
        { "play", "--colour", "red" },
        { "play", "file.xml" },
        { "report" },
        { "report", "a", "--world", "2" },
        { "validate", "a.xml", "b.xml" },
    };
    for (const auto& line : lines) {
        std::string text;
        for (const std::string& word : line) text += word + " ";
        EXPECT_EQ(Run(line), 2) << text;
        EXPECT_NE(err.str().find("usage:"), std::string::npos) << text;
    }
}

TEST_F(LevelToolTest, PlayJsonGivesOneLinePerLevelAndRepeatsWithTheSeed)
{
    ASSERT_EQ(Run({ "play", "--runs", "3", "--seed", "9", "--json" }), 0) << err.str();
    std::string first = out.str();
    std::istringstream lines(first);
    std::string line;
    std::vector<std::string> labels;
    while (std::getline(lines, line)) {
        // Parsing throws on anything that is not JSON, so a stray line on stdout fails the test.
        // The ordered type keeps the keys as written; the plain one would sort them and hide a
        // change of order.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(line);
        std::vector<std::string> keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys,
            (std::vector<std::string> { "level", "runs", "wins", "win_rate", "used_mean", "used_median",
                "stars", "moves", "seconds", "spread", "decided", "luck" }));
        EXPECT_EQ(j["runs"], 3);
        EXPECT_GT(j["moves"], 3);
        labels.push_back(j["level"]);
    }
    EXPECT_EQ(labels, (std::vector<std::string> { "1-1", "1-2" }));
    // The rate goes to stderr, where it does not break the JSON lines.
    EXPECT_NE(err.str().find("moves/s"), std::string::npos) << err.str();
    // The same seed gives the same results on any number of workers; only the wall times differ.
    auto withoutTimes = [](const std::string& text) {
        std::istringstream lines(text);
        std::string line, all;
        while (std::getline(lines, line)) {
            nlohmann::ordered_json j = nlohmann::ordered_json::parse(line);
            j.erase("seconds");
            all += j.dump() + "\n";
        }
        return all;
    };
    // With 5 there are more workers than the two levels, so the results may not depend on how the
    // runs are shared out.
    for (const char* jobs : { "1", "2", "5" }) {
        ASSERT_EQ(Run({ "play", "--runs", "3", "--seed", "9", "--json", "-j", jobs }), 0) << err.str();
        EXPECT_EQ(withoutTimes(out.str()), withoutTimes(first)) << jobs << " workers";
    }
    // Without --json the rate is part of the normal output and is looked for on stdout.
    ASSERT_EQ(Run({ "play", "--runs", "2", "-j", "2" }), 0);
    EXPECT_NE(out.str().find(" moves in "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("moves/s\n"), std::string::npos) << out.str();

    ASSERT_EQ(Run({ "play", "--world", "1", "--level", "2", "--runs", "2", "--bot", "random" }), 0);
    EXPECT_NE(out.str().find("1-2"), std::string::npos);
    EXPECT_EQ(out.str().find("1-1 "), std::string::npos);
    // The default file holds only island 1, so both selections match nothing: exit code 1, not a
    // usage error.
    EXPECT_EQ(Run({ "play", "--world", "3" }), 1);
    EXPECT_EQ(Run({ "play", "--world", "1", "--level", "7" }), 1);
    EXPECT_NE(err.str().find("no level 1-7"), std::string::npos);
}

TEST_F(LevelToolTest, PlayRefusesLevelsOutsideTheDataModel)
{
    LevelXml fine, broken;
    broken.Level = "1-2";
    broken.chip = "33";
    std::string file = Write("partly.xml", LevelXml::File({ fine, broken }));
    // The refused level does not stop the other: 1-1 is still played and printed, while 1-2 is
    // named on stderr and turns the exit code to 1.
    EXPECT_EQ(Run({ "play", "--levels", file, "--runs", "1", "--json" }), 1);
    EXPECT_NE(out.str().find("\"1-1\""), std::string::npos);
    EXPECT_NE(err.str().find("level 1-2"), std::string::npos);
}

TEST_F(LevelToolTest, ReportWritesTheTableAndThePlot)
{
    // SetUp makes only the parent folder, so the tool has to create this one itself.
    fs::path report = dir / "report";
    ASSERT_EQ(Run({ "report", report.string(), "--runs", "2" }), 0) << err.str();
    std::ifstream md(report / "levels.md"), svg(report / "levels.svg");
    std::stringstream mdText, svgText;
    mdText << md.rdbuf();
    svgText << svg.rdbuf();
    // The link has no folder in it, so the page finds the plot only while both files lie side by
    // side.
    EXPECT_NE(mdText.str().find("![Win rate per level](levels.svg)"), std::string::npos);
    // The 90 s come from the Time value A90 that SetUp gave level 1-2.
    EXPECT_NE(mdText.str().find("| 1-2 | 90 s | 2 | 4 |"), std::string::npos) << mdText.str();
    EXPECT_NE(svgText.str().find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svgText.str().find("<title>1-2: "), std::string::npos);
    // Two levels are not the whole set: the report says so instead of judging the targets.
    EXPECT_NE(mdText.str().find("2 levels were played; the targets are for all 160"), std::string::npos);
}
