// The text forms of request parameter values.
#include "net/RequestParam.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/FloatChars.h"

namespace lumorisle::NetWork {

namespace {

// Shortest round-trip digits, written fixed for exponents -4 to 14 and as d.dddE+XX otherwise.
std::string NumberText(double v)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // signbit tells the two zeros apart, since -0.0 compares equal to 0.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    std::string sci = engine::FloatChars::ShortestScientific(v); // "-4.99e+00"
    bool negative = sci[0] == '-';
    std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    // atoi takes the sign along: "e+20" gives 20 and "e-05" gives -5.
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // Thus 1e14 is written out as "100000000000000", while 1e15 becomes "1E+15".
    if (exponent >= -4 && exponent < 15) {
        int point = exponent + 1; // digits before the decimal point
        if (point <= 0) {
            // Example: 0.00012 has exponent -4, so point is -3 and three zeros go before "12".
            out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        } else if (static_cast<std::size_t>(point) >= digits.size()) {
            // Example: 500 has the digits "5" and point 3, so two zeros are appended.
            out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
        } else {
            // Example: 49.9 has the digits "499" and point 2, which gives "49" + "." + "9".
            out += digits.substr(0, static_cast<std::size_t>(point)) + "."
                + digits.substr(static_cast<std::size_t>(point));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::string exp = std::to_string(std::abs(exponent));
    // The exponent has at least two digits: 1.5e-5 becomes "1.5E-05".
    if (exp.size() < 2) exp = "0" + exp;
    out += std::string("E") + (exponent < 0 ? "-" : "+") + exp;
    return out;
}

} // namespace

std::string RequestParam::ValueText(const ParamValue& value)
{
    // One overload for each alternative of ParamValue, so every type matches exactly. An
    // alternative added there needs its own overload here, or it may be converted silently to
    // another type's text.
    struct {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(long long i) const { return std::to_string(i); }
        std::string operator()(double d) const { return NumberText(d); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    } text;
    return std::visit(text, value);
}

} // namespace lumorisle::NetWork
