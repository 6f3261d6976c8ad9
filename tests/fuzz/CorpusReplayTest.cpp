// Every fuzz seed and a few hostile inputs through the fuzz entry functions, and what the readers say
// about broken input: a refused level file, a damaged save, a refused screen asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "fuzz/LevelFileFuzz.h"
#include "fuzz/RichTextFuzz.h"
#include "fuzz/ScreenAssetFuzz.h"
#include "fuzz/StoredValueFuzz.h"

namespace lumorisle::fuzz {
namespace {

namespace fs = std::filesystem;

using Entry = std::function<int(const std::uint8_t*, std::size_t)>;

// Feeds stored seeds and handmade bad inputs to four fuzz entry functions, then checks the readers
// behind them more closely. The replay tests only ask that an entry returns 0 and throws nothing,
// whatever the bytes. The later tests call the level, stored value, screen asset and text code
// directly and pin down the outcome: which reason is given, which defaults apply, what is left
// behind. Seeds are read from disk, so the corpus folders must be present when the tests run.
struct Target {
    const char* name;
    Entry entry;
};

// The table is built on the first call and shared afterwards. Each name is also the name of a
// folder under fuzz/corpus, so renaming a target means renaming its folder too.
const std::vector<Target>& Targets()
{
    static const std::vector<Target> targets = {
        {"LevelFileFuzz", FuzzLevelFile},
        {"StoredValueFuzz", FuzzStoredValue},
        {"ScreenAssetFuzz", FuzzScreenAsset},
        {"RichTextFuzz", FuzzRichText},
    };
    return targets;
}

// Binary mode keeps NULs and line endings as they are on disk. A file that can't be opened gives
// an empty string rather than an error, so a caller that depends on the content has to check it.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path CorpusDir(const std::string& target) { return fs::path(LUMORISLE_SOURCE_DIR) / "fuzz" / "corpus" / target; }

// Runs one input; a broken promise or any other exception fails the case with its message.
void RunInput(const Target& target, const std::string& input, const std::string& label)
{
    SCOPED_TRACE(std::string(target.name) + " <- " + label);
    try {
        // The length is passed along with the pointer, so bytes after a NUL are still seen.
        // Catching the exception here turns it into a failure for this input and lets the
        // remaining ones run.
        EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(CorpusReplay, EverySeedRunsCleanly)
{
    for (const Target& target : Targets()) {
        const fs::path dir = CorpusDir(target.name);
        // Iterating a missing folder would throw, so stop first with the path in the message.
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        bool any = false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            any = true;
            RunInput(target, ReadFile(entry.path()), entry.path().filename().string());
        }
        // Without this check an empty folder would pass, having replayed nothing.
        EXPECT_TRUE(any) << "no seeds in " << dir;
    }
}

// Hostile inputs for every target: each reader must refuse them or read them, never crash.
TEST(CorpusReplay, HostileInputsRunCleanly)
{
    const std::string item = "<Items><chip>70,77</chip><Time>B25</Time><Style>4</Style></Items>";
    // The readable form of the model document. It is used below cut in half and with extra text
    // after its end.
    const std::string userXml = ReadFile(CorpusDir("StoredValueFuzz") / "UserModel.xml");
    const struct {
        const char* label;
        // Has to be a std::string, because some inputs contain NULs. Those are built with an
        // explicit length, such as 31 for the split LevelSetting text; made from a plain literal
        // they would end at the first NUL.
        std::string bytes;
    } inputs[] = {
        {"empty", ""},
        {"one NUL", std::string(1, '\0')},
        {"NULs inside", std::string("<Level\0Setting>\0</LevelSetting>", 31)},
        {"huge numbers in a level",
         "<LevelSetting><Items><chip>99999999999999999999,77</chip><Time>A99999999999</Time>"
         "<Style>-99999999999</Style><Limit>34:4294967296</Limit></Items></LevelSetting>"},
        {"huge numbers in a model", "<UserModel><Money>99999999999999999999</Money><Life>-2147483649</Life></UserModel>"},
        {"huge numbers in an asset",
         R"({"size":[1e308,-1e308],"scale":1e39,"rotation":1e300,"components":[{"type":"Text","text":"x",)"
         R"("fontSize":2147483647,"bestFit":true,"minSize":-2147483648}]})"},
        {"deep XML", Repeat("<a>", 20000) + Repeat("</a>", 20000)},
        {"deep level file", "<LevelSetting>" + Repeat("<Items>", 5000) + Repeat("</Items>", 5000) + "</LevelSetting>"},
        {"many levels", "<LevelSetting>" + Repeat(item, 300) + "</LevelSetting>"},
        {"deep JSON arrays", Repeat("[", 20000) + Repeat("]", 20000)},
        {"deep JSON children", Repeat(R"({"children":[)", 200) + Repeat("]}", 200)},
        {"deep colour tags", Repeat("<color=red>", 5000) + "x" + Repeat("</color>", 5000)},
        {"unclosed tags", Repeat("<color=#", 2000)},
        {"truncated UTF-8 at the end", "caf\xC3"},
        {"truncated UTF-8 inside", "\xE2\x82" "abc\xF0\x9F\x8E"},
        {"surrogate and overlong UTF-8", "\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80"},
        {"bad Base64 padding", "QUJDREVGR0hJSktMTU5PUA=A"},
        {"Base64 with stray padding", "====QUJDREVGR0hJSktMTU5PUA=="},
        {"Base64 with unused bits set", "AAAAAAAAAAAAAAAAQR=="},
        {"a model document cut short", userXml.substr(0, userXml.size() / 2)},
        {"a model document with stray text", userXml + "tail"},
        {"only bars", "|||"},
    };
    // Every input goes to every target, not just the one it was written for, so the level reader
    // also meets JSON and the asset reader also meets XML.
    for (const Target& target : Targets())
        for (const auto& input : inputs) RunInput(target, input.bytes, input.label);
}

// ---- What the readers say about broken input --------------------------------------------------

std::string LevelDocument(const std::string& fields) { return "<LevelSetting><Items>" + fields + "</Items></LevelSetting>"; }

TEST(CorpusReplay, MalformedLevelFilesAreRefusedWithAReason)
{
    // A complete set of fields. Cases that add one bad field to it can be refused for that field
    // alone.
    const std::string good = "<chip>70,77</chip><Time>B25</Time><Style>4</Style>";
    const struct {
        std::string xml;
        // Refusal has two levels. When the document itself is unusable no items come back; when
        // one item is bad the item is kept and carries its own error.
        bool documentRefused;
        const char* reasonMentions;
    } cases[] = {
        {"", true, "level file"},
        {"<LevelSetting><Items><chip>70", true, "level file"},
        {"<Levels><Items/></Levels>", true, "\"Levels\""},
        {LevelDocument("<chip>70,7777777777</chip><Time>B25</Time><Style>4</Style>"), false, "chip"},
        {LevelDocument("<chip>70,77</chip><Time>B99999999999</Time><Style>4</Style>"), false, "Time"},
        {LevelDocument("<chip>70,77</chip><Time>B25</Time><Style>99999999999999999999</Style>"), false, "Style"},
        {LevelDocument(good + "<Limit>34:0</Limit>"), false, "Limit"},
        {LevelDocument(good + "<wood>-1</wood>"), false, "wood"},
        {LevelDocument(good + "<Bulkhead>maybe</Bulkhead>"), false, "Bulkhead"},
        {LevelDocument("<chip>70,70</chip><Time>B25</Time><Style>4</Style>"), false, "twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const LevelSetting setting = LevelSetting::Parse(c.xml);
        // One mistake must give one message: a bad field may not set off further errors.
        ASSERT_EQ(setting.Errors().size(), 1u);
        EXPECT_NE(setting.Errors()[0].find(c.reasonMentions), std::string::npos) << setting.Errors()[0];
        if (c.documentRefused) {
            EXPECT_TRUE(setting.Items.empty());
            // There is no item to look at after a refused document, and Items[0] below would be
            // out of range.
            continue;
        }
        ASSERT_EQ(setting.Items.size(), 1u);
        Board board;
        std::string why;
        // The board must turn the bad item down as well, and hand back the same reason the parser
        // stored in it.
        EXPECT_FALSE(board.GetMissionInfo(setting.Items[0], 1, 1, &why));
        EXPECT_EQ(why, setting.Items[0].error);
    }
}

// A damaged save of the coins and lives: the game starts with the defaults, and the seed itself,
// written by the real Security::Encrypt, reads back.
TEST(CorpusReplay, DamagedStoredValuesGiveDefaults)
{
    const std::string seed = ReadFile(CorpusDir("StoredValueFuzz") / "UserModel.stored");
    // ReadFile gives an empty string for a missing seed, and the edits below index and subtract
    // from its size, so a short one must stop the test here.
    ASSERT_GT(seed.size(), 32u);
    std::string flipped = seed;
    // A becomes B and anything else becomes A, so the character is sure to change. Both are Base64
    // letters, so the text still looks well formed and the damage has to be noticed some other
    // way.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    std::string badPadding = seed;
    // Puts a = before the last four characters and then drops the final one, so the length stays
    // the same: WXYZabcd would become WXYZ=abc. A check of the length alone can't catch this.
    badPadding.insert(badPadding.size() - 4, "=");
    badPadding.erase(badPadding.size() - 1);
    const struct {
        const char* label;
        std::string stored;
        // 1234 and 3 are what the intact seed holds; 500 and 6 are the defaults. Since the two
        // pairs differ, a damaged value that was read anyway would show.
        int money, life;
    } cases[] = {
        {"the seed", seed, 1234, 3},
        {"empty", "", 500, 6},
        {"shorter than the key", seed.substr(0, 15), 500, 6},
        {"cut short", seed.substr(0, seed.size() - 5), 500, 6},
        {"one character changed", flipped, 500, 6},
        {"padding inside the text", badPadding, 500, 6},
        {"plain XML", ReadFile(CorpusDir("StoredValueFuzz") / "UserModel.xml"), 500, 6},
        {"not Base64", std::string(64, '*'), 500, 6},
    };
    platform::MemoryPreferenceStore store;
    platform::HeadlessDevice device;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The store is shared by all cases, so what the last one left must go first.
        store.DeleteAll();
        // The value is filed under the model's key, and that key is itself recorded under __k__.
        // Both must be in the store before OpenStorage is called with the same __data name.
        store.SetString("__data/__k__", UserModel::StoreKey);
        store.SetString(std::string("__data/") + UserModel::StoreKey, c.stored);
        StateServices::Install(store, device);
        StateServices::OpenStorage("__data");
        EXPECT_EQ(UserModel::Instance().Money, c.money);
        EXPECT_EQ(UserModel::Instance().Life, c.life);
        // Ends this case's services so that the next case loads its own stored text. The checks
        // above are EXPECT, not ASSERT, so this line is reached even when they fail.
        StateServices::Uninstall();
    }
}

TEST(CorpusReplay, MalformedScreenAssetsAreRefusedAndLeaveNothing)
{
    const struct {
        const char* json;
        // An empty string is found in any text, so for those cases only the check that some error
        // was given has force.
        const char* reasonMentions;
    } cases[] = {
        {R"([1, 2])", "not an object"},
        {R"({"name": 5})", "string"},
        {R"({"children": [{"active": "yes"}]})", "boolean"},
        {R"({"name": "Root", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\" on Root"},
        {R"({"components": [7]})", ""},
        {R"({"prefab": "NoSuchTemplate"})", "no template"},
        {R"({"prefab": "../Screens/Pause"})", "no template"},
        {R"({"pos": ["a", "b"]})", "number"},
        {R"({"components": [{"type": "CanvasScaler", "referenceResolution": []}]})", ""},
        {R"({"components": [{"type": "CanvasScaler", "referenceResolution": [480]}]})", ""},
        // Whole numbers outside the int range were converted: undefined for 1e300, wrapped for 2^32.
        {R"({"components": [{"type": "Text", "fontSize": 2.2e102}]})", "fontSize is outside the int range"},
        {R"({"components": [{"type": "Text", "minSize": -1e10}]})", "minSize is outside the int range"},
        {R"({"components": [{"type": "InputField", "characterLimit": 4294967296}]})", "characterLimit"},
        {R"({"components": [{"type": "Image", "fillOrigin": 1e19}]})", "fillOrigin"},
    };
    engine::Engine& engine = screen::TheEngine();
    // The engine is shared and its world may already have children, so the count is compared with
    // this one and not with zero.
    const int before = engine.World()->ChildCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // Each text is valid JSON, so parse succeeds and the refusal has to come from Build.
        EXPECT_EQ(engine::SceneManager::Build(nlohmann::json::parse(c.json), engine.World(), error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reasonMentions), std::string::npos) << error;
        // A failure deep in the tree, such as the child with a bad active value, must not leave
        // its half-built parents in the world.
        EXPECT_EQ(engine.World()->ChildCount(), before);
    }
    // Eighty nested children lists around an empty object: nothing is wrong with any single level,
    // only with the depth.
    std::string deep = Repeat(R"({"children":[)", 80) + "{}" + Repeat("]}", 80), error;
    EXPECT_EQ(engine::SceneManager::Build(nlohmann::json::parse(deep), engine.World(), error), nullptr);
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    EXPECT_EQ(engine.World()->ChildCount(), before);
}

// A screen asset asking for a best-fit label of millions of points stalled the frame: the search
// stepped down one point at a time (and never moved above 2^24, where float steps of 1 vanish).
TEST(CorpusReplay, HugeBestFitFontSizesShrinkToTheBoxAtOnce)
{
    const struct {
        int fontSize, minSize;
        // Six characters at half the size each are three times the size wide, so width alone would
        // allow 70 (3 x 70 = 210). The expected 53 is lower, so it is the height of 64 that
        // decides. At 34 the text already fits and nothing shrinks.
        float fitted; // one line of "RESUME" at half the size per character in a 210 x 64 box
    } cases[] = {
        {34, 14, 34},
        {3555554, 14, 53},
        {2147483647, 14, 53},
        {2147483647, -2147483647, 53},
        {100, 60, 60}, // nothing fits: the smallest size allowed
    };
    for (const auto& c : cases) {
        engine::GameObject go("Label_Resume");
        go.SetSize({210, 64});
        auto* text = go.AddComponent<engine::Text>();
        text->SetText("RESUME");
        text->SetFontSize(c.fontSize);
        text->minSize = c.minSize;
        text->bestFit = true;
        auto measure = [](const std::string& s, float size) { return static_cast<float>(s.size()) * size * 0.5f; };
        // The comparison is exact, so the search must land on the whole point size and not merely
        // near it.
        EXPECT_EQ(text->FittedSize(measure), c.fitted) << c.fontSize << " down to " << c.minSize;
    }
}

// A tag that can't be read stays in the text, while its closing tag is still removed, as are
// surplus closing tags. In "<<b>>" only the inner tag goes, and the brackets left over are not
// scanned again as a new tag.
TEST(CorpusReplay, MalformedColourTagsStayText)
{
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"<color=#ZZZ>x</color>", "<color=#ZZZ>x"},
        {"<color=red", "<color=red"},
        {"a</color></color>b", "ab"},
        {"<color=\"#FF0000\">x</color>", "x"},
        {"<<b>>", "<>"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::RichText::Strip(c.text), c.stripped) << c.text;
}

} // namespace
} // namespace lumorisle::fuzz
