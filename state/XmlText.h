// The text forms of stored scalar values: integers, booleans, floats and date-times.
#pragma once

#include "state/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumorisle {

// Used by the XML serializer and by the scenario runner's `set` command, so both read a value the
// same way. Parsing trims surrounding white space and refuses anything else that is not the form.
class XmlText {
public:
    // Decimal, "-" for negatives.
    static std::string Format(int value);
    // "true" or "false".
    static std::string Format(bool value);
    // The shortest text that reads back to the same float; "INF", "-INF", "NaN".
    static std::string Format(float value);
    // See DateTime::ToString.
    static std::string Format(const DateTime& value);
    static std::string Format(const std::string& value) { return value; }

    // An optional sign and decimal digits within the int range.
    static std::optional<int> ParseInt(std::string_view text);
    // "true", "false", "1" or "0".
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<DateTime> ParseDateTime(std::string_view text) { return DateTime::Parse(text); }

    // The parse matching the type of out; false (out unchanged) when the text is not its form.
    static bool Parse(std::string_view text, int& out);
    static bool Parse(std::string_view text, bool& out);
    static bool Parse(std::string_view text, float& out);
    static bool Parse(std::string_view text, DateTime& out);
    // Text is taken as it is.
    static bool Parse(std::string_view text, std::string& out);

    static std::string_view Trim(std::string_view text);
};

} // namespace lumorisle
