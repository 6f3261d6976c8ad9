// A headless engine with the services installed over recording fakes, and the log lines they write.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "HeadlessFixture.h"
#include "engine/Time.h"
#include "platform/headless/FakeAdsSdk.h"
#include "platform/headless/FakeAnalyticsService.h"
#include "platform/headless/FakeAndroidBridge.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/headless/RecordingLogSink.h"
#include "services/ServiceHost.h"

namespace lumorisle::testing {

using Lines = std::vector<std::string>;

// Catches the default logger's lines ("[info] text") for the life of the object.
class LogCapture {
public:
    LogCapture()
        : sink_(std::make_shared<platform::RecordingLogSink>())
        , previous_(spdlog::default_logger())
    {
        auto logger = std::make_shared<spdlog::logger>("services-test", sink_);
        logger->set_level(spdlog::level::debug);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    Lines Take() { return sink_->TakeLines(); }
    // Whether a line equal to this was written since the last Take (the lines stay).
    bool Has(const std::string& line)
    {
        auto lines = sink_->TakeLines();
        keep_.insert(keep_.end(), lines.begin(), lines.end());
        return std::find(keep_.begin(), keep_.end(), line) != keep_.end();
    }
    long Count(const std::string& line)
    {
        auto lines = sink_->TakeLines();
        keep_.insert(keep_.end(), lines.begin(), lines.end());
        return std::count(keep_.begin(), keep_.end(), line);
    }
    void Clear()
    {
        sink_->TakeLines();
        keep_.clear();
    }

private:
    std::shared_ptr<platform::RecordingLogSink> sink_;
    std::shared_ptr<spdlog::logger> previous_;
    Lines keep_;
};

class ServicesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Time::Reset();
        InstallFacilities();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ServiceHost::Uninstall();
        engine::Time::Reset();
    }
    // Installs the fakes; a test that wants a facility absent clears it and calls this again.
    void InstallFacilities()
    {
        ServiceFacilities f;
        f.ads = ads.get();
        f.analytics = analytics.get();
        f.android = android.get();
        f.device = &Device();
        f.preferences = platform_.preferences.get();
        ServiceHost::Install(f);
    }
    platform::HeadlessDevice& Device() { return static_cast<platform::HeadlessDevice&>(*platform_.device); }
    platform::PreferenceStore& Prefs() { return *platform_.preferences; }

    std::unique_ptr<platform::FakeAdsSdk> ads = std::make_unique<platform::FakeAdsSdk>();
    std::unique_ptr<platform::FakeAnalyticsService> analytics
        = std::make_unique<platform::FakeAnalyticsService>();
    std::unique_ptr<platform::FakeAndroidBridge> android = std::make_unique<platform::FakeAndroidBridge>();
    LogCapture log;
};

} // namespace lumorisle::testing
