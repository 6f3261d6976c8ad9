// Tests of the headless device: the settable clock, the local offset, links and the quit flag.
#include "platform/headless/HeadlessDevice.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "TimeZoneScope.h"
#include "UrlCases.h"

namespace {

using namespace std::chrono_literals;
using platform::HeadlessDevice;

TEST(HeadlessDeviceTest, TheClockMovesOnlyWhenTold)
{
    HeadlessDevice device;
    const auto start = device.Now();
    EXPECT_EQ(start.time_since_epoch(), HeadlessDevice::kDefaultStart);
    EXPECT_EQ(device.Now(), start);
    // Dividing by a double gives a fractional duration of 16.67 ms. With the 90 minutes, which are
    // 5400000 ms, the total is 5400016.67 ms, and the cast cuts it to 5400016.
    device.Advance(1s / 60.0);
    device.Advance(90min);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(device.Now() - start).count(), 5400016);
    const auto later = HeadlessDevice::TimePoint(std::chrono::seconds(1800000000));
    // SetNow jumps to an absolute time, whatever was added by Advance before.
    device.SetNow(later);
    EXPECT_EQ(device.Now(), later);
}

TEST(HeadlessDeviceTest, TheLocalOffsetFollowsTheZoneAtThatInstantUnlessFixed)
{
    // In this POSIX form the sign is reversed, so CET-1 lies one hour ahead of UTC. Summer time
    // runs from the last Sunday of March to the last Sunday of October, so January gives 1h and
    // July 2h. The zone must be in place before any offset is asked for.
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    HeadlessDevice device;
    const auto winter = HeadlessDevice::TimePoint(std::chrono::seconds(1704067200)); // 2024-01-01
    const auto summer = HeadlessDevice::TimePoint(std::chrono::seconds(1719792000)); // 2024-07-01
    EXPECT_EQ(device.UtcOffset(winter), 1h);
    EXPECT_EQ(device.UtcOffset(summer), 2h);
    // A fixed offset wins over the zone and its summer time until it is cleared. Both parts are
    // negative, which makes 330 minutes behind UTC.
    device.SetUtcOffset(-5h - 30min);
    EXPECT_EQ(device.UtcOffset(summer), -5h - 30min);
    device.ClearUtcOffset();
    EXPECT_EQ(device.UtcOffset(summer), 2h);
}

TEST(HeadlessDeviceTest, RecordsTheLinksItMayOpenAndRefusesTheRest)
{
    HeadlessDevice device;
    std::vector<std::string> opened;
    for (const auto& c : kUrlCases) {
        // The return value and the recorded list are checked against the same table, so a refused
        // link must both return false and leave no trace.
        EXPECT_EQ(device.OpenURL(c.url), c.opens) << c.url;
        if (c.opens) opened.push_back(c.url);
    }
    EXPECT_EQ(device.TakeLinks(), opened);
    EXPECT_TRUE(device.TakeLinks().empty());
}

TEST(HeadlessDeviceTest, QuitIsAFlagUntilCleared)
{
    HeadlessDevice device;
    EXPECT_FALSE(device.QuitRequested());
    // Quit returns to its caller and ends nothing by itself, so a loop has to poll the flag.
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    device.ClearQuitRequest();
    EXPECT_FALSE(device.QuitRequested());
}

} // namespace
