// Level files for the level tool's tests, written from a few fields.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumorisle::test {

// The shipped level file's text.
inline std::string ShippedLevelText()
{
    std::ifstream in(std::string(LUMORISLE_ASSET_DIR) + "/Data/LevelSetting.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LevelXml {
    std::string Level = "1-1";
    std::string chip = "33,34";
    std::string wood, stone;
    std::string Bulkhead = "false";
    std::string Time = "B20";
    std::string Style = "4";
    std::string Locked, Frozen, Limit;
    std::string extra; // raw elements appended inside the level

    std::string Item() const
    {
        auto e = [](const char* name, const std::string& v) {
            return v.empty() ? "<" + std::string(name) + " />"
                             : "<" + std::string(name) + ">" + v + "</" + name + ">";
        };
        return "<Items>" + e("Level", Level) + e("chip", chip) + e("wood", wood) + e("stone", stone)
            + e("Bulkhead", Bulkhead) + e("Time", Time) + e("Style", Style) + e("Locked", Locked)
            + e("Frozen", Frozen) + e("Limit", Limit) + extra + "</Items>";
    }

    // A whole file of the given levels.
    static std::string File(const std::vector<LevelXml>& levels)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelSetting>\n";
        for (const LevelXml& l : levels) xml += "  " + l.Item() + "\n";
        return xml + "</LevelSetting>\n";
    }
};

} // namespace lumorisle::test
