// Reading the level file with pugixml, checking every level as it is read.
#include "board/LevelSetting.h"

#include <pugixml.hpp>

namespace lumorisle {

namespace {

// Takes only these four exact spellings, so "True" or " true" is refused. On failure out is left
// as it was, which lets a level keep its default.
bool ParseBool(const std::string& text, bool& out)
{
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

} // namespace

LevelData LevelSetting::ReadTexts(const pugi::xml_node& item)
{
    // pugixml gives an empty string for a missing child, so an absent element and an empty one
    // read the same here.
    auto text = [&](const char* name) { return std::string(item.child(name).text().get()); };
    LevelData level;
    level.Level = text("Level");
    level.chip = text("chip");
    level.wood = text("wood");
    level.stone = text("stone");
    level.Time = text("Time");
    level.Locked = text("Locked");
    level.Frozen = text("Frozen");
    level.Limit = text("Limit");
    return level;
}

LevelSetting LevelSetting::Parse(const std::string& xmlText)
{
    LevelSetting setting;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default,
                                                    pugi::encoding_utf8);
    if (!result) {
        setting.error = std::string("level file: ") + result.description() + " at byte " +
                        std::to_string(result.offset);
        return setting;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "LevelSetting") {
        setting.error = std::string("level file: the document element is \"") + root.name() +
                        "\", not \"LevelSetting\"";
        return setting;
    }
    int index = 0;
    for (pugi::xml_node item : root.children("Items")) {
        LevelData level = ReadTexts(item);
        // Both numbers count from 1 while index counts from 0: index 25 gives world 25 / 20 + 1 =
        // 2 and map 25 % 20 + 1 = 6, labelled "level 2-6".
        int world = index / LevelsPerWorld + 1, map = index % LevelsPerWorld + 1;
        ++index;
        auto text = [&](const char* name) { return std::string(item.child(name).text().get()); };
        std::string label = "level " + std::to_string(world) + "-" + std::to_string(map);
        if (!level.Level.empty()) label += " (\"" + level.Level + "\")";
        std::string parseError;
        std::string bulkhead = text("Bulkhead");
        // A missing Bulkhead element keeps the default false, but one that is present without text
        // is an error, since ParseBool refuses an empty string.
        if (!item.child("Bulkhead").empty() && !ParseBool(bulkhead, level.Bulkhead))
            parseError = label + ": Bulkhead: \"" + bulkhead + "\" is not true or false";
        std::string style = text("Style");
        // The first unreadable field is the one reported: a Style error does not replace a
        // Bulkhead error.
        if (!LevelData::ParseInt(style, level.Style) && parseError.empty())
            parseError = label + ": Style: \"" + style + "\" is not a whole number";
        level.Validate(label);
        // Set after Validate so that the unreadable text is reported, not a complaint about the
        // value left in its place.
        if (!parseError.empty()) level.error = parseError;
        setting.Items.push_back(std::move(level));
    }
    return setting;
}

const LevelData* LevelSetting::Get(int worldNo, int mapNo) const
{
    // Without the upper bound on mapNo, world 1 map 21 would land on index 20, which is world 2
    // map 1.
    if (worldNo < 1 || mapNo < 1 || mapNo > LevelsPerWorld) return nullptr;
    size_t index = static_cast<size_t>((worldNo - 1) * LevelsPerWorld + (mapNo - 1));
    // The pointer leads into Items, so it holds only while that vector is neither changed nor
    // destroyed. A refused level is returned too; callers tell it by IsValid().
    return index < Items.size() ? &Items[index] : nullptr;
}

std::vector<std::string> LevelSetting::Errors() const
{
    std::vector<std::string> errors;
    if (!error.empty()) errors.push_back(error);
    for (const LevelData& level : Items)
        if (!level.IsValid()) errors.push_back(level.error);
    return errors;
}

} // namespace lumorisle
