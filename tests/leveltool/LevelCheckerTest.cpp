// The level checks: each broken rule is named with its level and field; a good level passes.
#include <algorithm>

#include <gtest/gtest.h>

#include "LevelXml.h"
#include "leveltool/LevelChecker.h"

using lumorisle::levels::LevelChecker;
using lumorisle::levels::LevelProblem;
using lumorisle::test::LevelXml;

namespace {

// Problems of the one level (the file-size problem of a one-level file left out).
std::vector<LevelProblem> LevelProblems(const LevelXml& level)
{
    std::vector<LevelProblem> all = LevelChecker::Check(LevelXml::File({ level }));
    std::vector<LevelProblem> out;
    for (const LevelProblem& p : all)
        if (p.level != "file") out.push_back(p);
    return out;
}

std::string Joined(const std::vector<LevelProblem>& problems)
{
    std::string s;
    for (const LevelProblem& p : problems) s += p.Text() + "\n";
    return s;
}

// Stone on every cell with an odd row + column: no two free cells touch, so no swap exists.
std::string Checkerboard()
{
    std::string s;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2) s += (s.empty() ? "" : ",") + std::to_string(r) + std::to_string(c);
    return s;
}

} // namespace

TEST(LevelChecker, GoodLevelHasNoProblem)
{
    LevelXml good;
    good.wood = "50,57";
    good.stone = "70";
    good.Locked = "61";
    good.Frozen = "62";
    good.Limit = "44:9";
    good.Bulkhead = "true";
    EXPECT_EQ(Joined(LevelProblems(good)), "");
}

TEST(LevelChecker, EachBrokenRuleNamesItsField)
{
    struct Case {
        const char* name;
        LevelXml level;
        const char* field;
        const char* words; // part of the message
    };
    auto with = [](auto change) {
        LevelXml l;
        change(l);
        return l;
    };
    const Case cases[] = {
        { "one chip", with([](LevelXml& l) { l.chip = "33"; }), "chip", "1 chips" },
        { "five chips", with([](LevelXml& l) { l.chip = "30,31,32,33,34"; }), "chip", "5 chips" },
        { "chip in bottom row", with([](LevelXml& l) { l.chip = "33,74"; }), "chip", "bottom row" },
        { "chip on wood", with([](LevelXml& l) { l.wood = "33"; }), "chip", "also in wood" },
        { "chip on stone", with([](LevelXml& l) { l.stone = "34"; }), "chip", "also in stone" },
        { "locked chip", with([](LevelXml& l) { l.Locked = "33"; }), "chip", "also in Locked" },
        { "frozen chip", with([](LevelXml& l) { l.Frozen = "34"; }), "chip", "also in Frozen" },
        { "countdown on a chip", with([](LevelXml& l) { l.Limit = "33:5"; }), "chip", "also in Limit" },
        { "chip listed twice", with([](LevelXml& l) { l.chip = "33,33"; }), "chip", "listed twice" },
        { "wood listed twice", with([](LevelXml& l) { l.wood = "55,55"; }), "wood", "listed twice" },
        { "wood and stone", with([](LevelXml& l) {
             l.wood = "55";
             l.stone = "55";
         }),
            "stone", "also in wood" },
        { "lock and ice", with([](LevelXml& l) {
             l.Locked = "55";
             l.Frozen = "55";
         }),
            "Frozen", "also in Locked" },
        { "countdown on stone", with([](LevelXml& l) {
             l.stone = "66";
             l.Limit = "66:4";
         }),
            "Limit", "also in stone" },
        { "walled in by stone", with([](LevelXml& l) { l.stone = "60,61,62,63,64,65,66,67"; }), "chip",
            "without passing stone" },
        { "place off the board", with([](LevelXml& l) { l.wood = "58"; }), "wood", "not a place number" },
        { "bad place text", with([](LevelXml& l) { l.Locked = "4x"; }), "Locked", "not a place number" },
        { "countdown without moves", with([](LevelXml& l) { l.Limit = "34"; }), "Limit", "place:moves" },
        { "countdown of 0", with([](LevelXml& l) { l.Limit = "44:0"; }), "Limit", "1 or more" },
        { "two colours", with([](LevelXml& l) { l.Style = "2"; }), "Style", "3 to 6" },
        { "style not a number", with([](LevelXml& l) { l.Style = "four"; }), "Style", "not a whole number" },
        { "time without limit", with([](LevelXml& l) { l.Time = "A"; }), "Time",
            "letter followed by a limit" },
        { "an hour or more", with([](LevelXml& l) { l.Time = "A3600"; }), "Time", "under an hour" },
        { "wall not boolean", with([](LevelXml& l) { l.Bulkhead = "yes"; }), "Bulkhead",
            "not true or false" },
        { "misspelt element", with([](LevelXml& l) { l.extra = "<Lock>44</Lock>"; }), "Lock",
            "not an element" },
        { "wrong label", with([](LevelXml& l) { l.Level = "2-3"; }), "Level", "level 1-1" },
        { "no first move", with([](LevelXml& l) {
             l.chip = "60,62";
             l.stone = Checkerboard();
             l.Style = "3";
         }),
            "board", "no legal swap" },
    };
    for (const Case& c : cases) {
        std::vector<LevelProblem> problems = LevelProblems(c.level);
        bool found = std::any_of(problems.begin(), problems.end(), [&](const LevelProblem& p) {
            return p.level == "1-1" && p.field == c.field && p.message.find(c.words) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name << " gave:\n" << Joined(problems);
    }
}

TEST(LevelChecker, FileNeedsEightIslandsOfTwentyLevels)
{
    std::vector<LevelXml> levels(160);
    for (int i = 0; i < 160; ++i)
        levels[static_cast<size_t>(i)].Level = std::to_string(i / 20 + 1) + "-" + std::to_string(i % 20 + 1);
    EXPECT_EQ(Joined(LevelChecker::Check(LevelXml::File(levels))), "");
    levels.pop_back();
    std::vector<LevelProblem> problems = LevelChecker::Check(LevelXml::File(levels));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].level, "file");
    EXPECT_NE(problems[0].message.find("159 levels"), std::string::npos);
}

TEST(LevelChecker, UnreadableDocumentIsOneProblem)
{
    for (const char* text : { "<LevelSetting><Items>", "<Levels></Levels>", "" }) {
        std::vector<LevelProblem> problems = LevelChecker::Check(text);
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(problems[0].level, "file") << text;
    }
}
