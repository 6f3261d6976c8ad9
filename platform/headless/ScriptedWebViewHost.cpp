// Keeping the list of live scripted web views.
#include "platform/headless/ScriptedWebViewHost.h"

#include <algorithm>

namespace platform {

ScriptedWebViewHost::~ScriptedWebViewHost()
{
    for (ScriptedWebView* view : live_) view->host_ = nullptr;
}

std::unique_ptr<WebView> ScriptedWebViewHost::Create()
{
    auto view = std::make_unique<ScriptedWebView>(this);
    live_.push_back(view.get());
    ++created_;
    return view;
}

void ScriptedWebViewHost::Forget(ScriptedWebView* view)
{
    std::erase(live_, view);
}

} // namespace platform
