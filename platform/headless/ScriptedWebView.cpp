// The scripted web view: records what the game asks and raises the events the driver plays.
#include "platform/headless/ScriptedWebView.h"

#include "platform/headless/ScriptedWebViewHost.h"

namespace platform {

// Keeps the game's requests in plain lists and calls the page handlers synchronously, inside the
// driver's own call. Load, Navigate and GoBack move the address and the history together, and
// CompleteLoad then reports whatever address is current. Once Destroy has set its flag, loads,
// scripts and page events are dropped, while the recorded lists stay readable.
ScriptedWebView::ScriptedWebView(ScriptedWebViewHost* host)
    : host_(host)
{
}

ScriptedWebView::~ScriptedWebView()
{
    // The host clears this pointer when it goes first, so a view may outlive its host.
    if (host_) host_->Forget(this);
}

void ScriptedWebView::Load(const std::string& url)
{
    if (destroyed_) return;
    loads_.push_back(url);
    history_.push_back(url);
    url_ = url;
}

void ScriptedWebView::GoBack()
{
    // The last entry is the current page, so going back needs two: from [a, b] the history becomes
    // [a] and a is loaded again.
    if (destroyed_ || history_.size() < 2) return;
    history_.pop_back();
    url_ = history_.back();
    CompleteLoad();
}

void ScriptedWebView::AddJavaScript(const std::string& script, ScriptCallback done)
{
    if (destroyed_) return;
    added_.push_back(script);
    WebViewResult result { "add", addResultCode, addResultCode == "0" ? "" : "the page refused the script" };
    if (done) done(result);
}

void ScriptedWebView::EvaluateJavaScript(const std::string& script, ScriptCallback done)
{
    if (destroyed_) return;
    evaluated_.push_back(script);
    // The match is on the exact script text.
    auto it = evaluateResultCodeFor.find(script);
    std::string code = it != evaluateResultCodeFor.end() ? it->second : evaluateResultCode;
    WebViewResult result { "eval", code, code == "0" ? "" : "the script failed" };
    if (done) done(result);
}

void ScriptedWebView::Hide(bool, WebViewEdge, float duration)
{
    visible_ = false;
    hideDuration_ = duration;
}

void ScriptedWebView::SetFrame(float, float, float, float) { }

void ScriptedWebView::SetBackgroundColor(float, float, float, float) { }

void ScriptedWebView::CompleteLoad(int statusCode)
{
    if (destroyed_) return;
    // A copy, because the started handler may load another page; both events then carry the same
    // address.
    std::string url = url_;
    if (onPageStarted) onPageStarted(url);
    // The started handler may have destroyed the view.
    if (destroyed_) return;
    if (onPageFinished) onPageFinished(statusCode, url);
}

void ScriptedWebView::Navigate(const std::string& url, int statusCode)
{
    if (destroyed_) return;
    history_.push_back(url);
    url_ = url;
    CompleteLoad(statusCode);
}

void ScriptedWebView::SetAddress(const std::string& url)
{
    if (destroyed_) return;
    // The history keeps its old entry: with [a, b] and the address changed to b#x, GoBack still
    // goes to a.
    url_ = url;
}

void ScriptedWebView::FailLoad(int errorCode, const std::string& description)
{
    if (destroyed_) return;
    if (onPageErrorReceived) onPageErrorReceived(errorCode, description, url_);
}

bool ScriptedWebView::RequestClose()
{
    if (destroyed_ || !onShouldClose) return false;
    return onShouldClose();
}

bool ScriptedWebView::Opened() const
{
    return host_ ? host_->opensPages : true;
}

} // namespace platform
