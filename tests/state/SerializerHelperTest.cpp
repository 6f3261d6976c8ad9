// Records as XML documents: the written form, lenient reading, and documents that are refused.
#include "StateTestSupport.h"

#include "state/SerializerHelper.h"

#include <functional>

using lumorisle::DateTime;
using lumorisle::SerializerHelper;

namespace {

// Checks how records become XML documents and are read back. A record names its root element in
// TypeName and passes each member with its element name to a visitor in VisitMembers, so one list
// serves both writing and reading. The three records here cover scalars, lists, fixed arrays, an
// optional member and repeated elements without a wrapper. Reading starts from a default record
// and replaces what the document holds, which is why the defaults are mostly not zero or empty.
struct Sample {
    static constexpr const char* TypeName = "Sample";
    int Count = 3;
    bool Flag = true;
    float Ratio = 0.5f;
    // Holds characters that XML treats specially. In element text < and & are escaped, while the
    // quotes are written as they are.
    std::string Name = "a<b & \"c\"";
    DateTime When = *DateTime::Parse("2024-01-02T03:04:05");
    std::vector<int> List { 1, -2 };
    std::array<bool, 3> Bits { true, false, true };
    std::array<std::array<int, 2>, 2> Grid { { { 1, 2 }, { 3, 4 } } };
    // Without a value the member has no element at all; with an empty list it is written as a
    // self-closing one.
    std::optional<std::vector<int>> Maybe;
    std::string Empty;

    // Self is a template parameter so that one function accepts const and mutable records. The
    // order of the calls is the order of the elements in the document, so moving a line changes
    // the written text.
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("Count", self.Count);
        visit("Flag", self.Flag);
        visit("Ratio", self.Ratio);
        visit("Name", self.Name);
        visit("When", self.When);
        visit("List", self.List);
        visit("Bits", self.Bits);
        visit("Grid", self.Grid);
        visit("Maybe", self.Maybe);
        visit("Empty", self.Empty);
    }
};

struct LevelData {
    static constexpr const char* TypeName = "LevelData";
    std::string Level;
    std::string chip;
    int Style = 0;
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        visit("Level", self.Level);
        visit("chip", self.chip);
        visit("Style", self.Style);
    }
};

struct LevelSetting {
    static constexpr const char* TypeName = "LevelSetting";
    std::vector<LevelData> Items;
    template <class Self, class Visit> static void VisitMembers(Self& self, Visit&& visit)
    {
        // FlatList writes each entry as its own Items element directly under the root, without an
        // enclosing list element.
        visit("Items", lumorisle::FlatList(self.Items));
    }
};

// The exact text of a default Sample, so a changed default or member order must be changed here
// too. Maybe has no element, and no line break follows the root's end tag.
const char* const SampleDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<Sample>
  <Count>3</Count>
  <Flag>true</Flag>
  <Ratio>0.5</Ratio>
  <Name>a&lt;b &amp; "c"</Name>
  <When>2024-01-02T03:04:05</When>
  <List>
    <int>1</int>
    <int>-2</int>
  </List>
  <Bits>
    <boolean>true</boolean>
    <boolean>false</boolean>
    <boolean>true</boolean>
  </Bits>
  <Grid>
    <ArrayOfInt>
      <int>1</int>
      <int>2</int>
    </ArrayOfInt>
    <ArrayOfInt>
      <int>3</int>
      <int>4</int>
    </ArrayOfInt>
  </Grid>
  <Empty />
</Sample>)";

// Adds no white space around members, so any stray text in a case comes from the case itself.
std::string Wrap(const std::string& members)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Sample>" + members + "</Sample>";
}

} // namespace

class SerializerHelperTest : public statetest::StateTest { };

TEST_F(SerializerHelperTest, WritesTheDocumentForm)
{
    EXPECT_EQ(SerializerHelper::Serialize(Sample {}), SampleDocument);
    Sample withOptional;
    // An empty list inside the optional differs from no value: it must still produce an element.
    withOptional.Maybe = std::vector<int> {};
    withOptional.List.clear();
    std::string text = SerializerHelper::Serialize(withOptional);
    EXPECT_NE(text.find("  <List />\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  <Maybe />\n"), std::string::npos) << text;
    // A plain value can be a document too; its root is then named after its type, int.
    EXPECT_EQ(SerializerHelper::Serialize(42), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<int>42</int>");
}

TEST_F(SerializerHelperTest, ReadsBackWhatItWrites)
{
    // Every member except Empty gets a value other than its default, so one that was not read back
    // would show up.
    Sample changed;
    changed.Count = -7;
    changed.Flag = false;
    changed.Ratio = 0.1f;
    // A multi-byte character and a line break inside the text must both come back unchanged.
    changed.Name = "\xE2\x98\x85 line\nbreak";
    changed.When = *DateTime::Parse("2024-05-10T12:34:56.1234567+02:00");
    // The default list has two entries, so reading an empty one must clear them.
    changed.List = {};
    changed.Bits = { false, true, false };
    changed.Grid = { { { 9, 8 }, { 7, 6 } } };
    changed.Maybe = std::vector<int> { 5 };
    auto read = SerializerHelper::Deserialize<Sample>(SerializerHelper::Serialize(changed));
    ASSERT_TRUE(read);
    // Sample has no equality operator, so the records are compared through their written form.
    EXPECT_EQ(SerializerHelper::Serialize(*read), SerializerHelper::Serialize(changed));
    // A date text with an offset is read as local time, and that kind must survive the round trip.
    EXPECT_EQ(read->When.GetKind(), DateTime::Kind::Local);
}

TEST_F(SerializerHelperTest, ReadsLeniently)
{
    // Each document is paired with a check of the record read from it. Members the document leaves
    // out keep the defaults of Sample, so the first case, with no members, must equal the default
    // document.
    const std::pair<std::string, std::function<void(const Sample&)>> cases[] = {
        { Wrap(""), [](const Sample& s) { EXPECT_EQ(SerializerHelper::Serialize(s), SampleDocument); } },
        { Wrap("<Count>8</Count><Unknown><int>1</int></Unknown>"),
            [](const Sample& s) { EXPECT_EQ(s.Count, 8); } },
        { Wrap("<Flag> 0 </Flag><Count>+5</Count>"),
            [](const Sample& s) {
                // White space around the value is ignored and 0 counts as false. The default is
                // true, so the value must really have been read.
                EXPECT_FALSE(s.Flag);
                EXPECT_EQ(s.Count, 5);
            } },
        { Wrap("<Count>1</Count><Count>2</Count>"), [](const Sample& s) { EXPECT_EQ(s.Count, 2); } },
        { Wrap("<List><int>4</int><other>1</other></List>"),
            [](const Sample& s) { EXPECT_EQ(s.List, std::vector<int> { 4 }); } },
        { Wrap("<List />"), [](const Sample& s) { EXPECT_TRUE(s.List.empty()); } },
        // A fixed-size list keeps its size: short lists fill from the start, long ones are cut.
        { Wrap("<Bits><boolean>false</boolean></Bits>"),
            [](const Sample& s) {
                // The default is true, false, true. The single stored entry changes index 0, and
                // index 2 keeps its true.
                EXPECT_EQ(s.Bits, (std::array<bool, 3> { false, false, true }));
            } },
        { Wrap("<Grid><ArrayOfInt><int>5</int><int>6</int><int>7</int></ArrayOfInt><ArrayOfInt /><ArrayOfInt "
               "/>"
               "</Grid>"),
            [](const Sample& s) {
                // The first row takes 5 and 6 and drops the 7. The empty second row keeps its
                // default 3 and 4, and the third row is ignored because the grid has only two.
                EXPECT_EQ(s.Grid, (std::array<std::array<int, 2>, 2> { { { 5, 6 }, { 3, 4 } } }));
            } },
        { Wrap("<Maybe><int>3</int></Maybe>"),
            [](const Sample& s) { EXPECT_EQ(s.Maybe, std::vector<int> { 3 }); } },
        { "<Sample><Name /><!-- note --></Sample>", [](const Sample& s) { EXPECT_EQ(s.Name, ""); } },
    };
    for (const auto& [doc, check] : cases) {
        // Prints the document with any failure inside the loop, as the cases have no names.
        SCOPED_TRACE(doc);
        auto read = SerializerHelper::Deserialize<Sample>(doc);
        ASSERT_TRUE(read);
        check(*read);
    }
}

// Unknown elements are skipped, but a known member with an unreadable value makes the whole
// document fail; no partly read record is returned.
TEST_F(SerializerHelperTest, RefusesDocumentsThatAreNotOfTheType)
{
    // Some cases sit just past a limit: 2147483648 is one more than the largest 32-bit int, and
    // February 2024 has 29 days. The bytes C0 AF are a two-byte spelling of a slash, which UTF-8
    // forbids. The NUL case gives its length, 8 + 1 + 9 = 18, because a string built from the
    // pointer alone would end at the NUL.
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "not XML", "Money=500" },
        { "unclosed", "<Sample><Count>1</Count>" },
        { "another type", "<UserModel><Count>1</Count></UserModel>" },
        { "two roots", "<Sample /><Sample />" },
        { "text beside the root", "<Sample />junk" },
        { "stray text in a record", Wrap("<Count>1</Count>junk") },
        { "stray text in a list", Wrap("<List>1</List>") },
        { "integer not decimal", Wrap("<Count>1.5</Count>") },
        { "integer too big", Wrap("<Count>2147483648</Count>") },
        { "boolean word", Wrap("<Flag>yes</Flag>") },
        { "float word", Wrap("<Ratio>half</Ratio>") },
        { "bad date", Wrap("<When>2024-02-30T00:00:00</When>") },
        { "element in a scalar", Wrap("<Count><int>1</int></Count>") },
        { "bad entry in a list", Wrap("<List><int>x</int></List>") },
        { "not UTF-8", Wrap("<Name>\xFF\xFE</Name>") },
        { "overlong UTF-8", Wrap("<Name>\xC0\xAF</Name>") },
        { "NUL", std::string("<Sample>\0</Sample>", 18) },
    };
    for (const auto& [name, doc] : cases) EXPECT_FALSE(SerializerHelper::Deserialize<Sample>(doc)) << name;
}

TEST_F(SerializerHelperTest, ReadsRepeatedElementsWithoutAWrapper)
{
    const char* doc = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelSetting>
  <Items><Level>1-1</Level><chip>07,70</chip><Style>4</Style></Items>
  <Items><Level>1-2</Level><chip>03</chip><Ignored>x</Ignored></Items>
</LevelSetting>)";
    auto read = SerializerHelper::Deserialize<LevelSetting>(doc);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Items.size(), 2u);
    EXPECT_EQ(read->Items[0].chip, "07,70");
    EXPECT_EQ(read->Items[0].Style, 4);
    EXPECT_EQ(read->Items[1].Level, "1-2");
    // The second entry has no Style element, so the default 0 of a new LevelData remains.
    EXPECT_EQ(read->Items[1].Style, 0);
    // Writing gives the full form, not the text that was read: the unknown element is gone and the
    // missing Style appears as 0.
    EXPECT_EQ(SerializerHelper::Serialize(*read),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<LevelSetting>\n"
        "  <Items>\n    <Level>1-1</Level>\n    <chip>07,70</chip>\n"
        "    <Style>4</Style>\n  </Items>\n"
        "  <Items>\n    <Level>1-2</Level>\n    <chip>03</chip>\n"
        "    <Style>0</Style>\n  </Items>\n"
        "</LevelSetting>");
}

TEST_F(SerializerHelperTest, FileOperationsCreateTheFolderAndReportFailure)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::path(::testing::TempDir()) / ("serializer-" + std::to_string(getpid()));
    // Neither folder in this path has been created, so the first write must make both.
    auto path = dir / "nested" / "sample.xml";
    Sample s;
    s.Count = 11;
    EXPECT_TRUE(SerializerHelper::XmlSerialize(s, path));
    auto read = SerializerHelper::XmlDeserialize<Sample>(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Count, 11);
    EXPECT_FALSE(SerializerHelper::XmlDeserialize<Sample>(dir / "missing.xml"));
    // With true as the third argument the call must return false, although the folder exists by
    // now.
    EXPECT_FALSE(SerializerHelper::Serialize(s, dir / "sample.bin", true));
    // path is a regular file, so no folder can be made there and the write must report failure.
    EXPECT_FALSE(SerializerHelper::XmlSerialize(s, path / "under-a-file.xml"));
    std::filesystem::remove_all(dir);
}
