// Whole purchases against the sandbox pay center and game server on 127.0.0.1, over the real HTTP client.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>

#include <spdlog/spdlog.h>

#include "HeadlessFixture.h"
#include "app/AppConfig.h"
#include "app/ConfigModel.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "net/ApiManager.h"
#include "net/PayCenterManager.h"
#include "payments/CreditCardUI.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/PayWebViewCanvas.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/RecordingLogSink.h"
#include "platform/headless/ScriptedWebViewHost.h"
#include "state/StateServices.h"
#include "state/Storage.h"
#include "state/UserModel.h"
#include "store/IAPManager.h"
#include "tools/sandbox/SandboxServer.h"

namespace lumorisle::testing {
namespace {

// Runs the complete game without a display and lets it buy coin packs from a real HTTP server in
// the same process. SetUp starts the server, then the app, then prepares the store screen, because
// only that creates the payment configuration which is pointed at the server. A test presses the
// payment buttons, decides the order's outcome on the server and moves the scripted web view to
// its end address. Network answers arrive in wall-clock time while the game advances by fixed
// frames, so the tests use RunUntil and Settle to bring the two together before checking balances
// and requests.
class SandboxPaymentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfig::SetUserFile("");
        log_ = std::make_shared<platform::RecordingLogSink>();
        // The app logs through spdlog's default logger, which is shared by the whole process.
        // TearDown has to take this same sink out again, or later tests would go on writing to it.
        spdlog::default_logger()->sinks().push_back(log_);
        server_ = std::make_unique<sandbox::SandboxServer>(sandbox::SandboxCredentials {
            "sandbox-app", "0123456789abcdef0123456789abcdef", "sandbox-auth-0123", "fedcba9876543210" });
        ASSERT_TRUE(server_->Start());
        platform_ = MakeHeadlessPlatform();
        auto http = std::make_unique<platform::CurlHttpClient>();
        // platform_ takes ownership in the next line, so the plain pointer is kept first. It is
        // valid until TearDown resets platform_.http; host_ below works the same way.
        http_ = http.get();
        platform_.http = std::move(http);
        auto host = std::make_unique<platform::ScriptedWebViewHost>();
        host_ = host.get();
        platform_.webView = std::move(host);
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(2);
        // The payment screens come with the store's first visit; the payments here start behind it.
        app_->Main()->PrepareScreen(ConfigModel::Store);
        ASSERT_TRUE(FunctionDefine::Instance);
        FunctionDefine& config = *FunctionDefine::Instance;
        // The configuration must carry the credentials the server was created with, since both
        // ends have to agree on them.
        const auto& keys = server_->Credentials();
        config.payCenterUrl = server_->BaseUrl();
        config.payCenterAppKey = keys.appKey;
        config.payCenterAppSecret = keys.appSecret;
        config.authKey = keys.authKey;
        config.messageEncryptKey = keys.messageEncryptKey;
        config.sandboxMode = true;
        PayCenterManager::Instance->APIURL = "";
        NetWork::ApiManager::GSAPIURL = "";
        Frames(130);
        // Sets a known balance in memory and in storage alike, so Money and StoredMoney both start
        // from 100.
        UserModel::Instance().Money = 100;
        UserModel::Instance().Save();
    }
    void TearDown() override
    {
        // The app goes first because it still uses the HTTP client and the log. The client goes
        // next, before the server it may be connected to, and the sink is removed last so that
        // shutdown messages still find it.
        app_.reset();
        platform_.http.reset();
        server_->Stop();
        std::erase(spdlog::default_logger()->sinks(), log_);
        AppConfig::SetUserFile(std::nullopt);
    }
    // Advances game time by n/60 seconds whatever the wall clock says: 70 frames are about 1.17
    // seconds.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    // Frames, waiting briefly for the network between them, until done() or ten seconds of wall clock.
    bool RunUntil(const std::function<bool()>& done)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the time limit and before any frame, so something already
        // true returns at once without advancing the game.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            http_->Wait(2);
            app_->Frame(1.f / 60.f);
        }
        return true;
    }
    // Waits until no transfer is pending and neither manager still lists a request. It can't
    // foresee a request that a later frame will start, so callers run frames first where a poll or
    // a follow-up query is due.
    bool Settle()
    {
        return RunUntil([this] {
            return http_->Pending() == 0 && PayCenterManager::uniqueAPIs.empty()
                && NetWork::ApiManager::uniqueAPIs.empty();
        });
    }
    void Press(engine::GameObject* root, const std::string& path)
    {
        // A missing path fails the test but returns only from this helper; the caller carries on.
        // The object found must have a Button component.
        engine::GameObject* go = root->Find(path);
        ASSERT_TRUE(go) << path;
        go->GetComponent<engine::Button>()->Click();
    }
    int StoredMoney()
    {
        // Goes through storage rather than the live UserModel, so it shows what was really saved.
        // Without a saved record it yields the money of a default UserModel.
        return StateServices::GetStorage().Get<UserModel>(UserModel::StoreKey).value_or(UserModel {}).Money;
    }
    // The order number in the payment page's address.
    std::string PageOrder()
    {
        std::string url = PayWebViewCanvas::Instance->payWebViewParams->url;
        // Skips the 9 characters of "order_no=" and takes everything after them, which relies on
        // the number being the last thing in the address.
        return url.substr(url.find("order_no=") + 9);
    }
    std::string Log()
    {
        std::string all;
        for (auto& line : log_->TakeLines()) all += line + "\n";
        return all;
    }

    std::shared_ptr<platform::RecordingLogSink> log_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    platform::Platform platform_;
    platform::CurlHttpClient* http_ = nullptr;
    platform::ScriptedWebViewHost* host_ = nullptr;
    // Declared after platform_ and server_, and members are destroyed in reverse order, so the app
    // goes before them even without the reset in TearDown.
    std::unique_ptr<GameApp> app_;
};

TEST_F(SandboxPaymentTest, PaidPaypalOrderIsCreditedOnceAndCancelledOneIsNot)
{
    struct Case {
        int state;
        int money;
    };
    // The order of the cases matters because the balance carries over: the cancelled order must
    // leave 100, and the paid one then makes 2100.
    for (const Case& c : { Case { sandbox::SandboxServer::PayCancel, 100 },
             Case { sandbox::SandboxServer::PaySuccess, 2100 } }) {
        IAPManager::Instance()->Purchase("2000 Coins");
        ASSERT_TRUE(DepositInfoUI::Instance->gameObject()->Find("No_Main/Sandbox")->ActiveSelf());
        Press(DepositInfoUI::Instance->gameObject(), "No_Main/Info/Channels/paypal");
        ASSERT_TRUE(RunUntil([] { return PayWebViewCanvas::Instance->IsShown(); }));
        std::string order = PageOrder();
        ASSERT_FALSE(order.empty());
        // The player finishes on the provider's page; the page then moves to its end address.
        server_->SetOrderState(order, c.state);
        host_->Last()->Navigate(server_->BaseUrl() + "/sandbox/pay/done?order_no=" + order);
        // The web view finds its end address by polling, so game time must pass before there is
        // any query for Settle to wait for.
        Frames(70);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(UserModel::Instance().Money, c.money) << c.state;
        EXPECT_EQ(StoredMoney(), c.money) << c.state;
        EXPECT_FALSE(PayWebViewCanvas::Instance->IsShown());
        EXPECT_EQ(DepositInfoUI::Instance->IsShown(), c.state != sandbox::SandboxServer::PaySuccess);
    }
    // One query for each of the two purchases; a repeated commit would show up here.
    EXPECT_EQ(server_->RequestsTo("/api/v1/client/orders/query").size(), 2u);
}

TEST_F(SandboxPaymentTest, CardChargeThatCompletesAtOnceIsCredited)
{
    server_->SetLaunchStep("complete");
    IAPManager::Instance()->Purchase("1000 Coins");
    Press(DepositInfoUI::Instance->gameObject(), "No_Main/Info/Channels/credit_card");
    CreditCardUI& form = *CreditCardUI::Instance;
    form.if_cardnumber->inputField->TypeText("5555555555554444");
    form.if_carddate->inputField->TypeText("1129");
    form.if_cardcvc->inputField->TypeText("321");
    form.if_firstname->inputField->TypeText("Ann");
    form.if_lastname->inputField->TypeText("Lee");
    form.if_email->inputField->TypeText("ann@mail.com");
    Frames(1);
    ASSERT_TRUE(form.btn_confirm->interactable());
    Press(form.gameObject(), "No_Main/OnConfirm");
    // Two rounds are needed: the first waits for the charge itself, the frames let its "complete"
    // answer start the order query, and the second waits for that.
    ASSERT_TRUE(Settle());
    Frames(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(UserModel::Instance().Money, 1100);
    EXPECT_FALSE(form.IsShown());
    EXPECT_FALSE(DepositInfoUI::Instance->IsShown());
    auto launches = server_->RequestsTo("/api/v1/payments/credit_card");
    ASSERT_EQ(launches.size(), 1u);
    // The server receives the full card number as plain digits, while the log below must hold
    // neither those digits nor a grouped form of them.
    EXPECT_EQ(launches[0].params.find("card_number")->second, "5555555555554444");
    std::string log = Log();
    for (const char* secret :
        { "5555555555554444", "5555 5555", "ann@mail.com", "0123456789abcdef0123456789abcdef" })
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    // The code stands alone wherever it would be logged; inside the log's random ids, ports and
    // signatures its three digits turn up by chance.
    EXPECT_FALSE(std::regex_search(log, std::regex("(^|[^0-9A-Za-z])321([^0-9A-Za-z]|$)")))
        << "the card's code";
}

TEST_F(SandboxPaymentTest, GameServerChargeIsCommittedThroughTheWebView)
{
    // Sends the purchase to the game server's own charge endpoints instead of the pay center.
    FunctionDefine::Instance->isPayCenter = false;
    IAPManager::Instance()->Purchase("500 Coins");
    Press(DepositInfoUI::Instance->gameObject(), "No_Main/Info/Channels/cash_app");
    ASSERT_TRUE(RunUntil([] { return PayWebViewCanvas::Instance->IsShown(); }));
    std::string url = PayWebViewCanvas::Instance->payWebViewParams->url;
    // Read before the page moves on: here the order number still ends the address, whereas the end
    // address below has another parameter behind it.
    std::string order = url.substr(url.find("order_no=") + 9);
    server_->SetOrderState(order, sandbox::SandboxServer::PaySuccess);
    host_->Last()->Navigate(server_->BaseUrl() + "/sandbox/pay/done?order_no=" + order + "&result=paid");
    Frames(70);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server_->RequestsTo("/api/charge/webview/commit").size(), 1u);
    EXPECT_EQ(UserModel::Instance().Money, 600);
    EXPECT_TRUE(DepositInfoUI::Instance->IsShown()) << "the game-server path leaves the deposit screen";
}

} // namespace
} // namespace lumorisle::testing
