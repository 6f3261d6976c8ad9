// Tests of the embedded page: showing it over the game, the page's messages, closing, and hosts that cannot
// embed.
#include <stdexcept>

#include "ServicesFixture.h"
#include "platform/headless/ScriptedWebView.h"
#include "services/Initializer.h"
#include "services/WebView.h"

namespace lumorisle::testing {
namespace {

// A scripted view that also keeps the frames it was given.
class FramedWebView : public platform::ScriptedWebView {
public:
    // Records the frame and does not pass it on; an empty list shows that the view was left with
    // its own frame.
    void SetFrame(float x, float y, float w, float h) override { frames.push_back({ x, y, w, h }); }
    std::vector<std::vector<float>> frames;
};

// Hands each view to the caller and keeps a plain pointer to it, so a test can inspect views it
// does not own. The pointers hold only while the owner keeps the view, and their number shows
// whether a second view was made.
class FramedWebViewHost : public platform::WebViewHost {
public:
    explicit FramedWebViewHost(bool embedded)
        : embedded_(embedded)
    {
    }
    std::unique_ptr<platform::WebView> Create() override
    {
        auto view = std::make_unique<FramedWebView>();
        views.push_back(view.get());
        return view;
    }
    bool Embedded() const override { return embedded_; }
    std::vector<FramedWebView*> views;

private:
    bool embedded_;
};

class WebViewTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        UseHost(true);
        Initializer::Create();
        WebView::OnClosed.AddListener([this] { ++closed; });
        WebView::OnAction.AddListener(
            [this](const std::string& action, const std::optional<nlohmann::json>& params) {
                // Writes action and parameters as one string, with "none" where no parameters
                // came, so a test can tell them from an empty object.
                actions.push_back(action + " " + (params ? params->dump() : "none"));
            });
    }
    void TearDown() override
    {
        // WebView is reset while its host still exists, and the host goes last, after the base
        // class has uninstalled the facilities that point to it.
        WebView::Reset();
        ServicesTest::TearDown();
        host.reset();
    }
    void UseHost(bool embedded)
    {
        // The reset comes before the assignment that destroys the previous host. The facilities
        // hold a plain pointer to the host, so the new one must be installed straight away.
        WebView::Reset();
        host = std::make_unique<FramedWebViewHost>(embedded);
        ServiceFacilities f;
        f.webViews = host.get();
        f.device = &Device();
        ServiceHost::Install(f);
    }
    // Null until the first Show has made a view; afterwards the newest one.
    FramedWebView* View() { return host->views.empty() ? nullptr : host->views.back(); }
    bool MaskActive() { return Initializer::Instance()->WebViewMask->ActiveSelf(); }

    std::unique_ptr<FramedWebViewHost> host;
    int closed = 0;
    Lines actions;
};

TEST_F(WebViewTest, ShowingCoversTheGameAndLoadsThePage)
{
    Screen("Home");
    EXPECT_FALSE(MaskActive());
    WebView::Show("https://www.brimvale.games/events");
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Loads(), Lines { "https://www.brimvale.games/events" });
    EXPECT_TRUE(View()->Visible());
    EXPECT_TRUE(View()->frames.empty()); // no margins: the view keeps its own frame
    EXPECT_TRUE(MaskActive());
    EXPECT_TRUE(WebView::Showing());
    // The last child of the world is in front, so the mask covers Home although that screen was
    // opened earlier.
    EXPECT_EQ(engine_->World()->GetChild(engine_->World()->ChildCount() - 1),
        Initializer::Instance()->gameObject());

    // The view is made once and kept; margins cut the frame, whole units each.
    WebView::Show("https://www.brimvale.games/news", 10.7f, 100, 30, 54.2f);
    EXPECT_EQ(host->views.size(), 1u);
    ASSERT_EQ(View()->frames.size(), 1u);
    // Fractions are dropped from the margins, making them 10, 100, 30 and 54. The position matches
    // an offset from the middle: (10 - 30) / 2 is -10 and (54 - 100) / 2 is -23.
    EXPECT_EQ(View()->frames[0], (std::vector<float> { -10, -23, 440, 700 }));
}

TEST_F(WebViewTest, PageMessagesCloseThePageOrRaiseTheirAction)
{
    WebView::Show("https://www.brimvale.games/shop");
    struct Case {
        const char* message;
        const char* action; // what OnAction got, or nullptr
        bool closes;
    };
    // Params are passed on only when they are an object; an array or a string counts as none. A
    // message without an Action, one that is not JSON and one that is not an object raise nothing
    // and leave the page open. Close is matched in any letter case and does not reach OnAction,
    // even with Params.
    const Case cases[] = {
        { R"({"Action":"buy","Params":{"id":1}})", R"(buy {"id":1})", false },
        { R"({"Action":"share"})", "share none", false },
        { R"({"Action":"buy","Params":[1,2]})", "buy none", false },
        { R"({"Action":"buy","Params":"id=1"})", "buy none", false },
        { R"({"Params":{"id":1}})", nullptr, false },
        { R"(not json)", nullptr, false },
        { R"(["Action","close"])", nullptr, false },
        { R"({"Action":"Close"})", nullptr, true },
        { R"({"Action":"cLoSe","Params":{"x":1}})", nullptr, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // A row that closes the page leaves it hidden, so each round shows it again and clears
        // what the round before recorded.
        WebView::Show("https://www.brimvale.games/shop");
        actions.clear();
        closed = 0;
        View()->onMessageReceived(k.message); // the page posts through the view's bridge
        EXPECT_EQ(actions, k.action ? Lines { k.action } : Lines {});
        EXPECT_EQ(closed, k.closes ? 1 : 0);
        EXPECT_EQ(WebView::Showing(), !k.closes);
        EXPECT_EQ(MaskActive(), !k.closes);
    }
}

TEST_F(WebViewTest, ClosingHidesBlanksAndTellsEverySubscriberInOrder)
{
    Lines order;
    // The fixture's own listener was added in SetUp and is the first, which makes these the second
    // and third.
    WebView::OnClosed.AddListener([&] { order.push_back("second"); });
    WebView::OnClosed.AddListener([&] { order.push_back("third"); });
    WebView::Show("https://www.brimvale.games/a");
    WebView::Close();
    EXPECT_FALSE(View()->Visible());
    // The view is kept for the next Show, so loading a blank page is what takes the old page out
    // of it.
    EXPECT_EQ(View()->Loads().back(), "about:blank");
    EXPECT_FALSE(MaskActive());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(order, (Lines { "second", "third" }));

    // The page's own back action closes it the same way.
    WebView::Show("https://www.brimvale.games/b");
    // The false result does not mean that the page stayed open: the listener has been called again
    // and Showing has turned false.
    EXPECT_FALSE(View()->RequestClose());
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(WebView::Showing());
}

TEST_F(WebViewTest, AHostThatCannotEmbedOpensThePageWithoutCoveringTheGame)
{
    UseHost(false);
    WebView::Show("https://www.brimvale.games/events", 5, 5, 5, 5);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Loads(), Lines { "https://www.brimvale.games/events" });
    EXPECT_FALSE(MaskActive());
    EXPECT_FALSE(WebView::Showing());

    // Without the host no new view can be made, and since a view is kept once made, the reset is
    // needed too before Show has to ask for one again.
    ServiceHost::Install(ServiceFacilities {});
    WebView::Reset();
    log.Clear();
    WebView::Show("https://www.brimvale.games/events");
    EXPECT_EQ(log.Take(),
        Lines {
            "[warning] #### No web view on this device; https://www.brimvale.games/events is not shown" });
    EXPECT_FALSE(MaskActive());
}

TEST_F(WebViewTest, TheUtilityPackageStartsOnce)
{
    engine::GameObject* other = engine_->World()->AddChild("Other");
    try {
        // SetUp has already created the one Initializer, so adding a second to another object must
        // throw.
        other->AddComponent<Initializer>();
        ADD_FAILURE() << "a second package root was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), Initializer::kOnlyOnce);
    }
    // Unlike AddComponent, Create hands back the existing instance, so calling it again is
    // allowed.
    EXPECT_EQ(Initializer::Create(), Initializer::Instance());
}

} // namespace
} // namespace lumorisle::testing
