// Floating-point numbers to and from their shortest exact text, in the locale-free form of
// std::to_chars and std::from_chars. Standard libraries with floating-point <charconv> (libstdc++)
// do the work; those without it (libc++ 14, the web build's) get the same answers from printf digits.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class FloatChars {
public:
    // The shortest text that reads back as value, fixed or scientific whichever is shorter (fixed on
    // a tie): 0.1 gives "0.1", 1e10 gives "1e+10", 123456 gives "123456". Finite values only.
    static std::string Shortest(float value);
    // The shortest digits that read back as value, always scientific: 4.99 gives "4.99e+00".
    static std::string ShortestScientific(double value);
    // The whole text as a float: digits with an optional '-', point and exponent; no spaces, no '+',
    // no hex, no "inf". False when the text is anything else or out of range.
    static bool Parse(std::string_view text, float& value);

    // The ways without floating-point <charconv>, which the three above use there; built everywhere
    // so the desktop's tests hold them to <charconv>'s answers.
    static std::string ShortestFromPrintf(float value);
    static std::string ShortestScientificFromPrintf(double value);
    static bool ParseThroughStream(std::string_view text, float& value);
};

} // namespace engine
