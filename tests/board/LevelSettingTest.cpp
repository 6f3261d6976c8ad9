// The level file: reading, the refusal of levels outside the data model, and the shipped file.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/GameConfigModel.h"
#include "board/LevelSetting.h"
#include "engine/Random.h"

namespace lumorisle::test {
namespace {

// The defaults describe a valid level: chips in the two bottom corners, 25 moves, four colours. A
// test that changes one field can therefore blame a refusal on that field.
struct Fields {
    std::string chip = "70,77", wood, stone, bulkhead = "false", time = "B25", style = "4", locked, frozen, limit;
};

// Fields left unset are written as empty elements, not left out. The Level text is no number on
// purpose of the tests' checks: errors still name the level as 1-2, which comes from the place in
// the file.
std::string Item(const Fields& f)
{
    return "<Items><Level>x</Level><chip>" + f.chip + "</chip><wood>" + f.wood + "</wood><stone>" + f.stone +
           "</stone><Bulkhead>" + f.bulkhead + "</Bulkhead><Time>" + f.time + "</Time><Style>" + f.style +
           "</Style><Locked>" + f.locked + "</Locked><Frozen>" + f.frozen + "</Frozen><Limit>" + f.limit +
           "</Limit></Items>";
}

std::string Doc(const std::string& items) { return "<?xml version=\"1.0\"?><LevelSetting>" + items + "</LevelSetting>"; }

TEST(LevelSetting, ReadsEveryFieldAndTheBoardParsesIt)
{
    Fields f;
    // Two digits are a place, row then column: 56 is row 5, column 6. The list is deliberately not
    // in board order, which matters for the chip numbers below.
    f.chip = "56,12";
    f.wood = "40";
    f.stone = "41,42";
    f.bulkhead = "true";
    f.time = "A90";
    f.style = "5";
    f.locked = "07";
    f.frozen = "71";
    f.limit = "34:12,35:8";
    LevelSetting s = LevelSetting::Parse(Doc(Item(f)));
    ASSERT_TRUE(s.error.empty());
    ASSERT_EQ(s.Items.size(), 1u);
    ASSERT_TRUE(s.Items[0].IsValid()) << s.Items[0].error;

    engine::Random::Seed(3);
    Board b;
    ASSERT_TRUE(b.GetMissionInfo(s.Items[0], 2, 7));
    EXPECT_EQ(b.LevelText, "Level 7");
    // The letter in front of the time picks the sort of level: with A, AorB is true, and the
    // digits after it become MainLimit.
    EXPECT_TRUE(b.AorB);
    EXPECT_EQ(b.MainLimit, 90);
    EXPECT_TRUE(b.hasBoard);
    EXPECT_EQ(b.TotalChipsCount, 2);
    EXPECT_EQ(b.Text_ChipsCollect, "0/2");
    EXPECT_EQ(b.LockPosition, (std::vector<Point>{{0, 7}}));
    EXPECT_EQ(b.FrozenPosition, (std::vector<Point>{{7, 1}}));
    // "34:12" is split over two lists: the place (3, 4) and, at the same index, its 12 moves. The
    // two must stay in step.
    EXPECT_EQ(b.TimeLimitPosition, (std::vector<Point>{{3, 4}, {3, 5}}));
    EXPECT_EQ(b.TimeLimitTime, (std::vector<int>{12, 8}));
    // Reading a level also changes this static list, five entries for style 5, so it carries over
    // to whatever uses it next.
    EXPECT_EQ(GameConfigModel::UseJewelNo.size(), 5u);
    ASSERT_EQ(b.CurrentChipPosition.size(), 2u);
    EXPECT_EQ(b.CurrentChipPosition[0], Vec2(0, 12));

    // Up to here the level was checked as lists; this call puts them on the cells.
    b.ResetSprites(1);
    // Chips are numbered in board order whatever the order of the list.
    EXPECT_EQ(b.At(1, 2).kind, JewelKind::chip);
    EXPECT_EQ(b.At(1, 2).chipNo, 1);
    // Place 12 comes before 56 on the board, so it is chip 1 although the file names it second.
    EXPECT_EQ(b.At(5, 6).chipNo, 2);
    EXPECT_EQ(b.At(4, 0).kind, JewelKind::wood);
    EXPECT_EQ(b.At(4, 2).kind, JewelKind::stone);
    EXPECT_EQ(b.At(0, 7).dot, Dot::Lock);
    EXPECT_EQ(b.At(7, 1).dot, Dot::Frozen);
    EXPECT_EQ(b.At(3, 4).dot, Dot::TimeLimit);
    EXPECT_EQ(b.At(3, 4).timeLimit, 12);
    EXPECT_EQ(b.At(3, 5).timeLimit, 8);
    EXPECT_EQ(b.At(3, 5).Tex_Limit, "8");
}

TEST(LevelSetting, MoveLevelsAndEmptyLists)
{
    // B and M both stand for a level limited by moves and must give the same result.
    for (const char* time : {"B25", "M25"}) {
        Fields f;
        f.time = time;
        LevelSetting s = LevelSetting::Parse(Doc(Item(f)));
        ASSERT_TRUE(s.Items[0].IsValid());
        Board b;
        ASSERT_TRUE(b.GetMissionInfo(s.Items[0], 1, 1));
        EXPECT_FALSE(b.AorB) << time;
        EXPECT_EQ(b.MainLimit, 25);
        // An empty element gives an empty list, not an error and not a place at (0, 0).
        EXPECT_TRUE(b.woodPosition.empty() && b.stonePosition.empty() && b.LockPosition.empty() &&
                    b.FrozenPosition.empty() && b.TimeLimitPosition.empty());
        EXPECT_EQ(b.chipPosition, (std::vector<Point>{{7, 0}, {7, 7}}));
    }
}

TEST(LevelSetting, RefusesLevelsOutsideTheDataModelNamingLevelAndField)
{
    struct Case {
        const char* name;
        Fields fields;
        // The name as written in the XML, which the error has to contain; note that the case of
        // the first letter varies.
        const char* field;
    };
    // Starts from the valid defaults and applies one change, so each case breaks one rule.
    auto with = [](auto change) {
        Fields f;
        change(f);
        return f;
    };
    // The limits are tried from just outside: 18 is column 8 and 80 is row 8, while both run from
    // 0 to 7. One and five chips are refused, as are two and seven colours. Where a chip shares
    // its cell with wood, stone, a lock or ice, the error is charged to the chip field, not to the
    // other list.
    const Case cases[] = {
        {"one chip", with([](Fields& f) { f.chip = "70"; }), "chip"},
        {"five chips", with([](Fields& f) { f.chip = "70,71,72,73,74"; }), "chip"},
        {"no chip", with([](Fields& f) { f.chip = ""; }), "chip"},
        {"chip twice", with([](Fields& f) { f.chip = "70,70"; }), "chip"},
        {"chip on wood", with([](Fields& f) { f.wood = "77"; }), "chip"},
        {"chip on stone", with([](Fields& f) { f.stone = "70"; }), "chip"},
        {"locked chip", with([](Fields& f) { f.locked = "77"; }), "chip"},
        {"frozen chip", with([](Fields& f) { f.frozen = "70"; }), "chip"},
        {"column 8", with([](Fields& f) { f.wood = "18"; }), "wood"},
        {"row 8", with([](Fields& f) { f.stone = "80"; }), "stone"},
        {"negative place", with([](Fields& f) { f.locked = "-1"; }), "Locked"},
        {"letters", with([](Fields& f) { f.frozen = "ab"; }), "Frozen"},
        {"empty piece", with([](Fields& f) { f.wood = "12,,13"; }), "wood"},
        {"limit without moves", with([](Fields& f) { f.limit = "34"; }), "Limit"},
        {"limit of 0 moves", with([](Fields& f) { f.limit = "34:0"; }), "Limit"},
        {"limit not a number", with([](Fields& f) { f.limit = "34:x"; }), "Limit"},
        {"two colours", with([](Fields& f) { f.style = "2"; }), "Style"},
        {"seven colours", with([](Fields& f) { f.style = "7"; }), "Style"},
        {"colours not a number", with([](Fields& f) { f.style = "four"; }), "Style"},
        {"time without limit", with([](Fields& f) { f.time = "A"; }), "Time"},
        {"time not a number", with([](Fields& f) { f.time = "B2x"; }), "Time"},
        {"time of zero", with([](Fields& f) { f.time = "A0"; }), "Time"},
        {"wall not a boolean", with([](Fields& f) { f.bulkhead = "yes"; }), "Bulkhead"},
    };
    for (const Case& c : cases) {
        // The refused level is the second of the first island; the first stays playable.
        LevelSetting s = LevelSetting::Parse(Doc(Item(Fields{}) + Item(c.fields)));
        // A refused level keeps its place in Items. Dropping it would give each later level the
        // number of the one before.
        ASSERT_EQ(s.Items.size(), 2u) << c.name;
        EXPECT_TRUE(s.Items[0].IsValid()) << c.name;
        EXPECT_FALSE(s.Items[1].IsValid()) << c.name;
        EXPECT_NE(s.Items[1].error.find("level 1-2"), std::string::npos) << c.name << ": " << s.Items[1].error;
        // The colon ties the match to the field label; the bare word could also turn up elsewhere
        // in the message.
        EXPECT_NE(s.Items[1].error.find(std::string(c.field) + ":"), std::string::npos) << c.name << ": " << s.Items[1].error;
        Board b;
        std::string error;
        // The board refuses such a level too and passes on the reader's own message unchanged.
        EXPECT_FALSE(b.GetMissionInfo(s.Items[1], 1, 2, &error)) << c.name;
        EXPECT_EQ(error, s.Items[1].error);
    }
}

TEST(LevelSetting, ABrokenDocumentIsAnErrorNotACrash)
{
    // Three ways to fail: no text at all, elements that are never closed, and sound XML with the
    // wrong root.
    for (const char* text : {"", "<LevelSetting><Items>", "<Levels/>"}) {
        LevelSetting s = LevelSetting::Parse(text);
        EXPECT_FALSE(s.error.empty()) << text;
        EXPECT_TRUE(s.Items.empty());
        EXPECT_EQ(s.Get(1, 1), nullptr);
    }
    LevelSetting s = LevelSetting::Parse(Doc(Item(Fields{})));
    EXPECT_NE(s.Get(1, 1), nullptr);
    EXPECT_EQ(s.Get(1, 2), nullptr);
    // Islands and levels both count from 1, and 21 is past the twenty levels of an island.
    EXPECT_EQ(s.Get(0, 1), nullptr);
    EXPECT_EQ(s.Get(1, 21), nullptr);
}

TEST(LevelSetting, DamagedFilesAreReadOrRefusedNeverMisread)
{
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    // With a fixed seed the damage is the same on each run, so a failure can be repeated.
    engine::Random::Seed(99);
    for (int round = 0; round < 400; ++round) {
        std::string damaged = original;
        // One to five characters are overwritten, starting from the undamaged text each round so
        // that damage does not pile up. The length stays the same.
        for (int k = 0; k < 1 + round % 5; ++k) {
            size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(damaged.size())));
            // The 20 characters are ones that places, limits and tags are made of, so the damaged
            // text often still looks like a level, which is harder to judge than plain rubbish.
            // The upper end of Range is not included, hence 20 for indexes 0 to 19.
            damaged[at] = "0123456789,:<>/AB x-"[engine::Random::Range(0, 20)];
        }
        LevelSetting s = LevelSetting::Parse(damaged);
        for (size_t i = 0; i < s.Items.size(); ++i) {
            const LevelData& level = s.Items[i];
            // Refusing is a correct answer. If the whole document was refused, Items is empty and
            // the round has nothing to check.
            if (!level.IsValid()) continue;
            // Whatever is accepted can be set up and filled without a fault.
            engine::Random::Seed(static_cast<std::uint64_t>(round));
            Board b;
            // Turns the place in the file into a level from 1 to 20: index 25 becomes level 6.
            ASSERT_TRUE(b.GetMissionInfo(level, 1, static_cast<int>(i % 20) + 1)) << level.error;
            b.ResetSprites(1);
            EXPECT_EQ(b.TotalChipsCount, static_cast<int>(b.chipPosition.size()));
            // TotalChipsCount comes from the list, this count from the cells. Fewer on the cells
            // would mean a chip lost under another piece, and a goal that cannot be reached.
            int chips = 0;
            for (const Jewel& j : b.cells) chips += j.kind == JewelKind::chip;
            EXPECT_EQ(chips, b.TotalChipsCount) << "every chip of an accepted level is on its board";
        }
    }
}

TEST(LevelSetting, TheShippedFileHoldsTheFirstIslandInsideTheDataModel)
{
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml");
    // Stops with the path if the file cannot be opened, before an empty text shows up as a
    // puzzling XML error.
    ASSERT_TRUE(in) << "assets/Data/LevelSetting.xml";
    std::stringstream text;
    text << in.rdbuf();
    LevelSetting s = LevelSetting::Parse(text.str());
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_GE(s.Items.size(), 20u);
    // A level is known by its place, so an island one level short would shift all the islands
    // after it.
    EXPECT_EQ(s.Items.size() % 20, 0u) << "every island has twenty levels";
    for (const LevelData& level : s.Items) EXPECT_TRUE(level.IsValid()) << level.error;
}

} // namespace
} // namespace lumorisle::test
