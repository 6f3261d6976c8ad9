// A web view that shows nothing: tests and the scenario runner play its page events and script results.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/WebView.h"

namespace platform {

class ScriptedWebViewHost;

// Load() only records the address and makes it current; the page events come when the driver calls
// CompleteLoad() or Navigate(). Scripts answer at once with the result codes set beforehand.
class ScriptedWebView : public WebView {
public:
    explicit ScriptedWebView(ScriptedWebViewHost* host = nullptr);
    ~ScriptedWebView() override;
    ScriptedWebView(const ScriptedWebView&) = delete;
    ScriptedWebView& operator=(const ScriptedWebView&) = delete;

    void Load(const std::string& url) override;
    bool Opened() const override;
    std::string Url() const override { return url_; }
    void GoBack() override;
    void Stop() override { ++stops_; }
    void CleanCache() override { ++cacheCleans_; }
    void AddJavaScript(const std::string& script, ScriptCallback done) override;
    void EvaluateJavaScript(const std::string& script, ScriptCallback done) override;
    void Show() override { visible_ = true; }
    void Hide(bool fade, WebViewEdge edge, float duration) override;
    bool Visible() const override { return visible_; }
    void SetFrame(float x, float y, float width, float height) override;
    void SetShowSpinnerWhileLoading(bool show) override { spinner_ = show; }
    void SetBackgroundColor(float r, float g, float b, float a) override;
    void Destroy() override { destroyed_ = true; }

    // Driving the page. Each does nothing once the view is destroyed.
    // The page at the current address started and finished loading.
    void CompleteLoad(int statusCode = 200);
    // The page went to url on its own (a redirect, a link): started and finished events.
    void Navigate(const std::string& url, int statusCode = 200);
    // The address changed without any page event (a fragment change inside the page).
    void SetAddress(const std::string& url);
    void FailLoad(int errorCode, const std::string& description);
    // The page's back action: asks the subscriber; true when the view may close.
    bool RequestClose();

    // What scripts report: the code for adding, and for running (per script text, else the default).
    std::string addResultCode = "0";
    std::string evaluateResultCode = "0";
    std::map<std::string, std::string> evaluateResultCodeFor;

    // What the game did with the view.
    const std::vector<std::string>& Loads() const { return loads_; }
    const std::vector<std::string>& AddedScripts() const { return added_; }
    const std::vector<std::string>& EvaluatedScripts() const { return evaluated_; }
    int Stops() const { return stops_; }
    int CacheCleans() const { return cacheCleans_; }
    bool Destroyed() const { return destroyed_; }
    bool SpinnerWhileLoading() const { return spinner_; }
    float LastHideDuration() const { return hideDuration_; }

private:
    friend class ScriptedWebViewHost;
    ScriptedWebViewHost* host_;
    std::string url_;
    std::vector<std::string> history_;
    std::vector<std::string> loads_, added_, evaluated_;
    int stops_ = 0, cacheCleans_ = 0;
    bool visible_ = true, destroyed_ = false, spinner_ = false;
    float hideDuration_ = 0;
};

} // namespace platform
