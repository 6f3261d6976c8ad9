// The desktop's web view: the page opens in the system browser, so the game sees none of it.
#pragma once

#include <string>

#include "platform/Device.h"
#include "platform/WebView.h"

namespace platform {

// What a desktop can and cannot do here:
// - Load() hands the address to the system browser through Device::OpenURL; nothing is drawn in
//   the game, and the view's own Show/Hide only track a flag.
// - The game never learns which page the browser shows: Url() is always "", and no page event
//   (started, finished, error, progress, message, download, close request) is ever raised.
// - Scripts cannot run in the system browser: AddJavaScript and EvaluateJavaScript answer at once
//   with result code "-1".
// So a payment on a desktop ends when the player says so in the game's own panel ("I have paid"
// or "Cancel"), and the pay center's order state decides the outcome.
class BrowserWebView : public WebView {
public:
    explicit BrowserWebView(Device& device)
        : device_(device)
    {
    }

    void Load(const std::string& url) override;
    bool Opened() const override { return opened_; }
    std::string Url() const override { return ""; }
    void GoBack() override { }
    void Stop() override { }
    void CleanCache() override { }
    void AddJavaScript(const std::string& script, ScriptCallback done) override;
    void EvaluateJavaScript(const std::string& script, ScriptCallback done) override;
    void Show() override { visible_ = true; }
    void Hide(bool, WebViewEdge, float) override { visible_ = false; }
    bool Visible() const override { return visible_; }
    void SetFrame(float, float, float, float) override { }
    void SetShowSpinnerWhileLoading(bool) override { }
    void SetBackgroundColor(float, float, float, float) override { }
    void Destroy() override { destroyed_ = true; }

    // The address last handed to the browser (for the game's panel and for tests).
    const std::string& LastOpened() const { return lastOpened_; }

private:
    Device& device_;
    std::string lastOpened_;
    bool visible_ = true;
    bool destroyed_ = false;
    bool opened_ = false;
};

} // namespace platform
