// The desktop's web view: pages go to the system browser, and the game sees none of them.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessDevice.h"
#include "platform/linux/BrowserWebView.h"
#include "platform/linux/BrowserWebViewHost.h"

namespace platform {
namespace {

TEST(BrowserWebViewTest, PagesOpenInTheBrowserAndStayUnseen)
{
    // The device is made first because both the host and the view hand their links to it, and the
    // test reads them back from it.
    HeadlessDevice device;
    BrowserWebViewHost host(device);
    EXPECT_FALSE(host.Embedded());
    std::unique_ptr<WebView> view = host.Create();
    int events = 0;
    view->onPageStarted = [&](const std::string&) { ++events; };
    view->onPageFinished = [&](int, const std::string&) { ++events; };
    view->Load("https://pay.test/checkout/1");
    // The script address goes through the same Load as the page before it, so the list of taken
    // links must hold one entry and not two.
    view->Load("javascript:alert(1)");
    EXPECT_EQ(device.TakeLinks(), std::vector<std::string> { "https://pay.test/checkout/1" })
        << "only links the system may open are handed over";
    EXPECT_EQ(view->Url(), "");
    EXPECT_EQ(events, 0);
}

TEST(BrowserWebViewTest, ScriptsAreRefused)
{
    HeadlessDevice device;
    BrowserWebView view(device);
    std::vector<WebViewResult> results;
    view.AddJavaScript("function all(){}", [&](const WebViewResult& r) { results.push_back(r); });
    view.EvaluateJavaScript("all();", [&](const WebViewResult& r) { results.push_back(r); });
    // Both answers must be in by now, since nothing is pumped or waited for between the calls and
    // this check. It has to stop the test here, as the loop below would pass on an empty list
    // without checking anything.
    ASSERT_EQ(results.size(), 2u);
    for (const WebViewResult& r : results) {
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.resultCode, "-1");
    }
    view.Hide(false, WebViewEdge::None, 0.4f);
    EXPECT_FALSE(view.Visible());
    view.Destroy();
    // Load stays callable after Destroy and simply has no effect.
    view.Load("https://pay.test/after");
    EXPECT_TRUE(device.TakeLinks().empty()) << "a destroyed view opens nothing";
}

} // namespace
} // namespace platform
