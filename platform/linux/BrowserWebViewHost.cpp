// The desktop's web view host.
#include "platform/linux/BrowserWebViewHost.h"

#include "platform/linux/BrowserWebView.h"

namespace platform {

std::unique_ptr<WebView> BrowserWebViewHost::Create()
{
    return std::make_unique<BrowserWebView>(device_);
}

} // namespace platform
