// Test fixtures for the player state: a settable clock and an installed in-memory store.
#pragma once

#include "platform/Device.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "state/DateTime.h"
#include "state/StateServices.h"
#include "state/Storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace statetest {

// A device whose clock and time zone the test sets.
class FakeDevice final : public platform::Device {
public:
    std::string AppVersion() const override { return "1.0.0"; }
    std::string DeviceModel() const override { return "test"; }
    std::string OperatingSystem() const override { return "test"; }
    std::string DeviceUniqueId() const override { return "test-device"; }
    std::string SystemLanguage() const override { return "English"; }
    platform::Resolution ScreenResolution() const override { return {}; }
    TimePoint Now() const override { return now; }
    std::chrono::seconds UtcOffset(TimePoint at) const override { return offsetAt ? offsetAt(at) : offset; }
    bool OpenURL(const std::string&) override { return false; }
    void Quit() override { }
    bool QuitRequested() const override { return false; }
    void ClearQuitRequest() override { }

    // Sets the clock to a local reading "yyyy-MM-ddTHH:mm:ss[.fffffff]" in the current zone.
    void SetLocal(const std::string& text)
    {
        auto local = lumorisle::DateTime::Parse(text);
        ASSERT_TRUE(local) << text;
        // Unix epoch in ticks of 100 ns from year 1.
        constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
        lumorisle::TimeSpan sinceUnix(local->Ticks() - unixEpochTicks);
        now = TimePoint(std::chrono::duration_cast<TimePoint::duration>(sinceUnix) - offset);
    }
    void Advance(std::chrono::system_clock::duration d) { now += d; }

    TimePoint now {};
    std::chrono::seconds offset = std::chrono::hours(2);
    std::function<std::chrono::seconds(TimePoint)> offsetAt;
};

// Installs a fresh in-memory store and a fake clock (2024-05-10T12:34:56.1234567, UTC+02:00);
// uninstalls afterwards so no model leaks into the next test.
class StateTest : public ::testing::Test {
protected:
    StateTest()
    {
        device.SetLocal("2024-05-10T12:34:56.1234567");
        lumorisle::StateServices::Install(store, device);
    }
    ~StateTest() override { lumorisle::StateServices::Uninstall(); }

    // What a restarted app sees: the models are read again; uncommitted writes survive (the store
    // object stays), as after the app saves and restarts.
    void Restart()
    {
        lumorisle::StateServices::Install(store, device);
        lumorisle::StateServices::OpenStorage("__data");
    }
    // A crash: uncommitted writes are lost, then the app starts again.
    void Crash()
    {
        store.Abandon();
        Restart();
    }

    platform::MemoryPreferenceStore store;
    FakeDevice device;
};

} // namespace statetest
