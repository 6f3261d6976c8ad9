// The device facilities the game asks for: identity, language, screen, wall clock, links, quitting.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

struct Resolution {
    int width = 480; // pixels
    int height = 854; // pixels
};

// Called by the game's screens and services whenever they need a fact about the device.
class Device {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Device() = default;

    virtual std::string AppVersion() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // Stable for one installation: the same on every launch over the same data.
    virtual std::string DeviceUniqueId() const = 0;
    // English name of the system language, for example "English".
    virtual std::string SystemLanguage() const = 0;
    // Size of the drawable area in pixels.
    virtual Resolution ScreenResolution() const = 0;

    // The wall clock as an instant, and the local offset from UTC at that instant.
    virtual TimePoint Now() const = 0;
    virtual std::chrono::seconds UtcOffset(TimePoint at) const = 0;

    // Asks the system to open a link. Only http, https, market and mailto links are opened;
    // any other link is refused and false is returned.
    virtual bool OpenURL(const std::string& url) = 0;
    // Whether "market://" links reach a store app (phones); a desktop has none and opens the
    // store's web page instead.
    virtual bool OpensStoreLinks() const { return false; }
    // Links whose opener started but then failed (no browser, say), each given once. A system that
    // knows at once whether a link opened reports it through OpenURL's result and has none here.
    virtual std::vector<std::string> TakeFailedLinks() { return {}; }

    // Asks the app to end after the current frame.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual void ClearQuitRequest() = 0;
};

// True when url starts with one of the schemes the game may hand to the system.
inline bool IsOpenableUrl(const std::string& url)
{
    for (const char* scheme : { "http://", "https://", "market://", "mailto:" }) {
        if (url.rfind(scheme, 0) == 0) return url.find_first_of("\r\n") == std::string::npos;
    }
    return false;
}

} // namespace platform
