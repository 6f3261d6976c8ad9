// PayPal and Cash App charges at the pay center, the payment web view and its commit: only a paid order
// credits.
#include <gtest/gtest.h>

#include "PaymentFlowFixture.h"
#include "app/NoticeLog.h"
#include "app/PlayerNotice.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "payments/HelperFuncs.h"
#include "payments/PendingOrders.h"
#include "platform/headless/HeadlessWindow.h"

namespace lumorisle::testing {
namespace {

// Follows a purchase from the channel button through the launch answer and the payment page to the
// final check of the order. Tests script the answers per endpoint, move the page's address by hand
// and let game time pass, since the web screen discovers the end of a payment by polling about
// once a second. Reaching an end address or closing the page only triggers the check; coins depend
// on the state the server then reports, with 3 meaning paid. The derived fixtures reuse these
// steps with the game server in place of the pay center, and with the system browser in place of
// the embedded page.
class WebPaymentFlowTest : public PaymentFlowTest {
protected:
    // Opens the deposit screen for a pack and presses a channel.
    void Pay(const std::string& pack, const std::string& channel)
    {
        IAPManager::Instance()->Purchase(pack);
        ASSERT_TRUE(Deposit().IsShown());
        Press(Deposit().gameObject(), "No_Main/Info/Channels/" + channel);
    }
    // Returns the most recently created page, so call it again after each new payment rather than
    // holding on to the reference: a closed payment's page is destroyed. At least one page must
    // have been opened.
    platform::ScriptedWebView& Page()
    {
        EXPECT_TRUE(host_->Last());
        return *host_->Last();
    }
};

TEST_F(WebPaymentFlowTest, PaidWebPaymentCreditsOnceAndClosesTheScreens)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    Pay("2000 Coins", "paypal");
    EXPECT_TRUE(WaittingUI::Instance->HasOpenedUI()) << "the launch runs under the waiting overlay";
    Frames(2);
    EXPECT_FALSE(WaittingUI::Instance->HasOpenedUI());

    auto launches = payCenter_->For("payments/paypal");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].method, platform::HttpMethod::Post);
    EXPECT_EQ(launches[0].params["amount"], "20");
    EXPECT_EQ(launches[0].params["callback_url"], "http://");
    EXPECT_EQ(launches[0].params["currency"], "USD");
    EXPECT_EQ(launches[0].params["app_user_id"], std::to_string(FunctionDefine::Instance->userId));
    EXPECT_TRUE(launches[0].params.count("signature"));

    ASSERT_TRUE(WebScreen().IsShown());
    EXPECT_TRUE(Deposit().IsShown()) << "the deposit screen stays under the web view";
    EXPECT_EQ(Page().Loads(), std::vector<std::string> { "https://pay.test/checkout/PC-1" });
    // Two numbers identify one payment: order_no is assigned by the pay center in its answer,
    // order_id is the game's own number sent along with the launch.
    EXPECT_EQ(WebScreen().payWebViewParams->order_no, "PC-1");
    EXPECT_EQ(WebScreen().payWebViewParams->order_id, launches[0].params["app_order_id"]);

    // The provider's pages come and go; nothing is committed until an end fragment shows.
    Page().Navigate("https://pay.test/checkout/PC-1/login");
    Seconds(2);
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    EXPECT_EQ(Money(), 100);

    // The address says cancelled, yet it counts as an end like any other. It makes the query carry
    // pay_status 1, meaning that the page reached its end, and the order state 3 then credits the
    // coins all the same.
    Page().Navigate("https://pay.test/checkout/PC-1/cancelled?token=1");
    // A little more than one polling interval, so exactly one look at the new address is certain
    // to have happened.
    Seconds(1.2f);
    auto queries = payCenter_->For("client/orders/query");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].method, platform::HttpMethod::Get);
    EXPECT_EQ(queries[0].params["order_no"], "PC-1");
    EXPECT_EQ(queries[0].params["pay_status"], "1");
    Seconds(3);
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 1u) << "later polls see the same address";

    EXPECT_EQ(Money(), 2100);
    EXPECT_EQ(StoredMoney(), 2100);
    EXPECT_FALSE(Deposit().IsShown());
    EXPECT_FALSE(WebScreen().IsShown());
    EXPECT_EQ(WebScreen().webView, nullptr);
    // Closing must also release the page itself, not just hide the screen.
    EXPECT_TRUE(host_->Live().empty() || host_->Live().back()->Destroyed());
}

TEST_F(WebPaymentFlowTest, UnpaidOrderStatesCreditNothingAndLeaveTheDepositScreen)
{
    // These are states other than 3, the paid one. The balance is not reset between rounds, so a
    // single wrongly credited state would also show up in all later ones.
    for (int state : { 0, 1, 2, 4, 5, 9 }) {
        payCenter_->answers["payments/citcon_cashapp"] = LaunchAnswer("webview");
        payCenter_->answers["client/orders/query"] = OrderAnswer(state);
        Pay("500 Coins", "cash_app");
        Frames(2);
        ASSERT_TRUE(WebScreen().IsShown()) << state;
        // Even an address that says paid is no proof of payment; it only sets off the query whose
        // answer is unpaid here.
        Page().Navigate("https://pay.test/paid");
        Seconds(1.5f);
        EXPECT_EQ(Money(), 100) << state;
        EXPECT_EQ(StoredMoney(), 100) << state;
        EXPECT_TRUE(Deposit().IsShown()) << state;
        EXPECT_FALSE(WebScreen().IsShown()) << state;
    }
}

TEST_F(WebPaymentFlowTest, ClosingBeforeTheEndCommitsWithPayStatusZeroOnce)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
    // Keeps the first commit unanswered, so the second close arrives while it is still in flight
    // and must not send another.
    payCenter_->hold["client/orders/query"] = true;
    Pay("1000 Coins", "paypal");
    Frames(2);
    WebScreen().OnClose(true);
    WebScreen().OnClose(true);
    auto queries = payCenter_->For("client/orders/query");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].params["pay_status"], "0");
    // The player paid after all: the order's answer decides.
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    // The held query gets the answer scripted just above, after it was sent. Although it went out
    // with pay_status 0, state 3 credits 100 + 1000 = 1100.
    payCenter_->Release("client/orders/query");
    Frames(2);
    EXPECT_EQ(Money(), 1100);
}

TEST_F(WebPaymentFlowTest, ThePageAskingToCloseCommitsLikeTheCloseButton)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
    payCenter_->answers["client/orders/query"] = OrderAnswer(9);
    Pay("1000 Coins", "paypal");
    Frames(2);
    // Here the close request comes from the page, not from the screen's button. It has to lead to
    // the same single commit with pay_status 0 and to a closed screen.
    EXPECT_TRUE(Page().RequestClose());
    Frames(3);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["pay_status"], "0");
    EXPECT_FALSE(WebScreen().IsShown());
    EXPECT_EQ(Money(), 100);
}

TEST_F(WebPaymentFlowTest, FailedLaunchRaisesNothingAndTheChannelCanBePressedAgain)
{
    int outcomes = 0;
    // Both callbacks raise one counter because neither outcome may be reported: a launch that
    // failed never became an order that could succeed or fail.
    FunctionDefine::Instance->chargeSuccessCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++outcomes; });
    FunctionDefine::Instance->chargeFailCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++outcomes; });
    payCenter_->answers["payments/paypal"]
        = R"({"status":0,"info":"","error":{"error_code":7,"error_msg":"declined"}})";
    Pay("2000 Coins", "paypal");
    Frames(2);
    EXPECT_EQ(outcomes, 0);
    EXPECT_TRUE(Deposit().IsShown());
    EXPECT_FALSE(WebScreen().IsShown());
    EXPECT_NE(
        Log().find("LaunchPaypalCharge_PayC: status=0 error_code=7,error_msg=declined"), std::string::npos);
    // An HTTP error is a failed launch too.
    payCenter_->answers.erase("payments/paypal");
    // Pressed without a new Purchase. The deposit screen is still open with the same pack, and the
    // failed launch must not have left the channel blocked.
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(2);
    EXPECT_EQ(payCenter_->For("payments/paypal").size(), 2u);
    EXPECT_EQ(outcomes, 0);
    EXPECT_TRUE(Deposit().IsShown());
}

TEST_F(WebPaymentFlowTest, CompleteStepGoesStraightToTheOrderQuery)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-7");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    int successes = 0;
    // Added beside the callbacks the game registered itself, so the test can count the event while
    // the normal crediting still takes the balance to 5100.
    FunctionDefine::Instance->chargeSuccessCallBackParams1.Add([&](const ChargeMallResponse::Commodity& c) {
        EXPECT_EQ(c.productId, "5000 Coins");
        ++successes;
    });
    Pay("5000 Coins", "paypal");
    Frames(4);
    EXPECT_FALSE(WebScreen().IsShown());
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["order_no"], "PC-7");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Money(), 5100);
    EXPECT_FALSE(Deposit().IsShown());
}

TEST_F(WebPaymentFlowTest, FailedOrderQueryRaisesTheFailureCallback)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("complete");
    // The query itself is refused, with status 0 and no order state at all. Unlike a failed
    // launch, this does raise the failure callback, because an order already exists.
    payCenter_->answers["client/orders/query"]
        = R"({"status":0,"info":"","error":{"error_code":3,"error_msg":"no order"}})";
    int failures = 0;
    FunctionDefine::Instance->chargeFailCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++failures; });
    Pay("5000 Coins", "paypal");
    Frames(4);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Money(), 100);
    EXPECT_TRUE(Deposit().IsShown());
}

TEST_F(WebPaymentFlowTest, UnexpectedStepAndUnreadableAnswerChangeNothing)
{
    // One answer is well formed but names a step the client does not handle, the other is not JSON
    // at all. Both must end quietly, with no page and no order query.
    for (const std::string& answer : { LaunchAnswer("wait_form"), std::string("<html>bad gateway</html>") }) {
        payCenter_->answers["payments/paypal"] = answer;
        Pay("500 Coins", "paypal");
        Frames(2);
        EXPECT_TRUE(Deposit().IsShown());
        EXPECT_FALSE(WebScreen().IsShown());
        EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    }
    EXPECT_EQ(Money(), 100);
}

TEST_F(WebPaymentFlowTest, AnAnswerOfAnEarlierPaymentActsOnThatPaymentOnly)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
    // Keeps the first order's result outstanding while a second payment opens, so the late answer
    // meets a screen that already shows something else.
    payCenter_->hold["client/orders/query"] = true;
    Pay("1000 Coins", "paypal");
    Frames(2);
    Page().Navigate("https://pay.test/paid");
    Seconds(1.2f);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    // The screen closes as soon as the commit is sent and does not wait for the answer, which is
    // why a second payment can start at all.
    EXPECT_FALSE(WebScreen().IsShown());

    // A second web payment starts while the first order's answer is still out.
    payCenter_->answers["payments/paypal"]
        = LaunchAnswer("webview", "PC-2", "https://pay.test/checkout/PC-2");
    Pay("50000 Coins", "paypal");
    Frames(2);
    ASSERT_TRUE(WebScreen().IsShown());
    // The first payment's status must not carry over; a leftover value would make the new payment
    // look as if it had already ended.
    EXPECT_EQ(WebScreen().buyStatus, 0);
    ASSERT_TRUE(Page().Visible()) << "the new payment gets a visible page";

    // 10 is the price of the 1000 coin pack, so this answer fits the first order and not the
    // second.
    payCenter_->answers["client/orders/query"] = OrderAnswer(3, "10");
    payCenter_->Release("client/orders/query");
    Frames(2);
    // Had the answer been applied to the pack now on screen, the balance would be 50100 instead of
    // 1100.
    EXPECT_EQ(Money(), 1100) << "the first order's pack, not the one now on screen";
    EXPECT_TRUE(WebScreen().IsShown()) << "the second payment goes on";
    EXPECT_EQ(WebScreen().buyStatus, 0);
}

TEST_F(WebPaymentFlowTest, EndFragmentsAreFoundByThePollOnly)
{
    PayWebViewParams params;
    params.order_no = "PC-9";
    params.url = "https://pay.test/start";
    params.deposite_type = "paypal";
    // The empty fragment comes first on purpose. Every address contains an empty string, so
    // without special treatment the payment would end on its very first poll.
    params.sub_string = std::vector<std::string> { "", "/A-end", "/B-end" };
    payCenter_->hold["client/orders/query"] = true;
    WebScreen().Show(IAPManager::CommodityFor("500 Coins"), params);
    Seconds(2);
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty()) << "an empty fragment ends nothing";
    // Changes the address without any navigation. Nothing may happen at that instant; the next
    // poll finds "/B-end" inside the address although "#x" follows it.
    Page().SetAddress("https://pay.test/B-end#x");
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    Seconds(1.1f);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["pay_status"], "1");
    EXPECT_TRUE(WebScreen().CheckedURL());
}

TEST_F(WebPaymentFlowTest, PageScriptsAreInjectedWhenTheirPageFinishes)
{
    // addCode is the result the page reports for adding a script, scheduleCode the one for
    // evaluating the delayed call, and evaluated lists the calls expected after that.
    struct Case {
        std::string addCode, scheduleCode;
        std::vector<std::string> evaluated;
    };
    // "0" means success. If adding and scheduling both work, the delayed call is enough; if
    // scheduling fails, all() is called directly; if the script could not even be added, nothing
    // is called, since the function would not exist.
    const std::vector<Case> cases = {
        { "0", "0", { "setTimeout(all,1000);" } },
        { "0", "1", { "setTimeout(all,1000);", "all();" } },
        { "-1", "0", {} },
    };
    for (const Case& c : cases) {
        PayWebViewParams params;
        params.order_no = "PC-3";
        params.url = "https://bank.test/3ds";
        params.deposite_type = "credit_card";
        // Each script is tied to a piece of an address and arrives in Base64, so it must be
        // decoded before it is injected.
        params.javascripts = std::vector<NetWork::JavaScript> {
            { "bank.test/3ds/form",
                HelperFuncs::StringToBase64String("function all(){document.forms[0].submit();}") },
            { "bank.test/other", HelperFuncs::StringToBase64String("function all(){}") }
        };
        WebScreen().Show(IAPManager::CommodityFor("500 Coins"), params);
        Page().addResultCode = c.addCode;
        Page().evaluateResultCodeFor["setTimeout(all,1000);"] = c.scheduleCode;
        // Matches neither script's address, so finishing this page must inject nothing.
        Page().Navigate("https://bank.test/nothing-here");
        EXPECT_TRUE(Page().AddedScripts().empty());
        Page().Navigate("https://bank.test/3ds/form?step=2");
        // The address piece is found although "?step=2" follows it, the text is injected decoded,
        // and the script for the other address stays out.
        EXPECT_EQ(Page().AddedScripts(),
            std::vector<std::string> { "function all(){document.forms[0].submit();}" });
        EXPECT_EQ(Page().EvaluatedScripts(), c.evaluated) << c.addCode << "/" << c.scheduleCode;
        EXPECT_EQ(WebScreen().currPageFinishedUrl, "https://bank.test/3ds/form?step=2");
        EXPECT_EQ(Log().find("document.forms"), std::string::npos) << "the script text stays out of the log";
    }
}

TEST_F(WebPaymentFlowTest, DeveloperToolbarIsHiddenOnPhonesAndFlips)
{
    engine::GameObject* bar = WebScreen().gameObject()->Find("MobilePlatform/Toolbar/InputField");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->ActiveSelf());
    // The same call switches both ways: the first shows the toolbar and its description view, the
    // second hides the toolbar again.
    WebScreen().SetDevp();
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_TRUE(WebScreen().gameObject()->Find("MobilePlatform/Toolbar/DescScrollView")->ActiveSelf());
    WebScreen().SetDevp();
    EXPECT_FALSE(bar->ActiveSelf());
}

// Repeats the flow for charges created and committed by the game server, where an order is known
// by order_id alone.
class GameServerPaymentTest : public WebPaymentFlowTest {
protected:
    void SetUp() override
    {
        // The app has to be started first, because FunctionDefine::Instance is used right after to
        // turn the pay center off.
        StartApp();
        FunctionDefine::Instance->isPayCenter = false;
    }
    // Builds the answer to a create request. The risk end time is left out entirely when none is
    // given, so a test can tell a missing time from a past one. "/gs-done" is the address piece
    // that ends the payment page.
    static std::string Created(const std::string& step, std::optional<int> riskEnd = std::nullopt)
    {
        std::string risk = riskEnd ? R"(,"risk_charge_end_time":)" + std::to_string(*riskEnd) : "";
        return R"({"code":0,"data":{"step":")" + step
            + R"(","charge_id":2,"order_id":"GS-1","url":"https://pay.test/gs")" + risk
            + R"(,"monitor":{"sub_string":["/gs-done"]}}})";
    }
    static std::string Committed(int status)
    {
        return R"({"code":0,"data":{"status":)" + std::to_string(status) + R"(,"order_id":"GS-1"}})";
    }
};

TEST_F(GameServerPaymentTest, PaidCommitCreditsAndLeavesTheDepositScreenOpen)
{
    payCenter_->answers["charge/create/"] = Created("");
    payCenter_->answers["charge/webview/commit"] = Committed(3);
    Pay("2000 Coins", "paypal");
    Frames(2);
    auto creates = payCenter_->For("charge/create/");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].params["name"], "paypal");
    EXPECT_EQ(creates[0].params["charge_id"], "2");
    EXPECT_TRUE(payCenter_->For("payments/paypal").empty()) << "the pay center is not asked";
    ASSERT_TRUE(WebScreen().IsShown());
    EXPECT_EQ(WebScreen().payWebViewParams->order_id, "GS-1");
    // The pay center's number stays empty, since that service took no part in this order.
    EXPECT_EQ(WebScreen().payWebViewParams->order_no, "");
    Page().Navigate("https://pay.test/gs-done?paymentId=7");
    Seconds(1.2f);
    auto commits = payCenter_->For("charge/webview/commit");
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].params["order_id"], "GS-1");
    // The whole end address is handed over, query part included, so the server receives what the
    // provider appended, such as the paymentId.
    EXPECT_EQ(commits[0].params["end_url"], "https://pay.test/gs-done?paymentId=7");
    Frames(2);
    EXPECT_EQ(Money(), 2100);
    EXPECT_EQ(StoredMoney(), 2100);
    EXPECT_FALSE(WebScreen().IsShown());
    // This differs from the pay center path, where a credited order closes the deposit screen as
    // well.
    EXPECT_TRUE(Deposit().IsShown());
}

TEST_F(GameServerPaymentTest, UnpaidOrRefusedCommitsCreditNothing)
{
    int failures = 0;
    FunctionDefine::Instance->chargeFailCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++failures; });
    // An order that is simply not paid and a commit the server rejects must look alike to the
    // game: one failure callback, no coins and a closed page.
    for (const std::string& answer : { Committed(2), std::string(R"({"code":1099,"error":"sign"})") }) {
        failures = 0;
        payCenter_->answers["charge/create/"] = Created("");
        payCenter_->answers["charge/webview/commit"] = answer;
        Pay("500 Coins", "cash_app");
        Frames(2);
        ASSERT_TRUE(WebScreen().IsShown()) << answer;
        // Closing the page is enough to send the commit; no end address is needed.
        WebScreen().OnClose(true);
        Frames(2);
        EXPECT_EQ(failures, 1) << answer;
        EXPECT_EQ(Money(), 100) << answer;
        EXPECT_FALSE(WebScreen().IsShown());
    }
}

TEST_F(GameServerPaymentTest, RiskControlHoldsTheWebViewBackUntilItsEndTime)
{
    int now = 1704067200;
    struct Case {
        std::string answer;
        bool webView;
    };
    // The end times lie on both sides of the present. One an hour ahead holds the page back, while
    // one a minute past or none at all lets it open. The last case is a refused create, which has
    // no page to show.
    const std::vector<Case> cases = {
        { Created("risk_control", now + 3600), false },
        { Created("risk_control", now - 60), true },
        { Created("risk_control"), true },
        { R"({"code":1000,"error":"server"})", false },
    };
    for (const Case& c : cases) {
        payCenter_->answers["charge/create/"] = c.answer;
        Pay("500 Coins", "paypal");
        Frames(2);
        EXPECT_EQ(WebScreen().IsShown(), c.webView) << c.answer;
        EXPECT_TRUE(Deposit().IsShown()) << c.answer;
        // An opened page must be finished before the next round, or it would still be shown when a
        // case expects none. Status 9 ends it without crediting.
        if (WebScreen().IsShown()) {
            payCenter_->answers["charge/webview/commit"] = Committed(9);
            WebScreen().OnClose(true);
            Frames(2);
        }
    }
    EXPECT_EQ(Money(), 100);
}

// Starts the app without the embedded page, so the web screen shows its Editor panel and hands the
// address to the system browser.
class BrowserPaymentFlowTest : public WebPaymentFlowTest {
protected:
    void SetUp() override { StartApp(false); }
};

TEST_F(BrowserPaymentFlowTest, TheBrowserPanelCommitsWhenThePlayerSaysSo)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    Pay("2000 Coins", "paypal");
    Frames(2);
    ASSERT_TRUE(WebScreen().IsShown());
    engine::GameObject* root = WebScreen().gameObject();
    EXPECT_TRUE(root->Find("Editor")->ActiveSelf());
    EXPECT_FALSE(root->Find("MobilePlatform")->ActiveSelf());
    EXPECT_EQ(Page().Loads(), std::vector<std::string> { "https://pay.test/checkout/PC-1" })
        << "handed to the browser";
    // The panel shows the game's own order number, the one sent with the launch.
    EXPECT_EQ(WebScreen().orderIdField->text(), payCenter_->For("payments/paypal")[0].params["app_order_id"]);
    // Long enough for several polls. With the page in another program there is no address to
    // watch, so only the player's button can commit.
    Seconds(3);
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty()) << "the browser's address is never seen";

    Press(root, "Editor/Commit");
    Frames(2);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    // The Commit button reports pay_status 1, just as reaching an end address does in the embedded
    // page.
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["pay_status"], "1");
    EXPECT_EQ(Money(), 2100);
    EXPECT_FALSE(WebScreen().IsShown());
    EXPECT_FALSE(Deposit().IsShown());
}

TEST_F(BrowserPaymentFlowTest, SayingIHavePaidWithoutPayingCreditsNothing)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
    // State 1 is an order still open, so the player's word alone must not bring any coins.
    payCenter_->answers["client/orders/query"] = OrderAnswer(1);
    Pay("2000 Coins", "paypal");
    Frames(2);
    Press(WebScreen().gameObject(), "Editor/Commit");
    Frames(2);
    EXPECT_EQ(Money(), 100);
    EXPECT_TRUE(Deposit().IsShown());
    // Cancel on a new attempt commits with pay status 0.
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(2);
    Press(WebScreen().gameObject(), "Editor/Close");
    Frames(2);
    auto queries = payCenter_->For("client/orders/query");
    ASSERT_EQ(queries.size(), 2u);
    // The queries of both attempts are kept, so index 1 is the second one, sent by the Close
    // button.
    EXPECT_EQ(queries[1].params["pay_status"], "0");
    EXPECT_EQ(Money(), 100);
}

TEST_F(BrowserPaymentFlowTest, TheBrowserMessageIsShownOnlyWhenTheBrowserOpened)
{
    struct Case {
        bool opens;
        std::string notice;
    };
    for (const Case& c : { Case { true, "Your payment page has opened in the browser" },
             Case { false,
                 "The browser could not be opened — open this payment page yourself "
                 "https://pay.test/checkout/PC-1" } }) {
        SCOPED_TRACE(c.opens);
        // Decides whether the host manages to open the browser. The payment goes on in either
        // case, because the player can still open the address by hand.
        host_->opensPages = c.opens;
        payCenter_->answers["payments/paypal"] = LaunchAnswer("webview");
        // Empties the log of notices, so the last entry afterwards belongs to this round's
        // purchase.
        NoticeLog::Take();
        Pay("2000 Coins", "paypal");
        Frames(2);
        ASSERT_TRUE(WebScreen().IsShown());
        auto notices = NoticeLog::Take();
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.back(), c.notice);
        ASSERT_TRUE(WebScreen().browserMessage);
        // The text on the panel has to agree with the notice: it may claim an opened browser only
        // when one did open.
        bool saysOpened = WebScreen().browserMessage->text().find("has opened") != std::string::npos;
        EXPECT_EQ(saysOpened, c.opens) << WebScreen().browserMessage->text();
        if (!c.opens) {
            // When the browser fails, the notice also carries the address as a value of its own,
            // which the player needs to continue.
            ASSERT_FALSE(PlayerNotice::Shown().empty());
            EXPECT_EQ(PlayerNotice::Shown().front()->Url(), "https://pay.test/checkout/PC-1")
                << "with a Copy button";
        }
        // Closes the panel so that the next case begins without a payment on screen.
        Press(WebScreen().gameObject(), "Editor/Close");
        Frames(2);
    }
}

TEST_F(BrowserPaymentFlowTest, TheCardBrowserStepOffersTheSamePanel)
{
    // A card payment may need a further check at the bank. The "browser" step brings it to the
    // same panel as PayPal, with the bank's address.
    payCenter_->answers["payments/credit_card"] = LaunchAnswer("browser", "PC-B", "https://bank.test/verify");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    IAPManager::Instance()->Purchase("2000 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/credit_card");
    CardForm().if_cardnumber->inputField->TypeText("4111111111111111");
    CardForm().if_carddate->inputField->TypeText("1230");
    CardForm().if_cardcvc->inputField->TypeText("737");
    CardForm().if_firstname->inputField->TypeText("Ann");
    CardForm().if_lastname->inputField->TypeText("Lee");
    CardForm().if_email->inputField->TypeText("ann.lee@mail.com");
    // Gives the form a frame to take in the typed fields before its confirm button is pressed.
    Frames(1);
    Press(CardForm().gameObject(), "No_Main/OnConfirm");
    Frames(2);
    ASSERT_TRUE(WebScreen().IsShown());
    EXPECT_TRUE(WebScreen().gameObject()->Find("Editor")->ActiveSelf());
    EXPECT_EQ(Page().Loads(), std::vector<std::string> { "https://bank.test/verify" });
    ASSERT_EQ(PendingOrders::List().size(), 1u);
    // The order must already be recorded while the page is open, so that it can be asked about at
    // the next start if the game ends in between.
    EXPECT_EQ(PendingOrders::List()[0].order_no, "PC-B") << "kept before the page was shown";

    Press(WebScreen().gameObject(), "Editor/Commit");
    Frames(2);
    EXPECT_EQ(Money(), 2100);
    EXPECT_FALSE(WebScreen().IsShown());
    EXPECT_FALSE(CardForm().IsShown());
    // Settled: coming back to the window asks nothing more.
    static_cast<platform::HeadlessWindow&>(*platform_.window)
        .Push({ platform::InputEvent::Kind::FocusGained });
    Frames(2);
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(Money(), 2100);
}

} // namespace
} // namespace lumorisle::testing
