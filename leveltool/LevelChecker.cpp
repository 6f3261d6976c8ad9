// The checks of the level file.
#include "leveltool/LevelChecker.h"

#include <algorithm>
#include <set>

#include <pugixml.hpp>

#include "board/Board.h"
#include "board/GameConfigModel.h"
#include "board/LevelData.h"
#include "board/LevelSetting.h"
#include "engine/Random.h"

namespace lumorisle::levels {

namespace {

// Reads a level file and collects problems level by level instead of stopping at the first. Check
// walks the document and numbers the levels by position; CheckLevel then parses one level's
// fields, compares its place lists with each other, and last fills a board many times to see
// whether it offers a swap. The fills come last because they need a level that passes validation.
// They also use the shared random source and colour list, and only the colour list is put back.
const char* const kFields[]
    = { "Level", "chip", "wood", "stone", "Bulkhead", "Time", "Style", "Locked", "Frozen", "Limit" };

// Row digit, then column digit: row 0, column 5 gives "05", with the leading zero that the integer
// keys below lose.
std::string PlaceText(const Point& p)
{
    return std::to_string(p.X) + std::to_string(p.Y);
}

// True when a chip at `start` can get to row 7 through cells that are not stone: it falls straight or
// slides diagonally, and swaps move it sideways.
bool ReachesBottom(const Point& start, const std::set<int>& stones)
{
    // A cell is marked when it is pushed, not when it is popped, so it enters the list at most
    // once and the search ends. The start itself is not tested for stone; the caller does that.
    bool seen[8][8] = {};
    std::vector<Point> todo { start };
    seen[start.X][start.Y] = true;
    while (!todo.empty()) {
        Point p = todo.back();
        todo.pop_back();
        if (p.X == 7) return true;
        // No step goes up, so a full row of stone below the chip cuts it off from row 7.
        const int steps[5][2] = { { 1, 0 }, { 1, -1 }, { 1, 1 }, { 0, -1 }, { 0, 1 } };
        for (const auto& s : steps) {
            int r = p.X + s[0], c = p.Y + s[1];
            if (!Board::OnBoard(r, c) || seen[r][c] || stones.count(r * 10 + c)) continue;
            seen[r][c] = true;
            todo.push_back(Point(r, c));
        }
    }
    return false;
}

void CheckLevel(pugi::xml_node item, int index, std::vector<LevelProblem>& problems)
{
    // The position alone decides the label: index 27 is world 27 / 20 + 1 = 2 and map 27 % 20 + 1
    // = 8, so "2-8".
    int world = index / LevelChecker::LevelsPerWorld + 1, map = index % LevelChecker::LevelsPerWorld + 1;
    std::string label = std::to_string(world) + "-" + std::to_string(map);
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({ label, field, message });
    };
    for (pugi::xml_node child : item.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string name = child.name();
        if (std::find(std::begin(kFields), std::end(kFields), name) == std::end(kFields))
            problem(name, "not an element of a level (a misspelt name is read as missing)");
    }
    auto text = [&](const char* name) { return std::string(item.child(name).text().get()); };
    // On a pugixml node empty() means there is no such element. One that is present but blank
    // passes here and is left to the parsing below.
    for (const char* required : { "chip", "Time", "Style" })
        if (item.child(required).empty()) problem(required, "missing");

    LevelData level = LevelSetting::ReadTexts(item);
    if (!level.Level.empty() && level.Level != label)
        problem("Level",
            "labelled \"" + level.Level + "\" but it is level " + label + " by its place in the file");

    // Only these four spellings count, in lower case. Blank text is accepted only when the element
    // is absent altogether.
    std::string bulkhead = text("Bulkhead");
    if (bulkhead == "true" || bulkhead == "1")
        level.Bulkhead = true;
    else if (!(bulkhead == "false" || bulkhead == "0"
                 || (bulkhead.empty() && item.child("Bulkhead").empty())))
        problem("Bulkhead", "\"" + bulkhead + "\" is not true or false");

    std::string style = text("Style");
    if (!LevelData::ParseInt(style, level.Style))
        problem("Style", "\"" + style + "\" is not a whole number");
    else if (level.Style < 3 || level.Style > 6)
        problem("Style", std::to_string(level.Style) + " colours; a level has 3 to 6");

    std::string why;
    bool isTime = false;
    int limit = 0;
    if (!LevelData::ParseTime(level.Time, isTime, limit, why))
        problem("Time", why);
    else if (isTime && limit >= 3600)
        problem("Time",
            std::to_string(limit) + " seconds; a time limit is shown as mm:ss and must be under an hour");

    std::vector<Point> chips, woods, stones, locks, ices, countdowns;
    std::vector<int> countdownMoves;
    // Cleared when any list cannot be parsed, so that the chip count is not judged on lists that
    // were not fully read.
    bool placesRead = true;
    auto places = [&](const char* field, const std::string& value, std::vector<Point>& out) {
        if (!LevelData::ParsePlaces(value, out, why)) {
            problem(field, why);
            placesRead = false;
        }
    };
    places("chip", level.chip, chips);
    places("wood", level.wood, woods);
    places("stone", level.stone, stones);
    places("Locked", level.Locked, locks);
    places("Frozen", level.Frozen, ices);
    if (!LevelData::ParseLimits(level.Limit, countdowns, countdownMoves, why)) {
        problem("Limit", why);
        placesRead = false;
    }
    if (placesRead && (chips.size() < 2 || chips.size() > 4))
        problem("chip", std::to_string(chips.size()) + " chips; a level has 2 to 4");

    // Every listed cell once: a cell in two lists (or twice in one) is a mistake of the designer, and
    // some pairs (a locked chip, a countdown on stone) could never be cleared.
    struct Listed {
        const char* field;
        const std::vector<Point>* list;
    };
    // The order matters: index 0 is treated as the chips and index 2 as the stones further down,
    // and seenIn runs parallel to this array.
    const Listed lists[] = { { "chip", &chips }, { "wood", &woods }, { "stone", &stones },
        { "Locked", &locks }, { "Frozen", &ices }, { "Limit", &countdowns } };
    std::set<int> seenIn[6];
    for (int i = 0; i < 6; ++i)
        for (const Point& p : *lists[i].list) {
            int key = p.X * 10 + p.Y;
            if (seenIn[i].count(key)) {
                problem(lists[i].field, "place " + PlaceText(p) + " is listed twice");
                continue;
            }
            seenIn[i].insert(key);
            // Looking only at earlier lists reports each clash once. A place in both stone and
            // Locked is found at i = 3, j = 2 and reported under Locked; a clash with a chip goes
            // under chip instead, whichever list revealed it.
            for (int j = 0; j < i; ++j)
                if (seenIn[j].count(key)) {
                    if (j == 0)
                        problem("chip",
                            "place " + PlaceText(p) + " is also in " + lists[i].field
                                + "; a chip starts on a free cell");
                    else
                        problem(lists[i].field, "place " + PlaceText(p) + " is also in " + lists[j].field);
                }
        }
    std::set<int> stoneSet(seenIn[2]);
    for (const Point& p : chips) {
        // A bottom-row chip gets this message alone. A chip on stone was already reported as a
        // clash, so its path is not searched.
        if (p.X == 7)
            problem("chip", "place " + PlaceText(p) + " is in the bottom row; it would be collected at once");
        else if (!stoneSet.count(p.X * 10 + p.Y) && !ReachesBottom(p, stoneSet))
            problem("chip", "place " + PlaceText(p) + " cannot reach the bottom row without passing stone");
    }

    // The first board must offer a swap. Only a level inside the data model can be built.
    level.Validate(label);
    if (!level.IsValid()) return;
    Board board;
    // Saved here and restored after the fills, so the check leaves this shared list as it found
    // it. A return added in between would skip the restoring.
    std::vector<int> colours = GameConfigModel::UseJewelNo;
    int dead = 0;
    for (int seed = 1; seed <= LevelChecker::FirstFillSeeds; ++seed) {
        // Seeding before each fill keeps its random draws independent of the levels checked
        // earlier.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        board.GetMissionInfo(level, world, map);
        board.ResetSprites(1);
        if (!board.FindFirstMove(nullptr, nullptr, nullptr)) ++dead;
    }
    // With the present limits, 5 dead fills of 100 pass and 6 are reported.
    if (dead > LevelChecker::MostDeadFills)
        problem("board",
            "the first board has no legal swap in " + std::to_string(dead) + " of "
                + std::to_string(LevelChecker::FirstFillSeeds) + " first fills ("
                + std::to_string(LevelChecker::MostDeadFills) + " at most)");
    GameConfigModel::UseJewelNo = colours;
}

} // namespace

std::vector<LevelProblem> LevelChecker::Check(const std::string& xmlText)
{
    std::vector<LevelProblem> problems;
    pugi::xml_document doc;
    pugi::xml_parse_result result
        = doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default, pugi::encoding_utf8);
    // Without a parsed document, or with the wrong root below, there are no levels to judge, so
    // that one problem is returned alone.
    if (!result) {
        problems.push_back({ "file", "document",
            std::string(result.description()) + " at byte " + std::to_string(result.offset) });
        return problems;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "LevelSetting") {
        problems.push_back({ "file", "document",
            std::string("the document element is \"") + root.name() + "\", not \"LevelSetting\"" });
        return problems;
    }
    int index = 0;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string(child.name()) != "Items") {
            problems.push_back({ "file", child.name(), "not a level element (levels are \"Items\")" });
            continue;
        }
        // Only Items elements advance the index, so a stray element does not shift the labels. A
        // left-out level does: without 1-3, the level labelled "1-4" is judged as 1-3 and
        // reported.
        CheckLevel(child, index++, problems);
    }
    constexpr int wanted = Worlds * LevelsPerWorld;
    // Both too few and too many are reported. Surplus levels have been checked as well, the 161st
    // under the label "9-1".
    if (index != wanted)
        problems.push_back({ "file", "Items",
            std::to_string(index) + " levels; the game has " + std::to_string(Worlds) + " islands of "
                + std::to_string(LevelsPerWorld) + " (" + std::to_string(wanted) + ")" });
    return problems;
}

} // namespace lumorisle::levels
