// The whole app on the headless backend with a scripted pay center and a scripted web view.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "FakePayCenter.h"
#include "HeadlessFixture.h"
#include "app/AppConfig.h"
#include "app/BaseSceneController.h"
#include "app/ConfigModel.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "net/ApiManager.h"
#include "net/PayCenterManager.h"
#include "payments/CreditCardUI.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/PayWebViewCanvas.h"
#include "payments/WaittingUI.h"
#include "platform/headless/RecordingLogSink.h"
#include "platform/headless/ScriptedWebViewHost.h"
#include "state/StateServices.h"
#include "state/Storage.h"
#include "state/UserModel.h"
#include "store/IAPManager.h"

namespace lumorisle::testing {

class PaymentFlowTest : public ::testing::Test {
protected:
    // embedded false plays a desktop, where pages open in the system browser.
    void StartApp(bool embedded = true)
    {
        AppConfig::SetUserFile("");
        sink_ = std::make_shared<platform::RecordingLogSink>();
        spdlog::default_logger()->sinks().push_back(sink_);
        platform_ = MakeHeadlessPlatform();
        auto payCenter = std::make_unique<FakePayCenter>();
        payCenter_ = payCenter.get();
        platform_.http = std::move(payCenter);
        auto host = std::make_unique<platform::ScriptedWebViewHost>(embedded);
        host_ = host.get();
        platform_.webView = std::move(host);
        Boot();
        UserModel::Instance().Money = 100;
        UserModel::Instance().Save();
    }
    // A fresh app over the same platform and saves, as after the player closed and reopened the game.
    void Restart()
    {
        app_.reset();
        Boot();
    }
    void Boot()
    {
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(3);
        // The login bonus greets a fresh player; it is taken so that it pays nothing later.
        MainController* main = app_->Main();
        if (main->CurrentScene == "DailyBonus")
            if (engine::GameObject* got
                = main->_loadedScene().at("DailyBonus")->gameObject()->FindDeep("Btn_Got"))
                got->GetComponent<engine::Button>()->Click();
        // The payment screens come with the store's first visit; the flows here start behind it.
        main->PrepareScreen(ConfigModel::Store);
        ASSERT_TRUE(FunctionDefine::Instance);
        FunctionDefine::Instance->payCenterUrl = "http://pay.test";
        FunctionDefine::Instance->isPayCenter = true;
        // The managers read the address again on their next send.
        ASSERT_TRUE(PayCenterManager::Instance);
        ASSERT_TRUE(NetWork::ApiManager::Instance);
        PayCenterManager::Instance->APIURL = "";
        NetWork::ApiManager::GSAPIURL = "";
        // The purchase manager listens to the payment outcome a second after start, and the orders of
        // earlier runs are asked about after two.
        Frames(130);
    }
    void SetUp() override { StartApp(); }
    void TearDown() override
    {
        app_.reset();
        std::erase(spdlog::default_logger()->sinks(), sink_);
        AppConfig::SetUserFile(std::nullopt);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    int StoredMoney()
    {
        return StateServices::GetStorage().Get<UserModel>(UserModel::StoreKey).value_or(UserModel {}).Money;
    }
    int Money() { return UserModel::Instance().Money; }
    // Presses the button at a path under a screen root.
    void Press(engine::GameObject* root, const std::string& path)
    {
        engine::GameObject* go = root->Find(path);
        ASSERT_TRUE(go) << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
    }
    DepositInfoUI& Deposit() { return *DepositInfoUI::Instance; }
    PayWebViewCanvas& WebScreen() { return *PayWebViewCanvas::Instance; }
    CreditCardUI& CardForm() { return *CreditCardUI::Instance; }
    std::string Log()
    {
        std::string all;
        for (auto& line : sink_->TakeLines()) all += line + "\n";
        return all;
    }

    static std::string LaunchAnswer(const std::string& step, const std::string& orderNo = "PC-1",
        const std::string& url = "https://pay.test/checkout/PC-1")
    {
        return R"({"status":1,"info":"","data":{"step":")" + step + R"(","order_no":")" + orderNo
            + R"(","app_order_id":"x","url":")" + url
            + R"(","status":0,"monitor":{"sub_string":["/paid","/cancelled"]}}})";
    }
    // About the order asked for, with the amount of the last launch unless amount is given.
    static std::string OrderAnswer(int state, const std::string& amount = "$amount")
    {
        return R"({"status":1,"info":"","data":{"order_no":"$order_no","amount":")" + amount
            + R"(","status":)" + std::to_string(state) + "}}";
    }

    platform::Platform platform_;
    FakePayCenter* payCenter_ = nullptr;
    platform::ScriptedWebViewHost* host_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::shared_ptr<platform::RecordingLogSink> sink_;
};

} // namespace lumorisle::testing
