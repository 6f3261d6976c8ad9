// The device facilities of a Linux desktop: identity, language, clock, links opened with xdg-open, quitting.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "platform/Device.h"

namespace platform {

class LinuxDevice : public Device {
public:
    // appVersion: the game's version ("1.0.0"). dataDir: where the installation's id is kept (the file
    // "device-id"; created when missing). screen: asked for the drawable size; when empty, 480 × 854.
    // opener: the program given each link as its only argument.
    LinuxDevice(std::string appVersion, std::filesystem::path dataDir,
        std::function<Resolution()> screen = {}, std::string opener = "xdg-open");
    ~LinuxDevice() override;
    LinuxDevice(const LinuxDevice&) = delete;
    LinuxDevice& operator=(const LinuxDevice&) = delete;

    std::string AppVersion() const override { return appVersion_; }
    // The machine's product name from the firmware tables, or "Linux PC".
    std::string DeviceModel() const override { return model_; }
    // The distribution's name and the kernel, for example "Debian GNU/Linux 12 (bookworm), Linux 6.1.0".
    std::string OperatingSystem() const override { return os_; }
    std::string DeviceUniqueId() const override { return uniqueId_; }
    // From LC_ALL, LC_MESSAGES or LANG, the first one set.
    std::string SystemLanguage() const override;
    Resolution ScreenResolution() const override;

    TimePoint Now() const override;
    std::chrono::seconds UtcOffset(TimePoint at) const override;

    // Starts the opener with the link as one argument (never through a shell). False when the link is
    // refused or the opener cannot be started.
    bool OpenURL(const std::string& url) override;

    // Links whose opener ended with a failure since the last call.
    std::vector<std::string> TakeFailedLinks() override
    {
        ReapChildren();
        return std::exchange(failedLinks_, {});
    }

    // Openers started and not yet ended (ended ones are collected first).
    size_t PendingOpeners()
    {
        ReapChildren();
        return children_.size();
    }

    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    void ClearQuitRequest() override { quit_ = false; }

    // The English language name for a locale such as "en_US.UTF-8" or "zh_TW": "English" when no
    // locale is set ("", "C", "POSIX"), "Unknown" for a language outside the table.
    static std::string LanguageFromLocale(const std::string& locale);

    // True when text has the form of a random UUID as this class writes it.
    static bool IsUuid(const std::string& text);

private:
    static std::string ReadOrCreateId(const std::filesystem::path& dataDir);
    // Collects openers that have ended, without waiting for the others.
    void ReapChildren();

    std::string appVersion_;
    std::string model_;
    std::string os_;
    std::string uniqueId_;
    std::function<Resolution()> screen_;
    std::string opener_;
    struct Opener {
        pid_t pid;
        std::string url;
    };
    std::vector<Opener> children_;
    std::vector<std::string> failedLinks_;
    bool quit_ = false;
};

} // namespace platform
