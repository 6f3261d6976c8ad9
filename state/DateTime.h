// A local or universal calendar date-time with 100 ns resolution, and the time span between two.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace lumorisle {

// A length of time in ticks of 100 ns.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A wall-clock reading (years 1 to 9999) plus what it is relative to: the local clock (with the
// local UTC offset it was read at), UTC, or nothing said. Comparisons and differences look at the
// wall-clock reading only, so a stamp saved in one time zone compares by its local reading.
// Arithmetic that would leave the years 1 to 9999 stops at the first or last tick.
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999
    static constexpr TimeSpan OneDay = std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24));

    // 0001-01-01T00:00:00, unspecified.
    DateTime() = default;
    // Ticks of 100 ns since 0001-01-01T00:00:00, clamped to the valid range.
    static DateTime FromTicks(std::int64_t ticks, Kind kind = Kind::Unspecified,
        std::chrono::seconds utcOffset = std::chrono::seconds(0));
    // A calendar reading; nothing when a field is out of range.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
        int second = 0, Kind kind = Kind::Unspecified);
    // The local reading of an instant, given the local offset from UTC at that instant.
    static DateTime FromInstant(platform::Device::TimePoint instant, std::chrono::seconds utcOffset);
    // The device's local clock now (see StateServices).
    static DateTime Now();

    // The stored text form: yyyy-MM-ddTHH:mm:ss, up to seven fraction digits when there is a
    // fraction (trailing zeros dropped), then "+hh:mm"/"-hh:mm" for local readings or "Z" for UTC.
    std::string ToString() const;
    // Reads the stored text form (also a bare date yyyy-MM-dd, and minutes without seconds).
    // A reading with an offset is turned into the device's local reading of the same instant;
    // "Z" gives a UTC reading; no suffix gives an unspecified one. Nothing on malformed text.
    static std::optional<DateTime> Parse(std::string_view text);

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    // The offset of a local reading; zero otherwise.
    std::chrono::seconds UtcOffset() const { return offset_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight at the start of the same day, same kind.
    DateTime Date() const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    std::chrono::seconds offset_ { 0 };
};

} // namespace lumorisle
