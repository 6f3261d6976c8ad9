// <charconv> for floats where the standard library has it; printf digits and a round trip where not.
#include "engine/FloatChars.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::string FloatChars::Shortest(float value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string FloatChars::ShortestScientific(double value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, end);
}

bool FloatChars::Parse(std::string_view text, float& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

#else

std::string FloatChars::Shortest(float value)
{
    return ShortestFromPrintf(value);
}

std::string FloatChars::ShortestScientific(double value)
{
    return ShortestScientificFromPrintf(value);
}

bool FloatChars::Parse(std::string_view text, float& value)
{
    return ParseThroughStream(text, value);
}

#endif

namespace {

struct Digits {
    bool negative = false;
    std::string digits; // no leading or trailing zeros, except "0" for zero
    int exponent = 0; // of the first digit
};

// The fewest significant digits that read back as the same number. printf's correctly rounded
// digits are the nearest of their length, but just above a power of two the gap below a number is
// half the gap above, so the next digit string up may read back when the nearest does not: of the
// nearest and its two neighbours, the closest one that reads back wins.
template <typename F> Digits ShortestDigits(F value, int maxDigits)
{
    Digits d;
    d.negative = std::signbit(value);
    F magnitude = std::fabs(value);
    if (magnitude == 0) {
        d.digits = "0";
        return d;
    }
    auto readBack = [](const std::string& text) {
        return sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(text.c_str(), nullptr))
                                          : static_cast<F>(std::strtod(text.c_str(), nullptr));
    };
    char buffer[64];
    for (int precision = 1; precision <= maxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
        std::string text = buffer; // "d.ddde+XX"
        std::size_t e = text.find_first_of("eE");
        std::string nearest;
        for (std::size_t i = 0; i < e; ++i)
            if (std::isdigit(static_cast<unsigned char>(text[i]))) nearest += text[i];
        const int exponent = std::atoi(text.c_str() + e + 1);
        const unsigned long long m = std::stoull(nearest);
        std::string best;
        long double bestDistance = 0;
        for (unsigned long long candidate : { m, m + 1, m - 1 }) {
            std::string digits = std::to_string(candidate);
            if (digits.size() != nearest.size()) continue; // a carry or borrow: another length's business
            std::string scientific = digits + "e" + std::to_string(exponent - precision + 1);
            if (readBack(scientific) != magnitude) continue;
            long double distance
                = std::fabs(std::strtold(scientific.c_str(), nullptr) - static_cast<long double>(magnitude));
            if (best.empty() || distance < bestDistance) {
                best = digits;
                bestDistance = distance;
            }
        }
        if (best.empty() && precision < maxDigits) continue;
        d.digits = best.empty() ? nearest : best;
        d.exponent = exponent;
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
        return d;
    }
    return d;
}

std::string Scientific(const Digits& d)
{
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int e = d.exponent;
    out += e < 0 ? "e-" : "e+";
    std::string exponent = std::to_string(std::abs(e));
    if (exponent.size() < 2) exponent.insert(0, "0");
    return out + exponent;
}

std::string Fixed(const Digits& d, double magnitude)
{
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return out + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (n <= d.exponent + 1) {
        // A whole number: its exact digits are as long as the shortest ones padded with zeros, and exact
        // wins the tie (134217728, not 134217730).
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        return out + buffer;
    }
    return out + d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "."
        + d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

} // namespace

std::string FloatChars::ShortestFromPrintf(float value)
{
    Digits d = ShortestDigits(value, 9);
    std::string fixed = Fixed(d, std::fabs(static_cast<double>(value))), scientific = Scientific(d);
    return scientific.size() < fixed.size() ? scientific : fixed;
}

std::string FloatChars::ShortestScientificFromPrintf(double value)
{
    return Scientific(ShortestDigits(value, 17));
}

bool FloatChars::ParseThroughStream(std::string_view text, float& value)
{
    std::string_view number = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    const bool negative = number.size() < text.size();
    // from_chars also reads infinities and NaNs, in any case.
    std::string lower;
    for (char c : number) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "inf" || lower == "infinity") {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (lower == "nan") {
        value = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // A stream would also skip spaces and take "+": the number must start at once.
    if (number.empty()
        || !(std::isdigit(static_cast<unsigned char>(number.front())) || number.front() == '.'))
        return false;
    std::istringstream in { std::string(text) };
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

} // namespace engine
