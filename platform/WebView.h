// An embedded web page over the game: load an address, hear its page events, inject and run scripts.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// What adding or running a script reported. resultCode "0" means success; anything else is a
// failure, with data saying why.
struct WebViewResult {
    std::string identifier; // which call this answers ("add", "eval")
    std::string resultCode;
    std::string data;
    bool Succeeded() const { return resultCode == "0"; }
};

// Where a hiding web view slides to.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

// One web page frame, made by WebViewHost::Create for one payment (or one embedded page) and
// dropped when it closes. Every event and every script result arrives on the main thread.
// Subscribers set the handlers they need; unset handlers are simply not called.
class WebView {
public:
    using ScriptCallback = std::function<void(const WebViewResult&)>;

    virtual ~WebView() = default;

    // Events. A page started loading; a page finished (HTTP status, address); a page failed;
    // loading progress (0 to 1); a message the page sent; a file download started and finished.
    std::function<void(const std::string& url)> onPageStarted;
    std::function<void(int statusCode, const std::string& url)> onPageFinished;
    std::function<void(int errorCode, const std::string& description, const std::string& url)>
        onPageErrorReceived;
    std::function<void(float progress)> onPageProgressChanged;
    std::function<void(const std::string& message)> onMessageReceived;
    std::function<void(const std::string& url)> onFileDownloadStarted;
    std::function<void(const std::string& url, const std::string& path)> onFileDownloadFinished;
    // The page's own back action asked the view to close. Returning true lets it close itself.
    std::function<bool()> onShouldClose;

    // Starts loading an address.
    virtual void Load(const std::string& url) = 0;
    // False when the last Load could not show the page at all (a system browser that did not start).
    virtual bool Opened() const { return true; }
    // The address of the page now shown; "" when it cannot be known.
    virtual std::string Url() const = 0;
    virtual void GoBack() = 0;
    virtual void Stop() = 0;
    virtual void CleanCache() = 0;

    // Adds a script to the page now shown, then runs one; each reports through done (which may run
    // before the call returns).
    virtual void AddJavaScript(const std::string& script, ScriptCallback done) = 0;
    virtual void EvaluateJavaScript(const std::string& script, ScriptCallback done) = 0;

    virtual void Show() = 0;
    // Hides the view, optionally fading and sliding to an edge over duration seconds.
    virtual void Hide(bool fade, WebViewEdge edge, float duration) = 0;
    virtual bool Visible() const = 0;
    // Where the view sits, in canvas units of the game's screen (centre x, y; width, height).
    virtual void SetFrame(float x, float y, float width, float height) = 0;
    virtual void SetShowSpinnerWhileLoading(bool show) = 0;
    // Background behind the page, components 0 to 1.
    virtual void SetBackgroundColor(float r, float g, float b, float a) = 0;
    // Releases the page. Nothing is raised afterwards; the object may then only be deleted.
    virtual void Destroy() = 0;
};

// Makes web views. Held by the platform; the payment web view screen and the embedded web page
// ask it for a view each time they open.
class WebViewHost {
public:
    virtual ~WebViewHost() = default;

    virtual std::unique_ptr<WebView> Create() = 0;
    // True when pages are shown inside the game: the view sees page events and addresses and runs
    // scripts. False when pages open in the system browser, where the game sees none of that and the
    // player tells the game when the page is done.
    virtual bool Embedded() const = 0;
};

} // namespace platform
