// Makes the desktop's web views, which open their pages in the system browser.
#pragma once

#include <memory>

#include "platform/Device.h"
#include "platform/WebView.h"

namespace platform {

class BrowserWebViewHost : public WebViewHost {
public:
    // The device outlives the host and every view it makes.
    explicit BrowserWebViewHost(Device& device)
        : device_(device)
    {
    }

    std::unique_ptr<WebView> Create() override;
    bool Embedded() const override { return false; }

private:
    Device& device_;
};

} // namespace platform
