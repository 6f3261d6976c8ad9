// Labels: colour tags, wrapping and best fit.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RichText.h"
#include "engine/Text.h"

using namespace engine;

// Checks tag parsing, line layout and font fitting on bare objects, with no engine running. Widths
// come from small functions the tests pass in, so each one is plain arithmetic on the number of
// characters. Parsed runs are compared as text plus an eight-digit colour, and layout has to carry
// those colours into the runs of each line.
TEST(RichText, ColourTagsSplitRunsAndNest)
{
    // Closing an inner tag brings back the colour outside it, so d is orange again after the blue
    // c. A closing tag with nothing open is dropped.
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> runs; // text, colour
    } cases[] = {
        {"<color=#10B302FF>12</color>/30", {{"12", "#10B302FF"}, {"/30", "#FFFFFFFF"}}},
        {"a<color=orange>b<color=#0000FF>c</color>d</color>e",
         {{"a", "#FFFFFFFF"}, {"b", "#FFA500FF"}, {"c", "#0000FFFF"}, {"d", "#FFA500FF"}, {"e", "#FFFFFFFF"}}},
        {"<color=#ZZZ>x</color>", {{"<color=#ZZZ>x", "#FFFFFFFF"}}}, // a malformed tag stays text
        {"<b>bold</b> 5 < 6", {{"bold 5 < 6", "#FFFFFFFF"}}},
        {"</color>stray", {{"stray", "#FFFFFFFF"}}},
    };
    for (auto& c : cases) {
        auto segments = RichText::Parse(c.text, Color::White());
        std::vector<std::pair<std::string, std::string>> got;
        for (auto& s : segments) got.emplace_back(s.text, s.color.ToHex());
        EXPECT_EQ(got, c.runs) << c.text;
    }
    EXPECT_EQ(RichText::Strip("<color=#10B302FF>12</color>/30"), "12/30");
}

TEST(Text, WrapsAtWordsAndKeepsColoursAcrossLines)
{
    GameObject go("Label");
    go.SetSize({100, 200});
    auto* t = go.AddComponent<Text>();
    t->SetText("one <color=#FF0000FF>two three</color> four");
    auto measure = [](const std::string& s) { return s.size() * 10.f; };
    // At ten units a character "one two" takes 70; adding " three" makes 130 and wraps. "three
    // four" is exactly 100, which still counts as fitting.
    auto lines = t->Layout(20, 100, measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].runs[1].text, "two"); // the space that ended the line is not drawn
    ASSERT_EQ(lines[1].runs.size(), 2u);
    EXPECT_EQ(lines[1].runs[0].text, "three");
    EXPECT_EQ(lines[1].runs[0].color.ToHex(), "#FF0000FF");
    EXPECT_EQ(lines[1].runs[1].text, " four");
    EXPECT_EQ(lines[1].runs[1].color.ToHex(), "#FFFFFFFF");
    t->SetText("a\nb");
    EXPECT_EQ(t->Layout(20, 0, measure).size(), 2u);
}

TEST(Text, BestFitShrinksUntilTheTextFits)
{
    GameObject go("Label");
    go.SetSize({100, 30});
    auto* t = go.AddComponent<Text>();
    t->SetText("a long long label");
    t->SetFontSize(40);
    t->bestFit = true;
    t->minSize = 8;
    auto measure = [](const std::string& s, float size) { return s.size() * size * 0.5f; };
    // At 40 the 17 characters measure 340 across a box of 100, so the size must drop.
    float size = t->FittedSize(measure);
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 8);
    t->bestFit = false;
    EXPECT_EQ(t->FittedSize(measure), 40);
}
