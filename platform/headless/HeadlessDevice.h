// A device with fixed identity values, a clock that only moves when told to, and a list of the links opened.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace platform {

class HeadlessDevice : public Device {
public:
    // 2024-01-01 00:00:00 UTC: the clock's start when none is given, so runs repeat exactly.
    static constexpr std::chrono::seconds kDefaultStart { 1704067200 };

    explicit HeadlessDevice(TimePoint start = TimePoint(kDefaultStart));

    std::string AppVersion() const override { return appVersion_; }
    std::string DeviceModel() const override { return "Headless"; }
    std::string OperatingSystem() const override { return "Headless Linux"; }
    std::string DeviceUniqueId() const override { return uniqueId_; }
    std::string SystemLanguage() const override { return language_; }
    Resolution ScreenResolution() const override { return resolution_; }

    TimePoint Now() const override { return now_; }
    // The machine's local offset at that instant, unless one was fixed with SetUtcOffset.
    std::chrono::seconds UtcOffset(TimePoint at) const override;

    // Records the link and returns true when it may be opened; refuses it otherwise.
    bool OpenURL(const std::string& url) override;

    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    void ClearQuitRequest() override { quit_ = false; }

    void SetNow(TimePoint now) { now_ = now; }
    template <class Rep, class Period> void Advance(std::chrono::duration<Rep, Period> by)
    {
        now_ += std::chrono::duration_cast<TimePoint::duration>(by);
    }
    void SetUtcOffset(std::chrono::seconds offset) { utcOffset_ = offset; }
    void ClearUtcOffset() { utcOffset_.reset(); }

    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    void SetDeviceUniqueId(std::string id) { uniqueId_ = std::move(id); }
    void SetSystemLanguage(std::string language) { language_ = std::move(language); }
    void SetScreenResolution(Resolution resolution) { resolution_ = resolution; }

    // The links opened since the last call, in order.
    std::vector<std::string> TakeLinks();
    // false: a system without a browser, where every link fails to open.
    void SetOpensLinks(bool opens) { opensLinks_ = opens; }
    // true: links are taken, then each is reported failed, like a desktop opener that starts and finds
    // no browser.
    void SetLinksFailLater(bool fail) { linksFailLater_ = fail; }
    std::vector<std::string> TakeFailedLinks() override;

private:
    TimePoint now_;
    bool linksFailLater_ = false;
    std::vector<std::string> failedLinks_;
    std::optional<std::chrono::seconds> utcOffset_;
    std::string appVersion_ = "1.0.0";
    std::string uniqueId_ = "00000000-0000-4000-8000-000000000001";
    std::string language_ = "English";
    Resolution resolution_;
    std::vector<std::string> links_;
    bool quit_ = false;
    bool opensLinks_ = true;
};

} // namespace platform
