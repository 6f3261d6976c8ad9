// The printf and stream ways of writing and reading floats, held to <charconv>'s answers: the web
// build's standard library has no floating-point <charconv> and saves through them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/FloatChars.h"

namespace {

using engine::FloatChars;

// to_chars writes no terminating zero, so the string is built from the range up to the returned
// end. Given no format, it picks the shorter of fixed and scientific.
std::string ToChars(float v)
{
    char b[64];
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

std::string ToCharsScientific(double v)
{
    char b[64];
    return std::string(b, std::to_chars(b, b + sizeof b, v, std::chars_format::scientific).ptr);
}

// Copying the bytes is the defined way to view an integer's bits as a float; a pointer cast would
// break the aliasing rules.
float FloatFromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double DoubleFromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

TEST(FloatCharsTest, ShortestTextMatchesCharconvOnChosenAndRandomFloats)
{
    // Where fixed and scientific trade places, powers of two (uneven rounding gaps), the ends of range.
    std::vector<float> values = { 0.0f, -0.0f, 0.1f, 0.5f, 1.0f, -1.5f, 3.14159f, 100.0f, 123456.0f,
        1234567.0f, 1e7f, 1e10f, 1.5e10f, 0.001f, 0.0001f, 1e-5f, 1.25e-7f, 16777216.0f, 16777217.0f,
        8388608.0f, 0.3f, 2.0f / 3, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest() };
    // Every power of two a float can hold, from the smallest subnormal 2^-149 to 2^127.
    for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // All 32 bits are random, so the values spread over signs and exponents instead of
        // crowding into one range; the fixed seed repeats the same set each run. Infinities and
        // NaN are left out.
        float f = FloatFromBits(random());
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float v : values) ASSERT_EQ(FloatChars::ShortestFromPrintf(v), ToChars(v)) << "bits of " << v;
}

TEST(FloatCharsTest, ShortestScientificMatchesCharconvOnRandomDoubles)
{
    std::vector<double> values = { 4.99, -4.99, 1.0, 0.1, 1e300, 5e-324, 1e21, 123456789012345678.0,
        std::numeric_limits<double>::max(), std::ldexp(1.0, -1022), std::ldexp(1.0, 60) };
    // Starts among the subnormals, which lie below 2^-1022, and in steps of 7 last adds 2^1016.
    for (int e = -1070; e <= 1020; e += 7) values.push_back(std::ldexp(1.0, e));
    std::mt19937_64 random(6789);
    for (int i = 0; i < 20000; ++i) {
        double d = DoubleFromBits(random());
        if (std::isfinite(d) && d != 0) values.push_back(d);
    }
    for (double v : values) ASSERT_EQ(FloatChars::ShortestScientificFromPrintf(v), ToCharsScientific(v)) << v;
}

TEST(FloatCharsTest, StreamParseAcceptsAndRefusesWhatFromCharsDoes)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Several refusals are where a stream and from_chars differ: a stream by itself skips a
    // leading space and takes a plus, and from_chars by itself stops before trailing text, as
    // after the 0 of 0x10, and reports success. Both ways must refuse these, so the whole text has
    // to be a number.
    const Case cases[] = {
        { "0", true, 0.0f },
        { "-0", true, -0.0f },
        { "1.5", true, 1.5f },
        { "-2.25", true, -2.25f },
        { ".5", true, 0.5f },
        { "5.", true, 5.0f },
        { "1E3", true, 1000.0f },
        { "1e-3", true, 0.001f },
        { "3.4028235e38", true, std::numeric_limits<float>::max() },
        { "0.1", true, 0.1f },
        { "", false, 0 },
        { "-", false, 0 },
        { "+1", false, 0 },
        { " 1", false, 0 },
        { "1 ", false, 0 },
        { "1e", false, 0 },
        { "abc", false, 0 },
        { "inf", true, std::numeric_limits<float>::infinity() },
        { "-Infinity", true, -std::numeric_limits<float>::infinity() },
        { "0x10", false, 0 },
        { "1.2.3", false, 0 },
        { "1e99", false, 0 },
        { ".", false, 0 },
        { "--1", false, 0 },
    };
    for (const Case& c : cases) {
        // -7 is no case's expected value, so a stream parse that reports success without storing a
        // result fails the comparison.
        float viaStream = -7, viaCharconv = -7;
        EXPECT_EQ(FloatChars::ParseThroughStream(c.text, viaStream), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(FloatChars::Parse(c.text, viaCharconv), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(viaStream, c.value) << c.text;
            // -0 and 0 compare equal, so the sign is checked apart.
            EXPECT_EQ(std::signbit(viaStream), std::signbit(c.value)) << c.text;
        }
    }
    // Whatever the printf way writes reads back to the same float through the stream.
    for (float v : { 0.1f, 1e-30f, 3e38f, 123.456f, -7.0e-7f }) {
        float back = 0;
        ASSERT_TRUE(FloatChars::ParseThroughStream(FloatChars::ShortestFromPrintf(v), back));
        EXPECT_EQ(back, v);
    }
}

} // namespace
