// The device facilities in a browser: the Linux device's identity and clock over the page's folder,
// with the browser's language, and links in new tabs.
#pragma once

#include "platform/linux/LinuxDevice.h"

namespace platform {

// The installation's id lives in the page's IndexedDB-backed data folder like the saves (written on
// the next folder sync). The wall clock and the time zone are the browser's.
class WebDevice : public LinuxDevice {
public:
    WebDevice(std::string appVersion, std::filesystem::path dataDir, std::function<Resolution()> screen);

    // "Web browser" and the browser's own platform text, for example "Linux armv8l" or "iPhone".
    std::string DeviceModel() const override { return "Web browser"; }
    std::string OperatingSystem() const override { return os_; }
    // From navigator.language ("pt-BR" counts as the locale pt_BR).
    std::string SystemLanguage() const override { return language_; }
    // http and https links open in a new tab (without access back to the game's page); mailto links go
    // to the system's mail handler. Other links are refused.
    bool OpenURL(const std::string& url) override;

private:
    std::string os_;
    std::string language_;
};

} // namespace platform
