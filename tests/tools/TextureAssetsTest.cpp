// Checks the committed pictures in assets/Textures: every sprite and frame list the game names
// exists, every level has four different chip pictures, each file is an SVG the game's loader
// draws well, and the files are exactly what tools/artgen writes.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Expands lists of names and numbering rules into paths below kTextures and checks the files found
// there. SingleSprites and FrameLists supply the names for the existence checks, SvgProblem parses
// one picture and returns the first reason to refuse it, and the last test runs the generator into
// a scratch directory and compares its output byte by byte. Several checks gather their failures
// or go on after one, so that a single run can report more than the first bad picture.
const fs::path kTextures = fs::path(LUMORISLE_ASSET_DIR) / "Textures";

const std::vector<std::string> kColours = { "Yellow", "Blue", "Red", "Green", "Purple", "White" };

// Opened as binary so that line endings are compared as they are. A file that cannot be opened
// gives an empty string, so callers that must tell the two apart check existence first.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SpriteExists(const std::string& name)
{
    // Names carry no extension, and a directory that happens to have the name does not count.
    return fs::is_regular_file(kTextures / (name + ".svg"));
}

std::vector<std::string> SingleSprites()
{
    std::vector<std::string> names;
    for (const auto& c : kColours)
        names.push_back("Jewels/Jewel_" + c);
    for (const char* n : { "Special", "Chip", "None", "Wood", "Stone", "TimeLimit_Dot", "TimeLimitAdd_Dot",
             "TimeLimit_Buff", "Coin_Dot", "Lock_Dot", "Frozen_Dot" })
        names.push_back(std::string("Jewels/Jewel_") + n);
    for (const char* n : { "Board/Grid", "Board/Wall", "Props/PropLock", "Props/Bar", "Words/Good", "Words/Great",
             "Words/Excellent", "Words/Shuffle", "Words/CompleteTip", "Home/Logo", "Backgrounds/Home",
             "Backgrounds/Map", "Map/Cloud", "Level/StarBar", "Level/StarBar_Back", "Decor/Spinner", "UI/Panel_Large",
             "UI/Panel_Medium", "UI/Panel_Small", "UI/Counter", "UI/TipBanner", "Icons/Coin", "Icons/Heart",
             "Icons/Star", "Icons/Star_Empty", "Icons/Music", "Icons/Music_Off", "Icons/Sound", "Icons/Sound_Off",
             "Icons/Hint", "Icons/Hint_Off", "Icons/Close", "Icons/Lock", "Icons/Check" })
        names.push_back(n);
    // Nine numbers in three kinds give 27 names, from Props/Prop_1 to Props/PropBig_9.
    for (int n = 1; n <= 9; ++n) {
        for (const char* kind : { "Prop_", "PropEmpty_", "PropBig_" })
            names.push_back(std::string("Props/") + kind + std::to_string(n));
    }
    // Eight numbers in six kinds give 48 names.
    for (int n = 1; n <= 8; ++n) {
        for (const char* kind : { "Backgrounds/Bg_", "Map/Island_", "Map/Totem_", "Map/TotemBig_", "Level/LevelBtn_",
                 "Level/LevelBtnDark_" })
            names.push_back(kind + std::to_string(n));
    }
    for (int n = 1; n <= 4; ++n)
        names.push_back("Decor/Fish_" + std::to_string(n));
    for (const char* c : { "Green", "Blue", "Orange", "Red" })
        names.push_back(std::string("UI/Btn_") + c);
    return names;
}

// Each name is a directory of numbered frames, not a single picture.
std::vector<std::string> FrameLists()
{
    std::vector<std::string> lists = { "Jewel_ChipBack_Sprites", "Jewel_Wood_Effect", "Jewel_Stone_Effect",
        "Jewel_Lock_Effect", "Jewel_Frozen_Effect", "treasure_Effect", "star_Effect", "Gold_Effect", "Rock_Effect",
        "xiaoshitou_Effect", "Jewel_Great_Buff_Sprites", "Jewel_Effect_Bomb_Buff_Sprites", "Jewel_Diguang_Buff_Sprites",
        "Jewel_RowClear_Buff_Sprites", "Jewel_ColumnClear_Buff_Sprites", "Jewel_RCClear_Buff_Sprites",
        "Jewel_RCClear_Effect_Buff_Sprites", "Jewel_Special_Buff_Sprites", "Jewel_hammer_Prop_Sprites",
        "Jewel_wheel_Prop_Sprites", "Jewel_arrow_Prop_Sprites", "Jewel_axe_Prop_Sprites", "Jewel_sword_Prop_Sprites",
        "Jewel_fazhang_Prop_Sprites", "Jewel_fazhang_Effect_Prop_Sprites", "Jewel_Book_Effect_Sprites",
        "Jewel_Hurry_L_Effect_Sprites", "Jewel_Hurry_T_Effect_Sprites" };
    for (const auto& c : kColours) {
        lists.push_back("Jewel_" + c + "_Effect");
        lists.push_back("Jewel_" + c + "_Bomb_Buff_Sprites");
    }
    // Changes the entries in place, so whatever was added before this loop ends up under Effects/.
    // Props/Selected lies elsewhere and therefore has to be added afterwards.
    for (auto& l : lists)
        l = "Effects/" + l;
    lists.push_back("Props/Selected");
    return lists;
}

TEST(TextureAssets, EveryNamedSpriteExists)
{
    std::vector<std::string> missing;
    for (const auto& name : SingleSprites()) {
        if (!SpriteExists(name))
            missing.push_back(name);
    }
    // The conditional is needed because front() must not be called on an empty vector.
    EXPECT_TRUE(missing.empty()) << "missing pictures, first: " << (missing.empty() ? "" : missing.front())
                                 << " (" << missing.size() << " in all)";
}

TEST(TextureAssets, FrameListsAreNumberedFromZeroWithoutGaps)
{
    for (const auto& list : FrameLists()) {
        const fs::path dir = kTextures / list;
        // Has to stop the test here: iterating over a directory that does not exist would throw.
        ASSERT_TRUE(fs::is_directory(dir)) << list;
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(dir))
            files.insert(e.path().filename().string());
        ASSERT_FALSE(files.empty()) << list;
        // With n files in the directory, 0.svg to n-1.svg must all be there, which leaves no room
        // for others. Files 0, 1 and 3 fail for lack of 2, and a stray file fails as well because
        // it raises n.
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_TRUE(files.count(std::to_string(i) + ".svg")) << list << " lacks frame " << i;
    }
}

TEST(TextureAssets, EveryLevelHasFourDifferentChips)
{
    for (int island = 1; island <= 8; ++island) {
        for (int level = 1; level <= 20; ++level) {
            std::vector<std::string> pictures;
            for (int chip = 1; chip <= 4; ++chip) {
                const std::string name =
                    "Chips/" + std::to_string(island) + "-" + std::to_string(level) + "-" + std::to_string(chip);
                // Checked before reading, since two missing files would both read as empty and
                // pass for equal pictures.
                ASSERT_TRUE(SpriteExists(name)) << name;
                pictures.push_back(ReadFile(kTextures / (name + ".svg")));
            }
            // Sorting puts equal contents side by side, so comparing neighbours is enough to find
            // any pair among the four.
            std::sort(pictures.begin(), pictures.end());
            EXPECT_EQ(std::adjacent_find(pictures.begin(), pictures.end()), pictures.end())
                << "two chips of level " << island << "-" << level << " are the same picture";
        }
    }
}

// What nanosvg draws well; anything else (text, filters, masks, CSS, <use>) is refused.
const std::set<std::string> kAllowedElements = { "svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon",
    "polyline", "line", "linearGradient", "radialGradient", "stop" };

double Number(const pugi::xml_node& n, const char* attribute)
{
    // A missing attribute reads as 0, which the size check then refuses. A unit after the number
    // is ignored, so "64px" gives 64.
    return std::atof(n.attribute(attribute).value());
}

// Returns an empty string when the document is one the game's loader draws as intended.
std::string SvgProblem(const fs::path& path)
{
    pugi::xml_document doc;
    const auto parsed = doc.load_file(path.c_str());
    if (!parsed)
        return std::string("not XML: ") + parsed.description();
    auto svg = doc.document_element();
    if (std::string(svg.name()) != "svg")
        return "root is not <svg>";
    const double w = Number(svg, "width"), h = Number(svg, "height");
    if (w <= 0 || h <= 0)
        return "no positive width and height";
    std::istringstream vb(svg.attribute("viewBox").value());
    double x = 0, y = 0, vw = 0, vh = 0;
    // Needs four numbers separated by white space; a missing attribute or one written with commas
    // ends here too.
    if (!(vb >> x >> y >> vw >> vh) || vw <= 0 || vh <= 0)
        return "no viewBox";
    // Compares proportions, not sizes: a viewBox 64 by 32 suits a picture of 128 by 64, as both
    // ratios are 2.
    if (std::abs(vw / vh - w / h) > 1e-3)
        return "viewBox and size differ in shape";

    std::set<std::string> defined;
    std::string problem;
    // A local struct cannot use the function's variables directly, so it gets pointers, which must
    // be set before traverse. Returning false from for_each ends the walk, which keeps the first
    // problem found.
    struct Walker : pugi::xml_tree_walker {
        std::set<std::string>* defined;
        std::string* problem;
        bool for_each(pugi::xml_node& n) override
        {
            // By default pugixml drops text made of white space alone, so indentation between
            // elements does not end up here.
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                *problem = "text content";
                return false;
            }
            if (n.type() != pugi::node_element)
                return true;
            const std::string name = n.name();
            if (!kAllowedElements.count(name)) {
                *problem = "element <" + name + ">";
                return false;
            }
            if (n.attribute("style") || n.attribute("class") || n.attribute("filter") || n.attribute("mask")
                || n.attribute("clip-path")) {
                *problem = "style, class, filter, mask or clip-path on <" + name + ">";
                return false;
            }
            // Nodes come in document order and ids are collected on the way, so a gradient has to
            // stand before the first shape painted with it.
            if (name == "linearGradient" || name == "radialGradient")
                defined->insert(n.attribute("id").value());
            for (const char* paint : { "fill", "stroke" }) {
                const std::string v = n.attribute(paint).value();
                if (v.rfind("url(#", 0) == 0) {
                    // Drops the five characters in front and the closing bracket: "url(#sea)" has
                    // 9 characters, so 3 are taken from position 5, giving "sea".
                    const std::string id = v.substr(5, v.size() - 6);
                    if (!defined->count(id)) {
                        *problem = "paint " + v + " used before it is defined";
                        return false;
                    }
                }
            }
            return true;
        }
    } walker;
    walker.defined = &defined;
    walker.problem = &problem;
    // Visits the nodes below the root, whose own name and size were checked above. problem stays
    // empty if the walk reaches the end.
    svg.traverse(walker);
    return problem;
}

TEST(TextureAssets, EveryPictureIsAnSvgTheLoaderDrawsWell)
{
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(kTextures)) {
        if (e.path().extension() != ".svg")
            continue;
        ++count;
        const std::string problem = SvgProblem(e.path());
        EXPECT_TRUE(problem.empty()) << fs::relative(e.path(), kTextures).string() << ": " << problem;
    }
    // An empty directory would otherwise pass without a single picture being looked at.
    EXPECT_GT(count, 0);
}

// A suite of its own: running the generator is the longest of these checks.
TEST(TextureGenerator, CommittedPicturesAreWhatItWrites)
{
    // Tries a do-nothing program first, so that a machine without Python skips the test instead of
    // failing it.
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    const fs::path out = fs::path(LUMORISLE_BINARY_DIR) / "artgen-check";
    // A run that stopped at the assertion below leaves its files behind, and they would be
    // compared as if newly written.
    fs::remove_all(out);
    // The paths are quoted because they may contain spaces. Only standard output is discarded, so
    // the generator's error messages stay visible.
    const std::string cmd = "python3 \"" + (fs::path(LUMORISLE_SOURCE_DIR) / "tools/artgen/artgen.py").string()
        + "\" --out \"" + out.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    std::vector<std::string> differing;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file())
            continue;
        const fs::path rel = fs::relative(e.path(), out);
        ++compared;
        // The same relative path links each written file to its committed one. If that one is
        // missing it reads as empty, so a picture with content is listed as differing.
        if (ReadFile(e.path()) != ReadFile(kTextures / rel))
            differing.push_back(rel.string());
    }
    // Catches a generator that reports success but writes few files, which would leave little to
    // compare.
    EXPECT_GT(compared, 1000);
    EXPECT_TRUE(differing.empty()) << differing.size() << " files differ from tools/artgen's output, first: "
                                   << (differing.empty() ? "" : differing.front())
                                   << " (run python3 tools/artgen/artgen.py and commit)";
    fs::remove_all(out);
}

} // namespace
