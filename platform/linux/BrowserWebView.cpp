// Handing pages to the system browser; scripts are refused.
#include "platform/linux/BrowserWebView.h"

#include <spdlog/spdlog.h>

namespace platform {

namespace {
WebViewResult Refused(const char* identifier)
{
    return { identifier, "-1", "scripts cannot run in the system browser" };
}
} // namespace

void BrowserWebView::Load(const std::string& url)
{
    if (destroyed_) return;
    lastOpened_ = url;
    // Page addresses may carry payment tokens, so they stay out of the log.
    opened_ = device_.OpenURL(url);
    if (!opened_) spdlog::warn("The system browser refused to open the page");
}

void BrowserWebView::AddJavaScript(const std::string&, ScriptCallback done)
{
    if (done) done(Refused("add"));
}

void BrowserWebView::EvaluateJavaScript(const std::string&, ScriptCallback done)
{
    if (done) done(Refused("eval"));
}

} // namespace platform
