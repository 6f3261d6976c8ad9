// The browser's answers to the device questions, read once when the game starts.
#include "platform/web/WebDevice.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include <spdlog/spdlog.h>

namespace platform {

namespace {

// A string the page computes, or "" when it has none.
std::string PageText(const char* script)
{
    char* text = emscripten_run_script_string(script);
    return text ? std::string(text) : std::string();
}

} // namespace

WebDevice::WebDevice(
    std::string appVersion, std::filesystem::path dataDir, std::function<Resolution()> screen)
    : LinuxDevice(std::move(appVersion), std::move(dataDir), std::move(screen), "")
{
    os_ = PageText("(navigator.platform || 'Web') + ''");
    if (os_.empty()) os_ = "Web";
    std::string locale = PageText("(navigator.language || '') + ''");
    for (char& c : locale)
        if (c == '-') c = '_';
    language_ = LanguageFromLocale(locale);
}

bool WebDevice::OpenURL(const std::string& url)
{
    if (!IsOpenableUrl(url)) {
        spdlog::warn("Refused to open a link that is not http, https, market or mailto");
        return false;
    }
    if (url.rfind("market://", 0) == 0) {
        spdlog::info("Store links have no page in the browser");
        return false;
    }
    const int opened = EM_ASM_INT(
        {
            var url = UTF8ToString($0);
            if (url.indexOf("mailto:") == 0) {
                window.location.href = url;
                return 1;
            }
            // With noopener the browser hands back no window even when it opened one.
            window.open(url, "_blank", "noopener");
            return 1;
        },
        url.c_str());
    return opened == 1;
}

} // namespace platform
