// Makes scripted web views and keeps track of those still alive, so a driver can reach them.
#pragma once

#include <vector>

#include "platform/WebView.h"
#include "platform/headless/ScriptedWebView.h"

namespace platform {

class ScriptedWebViewHost : public WebViewHost {
public:
    // embedded false plays the system-browser host: views exist but see and run nothing.
    explicit ScriptedWebViewHost(bool embedded = true)
        : embedded_(embedded)
    {
    }
    ~ScriptedWebViewHost() override;
    ScriptedWebViewHost(const ScriptedWebViewHost&) = delete;
    ScriptedWebViewHost& operator=(const ScriptedWebViewHost&) = delete;

    std::unique_ptr<WebView> Create() override;
    bool Embedded() const override { return embedded_; }
    void SetEmbedded(bool embedded) { embedded_ = embedded; }

    // The views made and not yet deleted, oldest first; the newest of them, or nullptr.
    const std::vector<ScriptedWebView*>& Live() const { return live_; }
    ScriptedWebView* Last() const { return live_.empty() ? nullptr : live_.back(); }
    int Created() const { return created_; }
    // What the views' Opened() reports: false plays a system browser that would not start.
    bool opensPages = true;

private:
    friend class ScriptedWebView;
    void Forget(ScriptedWebView* view);
    bool embedded_;
    std::vector<ScriptedWebView*> live_;
    int created_ = 0;
};

} // namespace platform
