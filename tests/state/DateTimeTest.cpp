// Date-times in their stored text form, local readings from the device clock, and arithmetic.
#include "StateTestSupport.h"

#include "state/DateTime.h"

using lumorisle::DateTime;
using lumorisle::TimeSpan;
using Kind = DateTime::Kind;

// Feeds text through DateTime::Parse and back through ToString, then checks Now, comparison,
// subtraction and addition. The fixture's fake device supplies both the clock and the offset, so
// every expected local reading depends on its starting state of 2024-05-10T12:34:56.1234567 at
// +02:00. Arithmetic and comparison work on the wall reading, and results that would leave the
// supported range stop at its ends.
class DateTimeTest : public statetest::StateTest { };

TEST_F(DateTimeTest, TextFormsRoundTrip)
{
    // text read -> text written, kind
    const std::tuple<const char*, const char*, Kind> cases[] = {
        { "2024-05-09T00:00:00", "2024-05-09T00:00:00", Kind::Unspecified },
        { "2024-05-10T12:34:56.1234567+02:00", "2024-05-10T12:34:56.1234567+02:00", Kind::Local },
        { "2024-05-10T12:34:56.5+02:00", "2024-05-10T12:34:56.5+02:00", Kind::Local },
        { "2024-05-10T12:34:56.120", "2024-05-10T12:34:56.12", Kind::Unspecified },
        { "2024-05-10T12:34:56.123456789", "2024-05-10T12:34:56.1234567", Kind::Unspecified },
        { "2024-05-10T10:34:56Z", "2024-05-10T10:34:56Z", Kind::Utc },
        // An offset other than the device's becomes the device's local reading of that instant.
        { "2024-05-10T09:00:00-03:30", "2024-05-10T14:30:00+02:00", Kind::Local },
        { "2024-05-10", "2024-05-10T00:00:00", Kind::Unspecified },
        { "2024-05-10T07:08", "2024-05-10T07:08:00", Kind::Unspecified },
        { "  2024-02-29T23:59:59 \n", "2024-02-29T23:59:59", Kind::Unspecified },
        { "0001-01-01T00:00:00", "0001-01-01T00:00:00", Kind::Unspecified },
        { "9999-12-31T23:59:59.9999999", "9999-12-31T23:59:59.9999999", Kind::Unspecified },
    };
    // Fractions are kept to seven digits: further digits are cut and trailing zeros are not
    // written. The -03:30 case is 12:30 UTC, hence 14:30 at the device's +02:00.
    for (const auto& [in, out, kind] : cases) {
        SCOPED_TRACE(in);
        auto parsed = DateTime::Parse(in);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ToString(), out);
        EXPECT_EQ(parsed->GetKind(), kind);
    }
}

TEST_F(DateTimeTest, MalformedTextIsRefused)
{
    // Fields need their full width, and the date must exist, so 29 February fails in 2023. The
    // last entry is well formed, but its instant is 00:59:59 UTC on the first day of year 10000,
    // which is out of range.
    for (const char* bad :
        { "", "yesterday", "2024-5-10", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2024-05-10T24:00:00",
            "2024-05-10T12:60:00", "2024-05-10T12:00:60", "2024-05-10T12", "2024-05-10T12:00:00.",
            "2024-05-10T12:00:00+2:00", "2024-05-10T12:00:00+15:00", "2024-05-10 12:00:00",
            "2024-05-10T12:00:00Zx", "0000-01-01T00:00:00", "9999-12-31T23:59:59-01:00" })
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST_F(DateTimeTest, NowIsTheDeviceLocalReadingWithItsOffset)
{
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToString(), "2024-05-10T12:34:56.1234567+02:00");
    device.offset = std::chrono::hours(-5);
    device.SetLocal("2024-12-31T23:00:00");
    EXPECT_EQ(DateTime::Now().ToString(), "2024-12-31T23:00:00-05:00");
    // Adding an hour to 23:00 rolls over day, month and year, while the offset stays with the
    // value.
    EXPECT_EQ((DateTime::Now() + std::chrono::hours(1)).ToString(), "2025-01-01T00:00:00-05:00");
}

TEST_F(DateTimeTest, ComparesByWallReadingAndStopsAtTheEdges)
{
    auto local = DateTime::Parse("2024-05-10T12:00:00+02:00");
    auto plain = DateTime::Parse("2024-05-10T12:00:00");
    ASSERT_TRUE(local && plain);
    // Offset and kind take no part in equality: both read 12:00, though only one names a definite
    // instant.
    EXPECT_EQ(*local, *plain);
    EXPECT_EQ(*plain - *DateTime::Parse("2024-05-09T11:00:00"), std::chrono::hours(25));
    EXPECT_EQ(plain->Date().ToString(), "2024-05-10T00:00:00");

    auto last = DateTime::Parse("9999-12-31T23:59:59");
    // A day more would reach year 10000, so the sum stops at MaxTicks; below, a default value has
    // 0 ticks and cannot go lower.
    EXPECT_EQ((*last + DateTime::OneDay).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ((DateTime() - DateTime::OneDay).Ticks(), 0);
    // The largest span checks that the limit holds even where a plain sum of ticks would overflow.
    EXPECT_EQ((*last + TimeSpan::max()).Ticks(), DateTime::MaxTicks);
}
