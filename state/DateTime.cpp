// A local or universal calendar date-time with 100 ns resolution, and the time span between two.
#include "state/DateTime.h"

#include "state/StateServices.h"

#include <cstdio>

namespace lumorisle {

namespace {

using namespace std::chrono;

// Turns a count of 100 ns ticks since 0001-01-01 into calendar fields, text and back. Each way of
// building a value, from parts, an instant or text, ends in FromTicks, which clamps the count, so
// the field getters can rely on a non-negative one. The getters work out their field from the
// count at each call. Local readings also carry a UTC offset; FromParts, Now and Parse get it from
// StateServices, the first and last by way of InstantOf. Parse leaves the range checks of date and
// time to FromParts.
constexpr std::int64_t TicksPerSecond = 10'000'000;
// A day counts as exactly 86,400 seconds, so there are no leap seconds and plain division splits a
// count into day and time.
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

constexpr sys_days FirstDay = year(1) / January / 1;

// The instant of a UTC reading, kept inside what the system clock can represent (about the
// years 1678 to 2262); the local offset outside that range is taken at its edge.
platform::Device::TimePoint InstantOf(std::int64_t utcTicks)
{
    using Clock = platform::Device::TimePoint;
    // The limit is counted in ticks but comes from the clock's own finer range. Without it, the
    // cast back to the clock's unit would overflow for a year such as 9999.
    const std::int64_t limit = duration_cast<TimeSpan>(Clock::duration::max()).count() - 1;
    std::int64_t sinceUnix = utcTicks - UnixEpochTicks;
    if (sinceUnix > limit) sinceUnix = limit;
    if (sinceUnix < -limit) sinceUnix = -limit;
    return Clock(duration_cast<Clock::duration>(TimeSpan(sinceUnix)));
}

std::int64_t Clamp(std::int64_t ticks)
{
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

year_month_day Calendar(std::int64_t ticks)
{
    // The division drops the time of day. Counts are never negative here, so it rounds down, and
    // tick 0 gives 0001-01-01.
    return year_month_day(FirstDay + days(ticks / TicksPerDay));
}

std::int64_t TimeOfDay(std::int64_t ticks)
{
    return ticks % TicksPerDay;
}

// A small cursor over the text being parsed.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // Moves on only when the character matches, so a failed call can be followed by a test for
    // another one.
    bool Take(char c)
    {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Exactly n decimal digits.
    bool Digits(int n, int& out)
    {
        // On failure the cursor stays behind the digits already read and out holds a partial
        // number, so callers must give up, as Parse does.
        out = 0;
        for (int i = 0; i < n; ++i) {
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
            out = out * 10 + (text[pos++] - '0');
        }
        return true;
    }
};

std::string_view Trim(std::string_view s)
{
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    // Blank text gives an empty view, on which the first Digits call in Parse fails.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

} // namespace

DateTime DateTime::FromTicks(std::int64_t ticks, Kind kind, std::chrono::seconds utcOffset)
{
    DateTime d;
    d.ticks_ = Clamp(ticks);
    d.kind_ = kind;
    // Keeps the rule that a reading which is not local has offset zero, whatever the caller
    // passes.
    d.offset_ = kind == Kind::Local ? utcOffset : std::chrono::seconds(0);
    return d;
}

std::optional<DateTime> DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, Kind kind)
{
    year_month_day ymd { year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d)) };
    // The int ranges are tested as well because month and day store narrow unsigned values, where
    // 257 could pass for 1. ok() then refuses days such as 30 February.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || !ymd.ok()) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    std::int64_t dayCount = (sys_days(ymd) - FirstDay).count();
    std::int64_t ticks = dayCount * TicksPerDay + (h * 3600LL + mi * 60LL + s) * TicksPerSecond;
    std::chrono::seconds offset(0);
    if (kind == Kind::Local) {
        // The offset in force at that local reading, as the device reports it.
        auto guess = StateServices::UtcOffsetAt(InstantOf(ticks));
        // The first lookup treats the local reading as if it were UTC; the second uses the instant
        // corrected by that guess. If +01:00 becomes +02:00 at 01:00 UTC, local 01:30 first gets
        // +02:00, then is looked up at 23:30 UTC and gets the right +01:00.
        offset = StateServices::UtcOffsetAt(InstantOf(ticks - guess.count() * TicksPerSecond));
    }
    return FromTicks(ticks, kind, offset);
}

DateTime DateTime::FromInstant(platform::Device::TimePoint instant, std::chrono::seconds utcOffset)
{
    // floor rounds to the earlier tick before 1970 too: -150 ns becomes -2 ticks, where a cast
    // would give -1.
    auto sinceUnix = floor<TimeSpan>(instant.time_since_epoch());
    std::int64_t ticks = UnixEpochTicks + sinceUnix.count() + utcOffset.count() * TicksPerSecond;
    return FromTicks(ticks, Kind::Local, utcOffset);
}

DateTime DateTime::Now()
{
    // Tools that run without an installed device read the system clock.
    auto now = StateServices::IsInstalled() ? StateServices::Clock().Now() : std::chrono::system_clock::now();
    return FromInstant(now, StateServices::UtcOffsetAt(now));
}

int DateTime::Year() const
{
    return static_cast<int>(Calendar(ticks_).year());
}
int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(Calendar(ticks_).month()));
}
int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(Calendar(ticks_).day()));
}
int DateTime::Hour() const
{
    return static_cast<int>(TimeOfDay(ticks_) / (3600 * TicksPerSecond));
}
int DateTime::Minute() const
{
    // At 13:45 this is 825 whole minutes, and the remainder by 60 is 45.
    return static_cast<int>(TimeOfDay(ticks_) / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const
{
    return static_cast<int>(TimeOfDay(ticks_) / TicksPerSecond % 60);
}

DateTime DateTime::Date() const
{
    return FromTicks(ticks_ - TimeOfDay(ticks_), kind_, offset_);
}

DateTime DateTime::operator+(TimeSpan span) const
{
    std::int64_t ticks;
    // A huge span would wrap around before FromTicks could clamp the sum, so the sign of the span
    // picks the end to stop at.
    if (__builtin_add_overflow(ticks_, span.count(), &ticks)) ticks = span.count() < 0 ? 0 : MaxTicks;
    return FromTicks(ticks, kind_, offset_);
}

std::string DateTime::ToString() const
{
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(),
        Hour(), Minute(), Second());
    std::string text(buffer, static_cast<size_t>(n));
    auto fraction = static_cast<long>(ticks_ % TicksPerSecond);
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07ld", fraction);
        std::string digits(buffer);
        // Half a second goes from ".5000000" to ".5". The fraction is not zero here, so a digit is
        // always left after the dot.
        digits.erase(digits.find_last_not_of('0') + 1);
        text += digits;
    }
    if (kind_ == Kind::Utc) {
        text += 'Z';
    } else if (kind_ == Kind::Local) {
        long minutes = static_cast<long>(offset_.count() / 60);
        // The sign is taken off first so that -90 minutes prints as "-01:30", without a second
        // minus in the minutes.
        char sign = minutes < 0 ? '-' : '+';
        if (minutes < 0) minutes = -minutes;
        std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", sign, minutes / 60, minutes % 60);
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view raw)
{
    Cursor c { Trim(raw) };
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!c.Digits(4, y) || !c.Take('-') || !c.Digits(2, mo) || !c.Take('-') || !c.Digits(2, d))
        return std::nullopt;
    std::int64_t fraction = 0;
    // Without a 'T' the time stays midnight, and a zone suffix may still follow the date directly.
    if (c.Take('T')) {
        if (!c.Digits(2, h) || !c.Take(':') || !c.Digits(2, mi)) return std::nullopt;
        if (c.Take(':')) {
            if (!c.Digits(2, s)) return std::nullopt;
            if (c.Take('.')) {
                // Seven digits are kept (100 ns); more are allowed and dropped.
                int count = 0;
                while (!c.AtEnd() && c.text[c.pos] >= '0' && c.text[c.pos] <= '9') {
                    if (count < 7) fraction = fraction * 10 + (c.text[c.pos] - '0');
                    ++count;
                    ++c.pos;
                }
                if (count == 0) return std::nullopt;
                // Pads a short fraction to ticks: ".25" reads as 25 and becomes 2,500,000.
                for (; count < 7; ++count) fraction *= 10;
            }
        }
    }
    // Unspecified skips the offset lookup, since the suffix has not been read yet.
    auto parts = FromParts(y, mo, d, h, mi, s, Kind::Unspecified);
    if (!parts) return std::nullopt;
    std::int64_t ticks = parts->ticks_ + fraction;

    if (c.AtEnd()) return FromTicks(ticks, Kind::Unspecified);
    if (c.Take('Z')) {
        if (!c.AtEnd()) return std::nullopt;
        return FromTicks(ticks, Kind::Utc);
    }
    bool negative = c.Take('-');
    if (!negative && !c.Take('+')) return std::nullopt;
    int oh, om;
    if (!c.Digits(2, oh) || !c.Take(':') || !c.Digits(2, om) || !c.AtEnd()) return std::nullopt;
    if (oh > 14 || om > 59 || (oh == 14 && om != 0)) return std::nullopt;
    std::int64_t offsetTicks = (oh * 3600LL + om * 60LL) * TicksPerSecond * (negative ? -1 : 1);
    std::int64_t utcTicks = ticks - offsetTicks;
    // Refused rather than clamped, which would change the instant: 0001-01-01T00:00:00+01:00 lies
    // before tick 0.
    if (utcTicks < 0 || utcTicks > MaxTicks) return std::nullopt;
    std::chrono::seconds localOffset = StateServices::UtcOffsetAt(InstantOf(utcTicks));
    // The written offset has done its work by now. "12:00+02:00" is 10:00 UTC, and on a device at
    // -05:00 it becomes 05:00 with offset -05:00.
    std::int64_t localTicks = utcTicks + localOffset.count() * TicksPerSecond;
    if (localTicks < 0 || localTicks > MaxTicks) return std::nullopt;
    return FromTicks(localTicks, Kind::Local, localOffset);
}

} // namespace lumorisle
