// An embedded web page over the game whose page can send commands back ("Action" messages), and its close.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace platform {
class WebView;
}

namespace lumorisle {

// Uses the platform's web view host (ServiceHost::WebViews()); the view is made on first use and
// kept. Where pages cannot be shown inside the game (the desktop's system browser), Show hands the
// address to the browser and leaves the game uncovered, since such a page can never ask to close.
class WebView {
public:
    // Raised after the page closed.
    static inline engine::Event<> OnClosed;
    // Raised for each page message with an action other than "close": the action name and its
    // "Params" object, if the message had one.
    static inline engine::Event<const std::string&, const std::optional<nlohmann::json>&> OnAction;

    static void Show(const std::string& url) { Show(url, 0, 0, 0, 0); }
    // Margins in canvas units from each edge of the screen, taken as whole units.
    static void Show(const std::string& url, float left, float top, float right, float bottom);
    static void Close();
    // Whether the page is shown over the game.
    static bool Showing();

    // The view's message callback. A JSON object with a text "Action": "close" (any case) closes
    // the page; any other action raises OnAction. Anything else is ignored.
    static void ActionFromWeb(const std::string& msg);

    // Drops the view and every subscriber (a restarted app, tests).
    static void Reset();

private:
    static platform::WebView* View();
    static inline std::unique_ptr<platform::WebView> view_;
    static inline bool showing_ = false;
};

} // namespace lumorisle
