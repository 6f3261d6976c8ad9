// Parsing of the colour tags the game writes into labels and log lines.
#include "engine/RichText.h"

#include <map>

namespace engine {

namespace {
// Turns tagged label text into coloured runs in one pass from left to right. Parse asks ReadTag at
// each '<' whether a known tag starts there, keeps the open colours on a stack and cuts the text
// at colour tags. Strip joins the text of those same segments, so both agree on what counts as a
// tag.
std::optional<Color> NamedColor(const std::string& name)
{
    static const std::map<std::string, Color> names = {
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.647f, 0, 1}},  {"purple", {0.5f, 0, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}},
    };
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Reads a tag starting at text[pos] == '<'. Returns its length, or 0 when it is not a tag we know.
size_t ReadTag(const std::string& text, size_t pos, std::string& tag)
{
    size_t end = text.find('>', pos);
    if (end == std::string::npos) return 0;
    tag = text.substr(pos + 1, end - pos - 1);
    static const char* known[] = {"color=", "/color", "b", "/b", "i", "/i", "size=", "/size"};
    for (const char* k : known) {
        std::string key = k;
        // Keys ending in '=' match by prefix because a value follows; the others must match whole,
        // so "b" is a tag but "bold" is not.
        if (key.back() == '=' ? tag.rfind(key, 0) == 0 : tag == key) return end - pos + 1;
    }
    return 0;
}
} // namespace

std::vector<RichSegment> RichText::Parse(const std::string& text, Color base)
{
    std::vector<RichSegment> out;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        // Empty runs are skipped, so a colour opened and closed at once adds no segment.
        if (!current.empty()) out.push_back({current, stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        std::string tag;
        size_t len = text[i] == '<' ? ReadTag(text, i, tag) : 0;
        if (len == 0) {
            current += text[i++];
            continue;
        }
        if (tag.rfind("color=", 0) == 0) {
            std::string value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            Color c;
            std::optional<Color> parsed;
            if (!value.empty() && value[0] == '#' && Color::TryParseHex(value, c)) parsed = c;
            else parsed = NamedColor(value);
            if (!parsed) {
                // An unknown colour gives up only the '<' here; the rest of the tag is then read
                // as ordinary characters.
                current += text[i++];
                continue;
            }
            // The text gathered so far belongs to the old colour, so it goes out before the stack
            // changes.
            flush();
            stack.push_back(*parsed);
        } else if (tag == "/color") {
            flush();
            // The base colour stays at the bottom, so a surplus closing tag can't empty the stack
            // that flush reads.
            if (stack.size() > 1) stack.pop_back();
        }
        i += len;
    }
    flush();
    return out;
}

std::string RichText::Strip(const std::string& text)
{
    std::string out;
    for (auto& s : Parse(text, Color::White())) out += s.text;
    return out;
}

} // namespace engine
