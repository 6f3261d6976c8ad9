// The text forms of stored scalar values: integers, booleans, floats and date-times.
#include "state/XmlText.h"

#include <charconv>
#include <cmath>

#include "engine/FloatChars.h"

namespace lumorisle {

// Converts ints, booleans, floats and date-times to their stored text and back. The typed Parse
// overloads call the matching optional-returning parser and write out only when it yields a value,
// so a failed read leaves the caller's default in place. The number and boolean parsers cut white
// space with Trim and then need the whole remaining text to match. Strings skip both steps and are
// copied as they are.
std::string_view XmlText::Trim(std::string_view s)
{
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    // Blank or empty text ends here, which also keeps npos out of the length arithmetic below.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string XmlText::Format(int value)
{
    return std::to_string(value);
}

std::string XmlText::Format(bool value)
{
    return value ? "true" : "false";
}

std::string XmlText::Format(float value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    std::string text = engine::FloatChars::Shortest(value);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string XmlText::Format(const DateTime& value)
{
    return value.ToString();
}

std::optional<int> XmlText::ParseInt(std::string_view text)
{
    text = Trim(text);
    // from_chars takes a minus but no plus, so the plus is dropped by hand: "+12" reads as 12.
    // "+-5" has to be refused here, because the "-5" left over would parse as a number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: the error code catches missing digits and values out of range such
    // as 2147483648, the end pointer catches trailing characters, as in "12x", where reading stops
    // after 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> XmlText::ParseBool(std::string_view text)
{
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<float> XmlText::ParseFloat(std::string_view text)
{
    text = Trim(text);
    if (text == "INF") return INFINITY;
    if (text == "-INF") return -INFINITY;
    if (text == "NaN") return NAN;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // One plus has been removed by now, so a second one, as in "++1.5", is refused.
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0;
    if (!engine::FloatChars::Parse(text, value)) return std::nullopt;
    return value;
}

bool XmlText::Parse(std::string_view text, int& out)
{
    auto v = ParseInt(text);
    if (v) out = *v;
    return v.has_value();
}

bool XmlText::Parse(std::string_view text, bool& out)
{
    auto v = ParseBool(text);
    if (v) out = *v;
    return v.has_value();
}

bool XmlText::Parse(std::string_view text, float& out)
{
    auto v = ParseFloat(text);
    if (v) out = *v;
    return v.has_value();
}

bool XmlText::Parse(std::string_view text, DateTime& out)
{
    auto v = ParseDateTime(text);
    if (v) out = *v;
    return v.has_value();
}

bool XmlText::Parse(std::string_view text, std::string& out)
{
    out.assign(text);
    return true;
}

} // namespace lumorisle
