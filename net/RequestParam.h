// One parameter of a network request: a key and a string, integer, number or boolean value.
#pragma once

#include <string>
#include <variant>

namespace lumorisle::NetWork {

// std::monostate is an absent value: the pair is signed but not sent (and logged as an error).
// A string literal is a string; long and unsigned values are 64-bit integers; float is a number.
using ParamValue = std::variant<std::monostate, std::string, int, long long, double, bool>;

struct RequestParam {
    std::string key;
    ParamValue value;

    bool HasValue() const { return !std::holds_alternative<std::monostate>(value); }
    // The value's text on the wire and in signatures: integers in decimal, numbers in their
    // shortest form that reads back the same with "." as the decimal point (5.0 → "5", 4.99 →
    // "4.99", 1e20 → "1E+20"), booleans "True"/"False", strings as they are, absent → "".
    std::string ValueText() const { return ValueText(value); }
    static std::string ValueText(const ParamValue& value);
};

} // namespace lumorisle::NetWork
