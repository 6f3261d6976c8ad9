// Showing and closing the embedded page, and the page's messages.
#include "services/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/GameObject.h"
#include "platform/WebView.h"
#include "services/Debugger.h"
#include "services/Initializer.h"
#include "services/ServiceHost.h"

namespace lumorisle {

namespace {
// Keeps one web view for the whole run and moves it between shown and closed. Show creates the
// view if needed, covers the game with the mask and loads the page; the page's messages come back
// through ActionFromWeb, and both a "close" message and the view's own close request end in Close.
// The view outlives a close and is dropped only by Reset.
constexpr float kCanvasWidth = 480, kCanvasHeight = 854;

void SetMask(bool active)
{
    Initializer* root = Initializer::Instance();
    if (!root) root = Initializer::Create();
    if (!root) return;
    root->gameObject()->SetAsLastSibling();
    if (root->WebViewMask) root->WebViewMask->SetActive(active);
}
} // namespace

platform::WebView* WebView::View()
{
    // A failed creation leaves view_ empty, so the next call tries again.
    if (view_) return view_.get();
    platform::WebViewHost* host = ServiceHost::WebViews();
    if (!host) return nullptr;
    view_ = host->Create();
    if (!view_) return nullptr;
    view_->onMessageReceived = [](const std::string& msg) { ActionFromWeb(msg); };
    view_->onShouldClose = [] {
        Close();
        return false; // closing here keeps the view for the next page
    };
    return view_.get();
}

bool WebView::Showing()
{
    return showing_;
}

void WebView::Show(const std::string& url, float left, float top, float right, float bottom)
{
    platform::WebView* view = View();
    platform::WebViewHost* host = ServiceHost::WebViews();
    if (!view || !host) {
        Debugger::Warn("No web view on this device; {0} is not shown", url);
        return;
    }
    // Only the address is passed on here: showing_ and the mask stay as they were.
    if (!host->Embedded()) {
        view->Load(url);
        return;
    }
    if (left != 0 || top != 0 || right != 0 || bottom != 0) {
        // Margins 20.7, 100, 0, 50 are cut to 20, 100, 0, 50: the centre moves by (10, -25) and
        // the size is 460 by 704.
        const float l = std::trunc(left), t = std::trunc(top), r = std::trunc(right), b = std::trunc(bottom);
        // The frame is the screen less the margins; its centre moves by half of each pair's difference.
        view->SetFrame((l - r) / 2, (b - t) / 2, std::max(0.f, kCanvasWidth - l - r),
            std::max(0.f, kCanvasHeight - t - b));
    }
    view->Show();
    SetMask(true);
    showing_ = true;
    view->Load(url);
}

void WebView::Close()
{
    if (view_) {
        view_->Hide(false, platform::WebViewEdge::None, 0);
        // The kept view would otherwise go on holding the old page while hidden.
        if (ServiceHost::WebViews() && ServiceHost::WebViews()->Embedded()) view_->Load("about:blank");
    }
    // Instance is used without Create, so a close does not build the root just to hide its mask.
    if (Initializer* root = Initializer::Instance(); root && root->WebViewMask)
        root->WebViewMask->SetActive(false);
    showing_ = false;
    // Raised last, so a listener that calls Show again does not have its mask and flag undone
    // here.
    OnClosed.Invoke();
}

void WebView::ActionFromWeb(const std::string& msg)
{
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json message = nlohmann::json::parse(msg, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        Debugger::Warn("A page message that is not a JSON object is ignored");
        return;
    }
    auto action = message.find("Action");
    if (action == message.end()) return;
    // An action that is not a string is passed on as its JSON text, so 5 becomes "5".
    std::string name = action->is_string() ? action->get<std::string>() : action->dump();
    // The lower-case copy serves the comparison only; listeners get the name as the page spelled
    // it.
    std::string lower = name;
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "close") {
        Close();
        return;
    }
    std::optional<nlohmann::json> params;
    if (auto p = message.find("Params"); p != message.end() && p->is_object()) params = *p;
    OnAction.Invoke(name, params);
}

// Listeners are removed without OnClosed being raised, and the next Show creates a new view with
// its callbacks set again.
void WebView::Reset()
{
    if (view_) view_->Destroy();
    view_.reset();
    showing_ = false;
    OnClosed.RemoveAllListeners();
    OnAction.RemoveAllListeners();
}

} // namespace lumorisle
