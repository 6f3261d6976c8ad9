// When the payment screens and the sandbox start: on the store's first visit, or at start when an
// earlier run left an order to ask about; the player's id exists from the first start either way.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "HeadlessFixture.h"
#include "app/AppConfig.h"
#include "app/ConfigModel.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/PendingOrders.h"
#include "platform/headless/ScriptedWebViewHost.h"
#include "store/IAPManager.h"

namespace lumorisle::testing {
namespace {

class PaymentStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfig::SetUserFile("");
        platform_ = MakeHeadlessPlatform();
        platform_.webView = std::make_unique<platform::ScriptedWebViewHost>();
        FunctionDefine::SandboxStarter = [this]() -> std::optional<FunctionDefine::SandboxKeys> {
            ++sandboxStarts_;
            return FunctionDefine::SandboxKeys { "http://127.0.0.1:9", "key", "secret", "auth", "" };
        };
        Boot();
    }
    void TearDown() override
    {
        app_.reset();
        FunctionDefine::SandboxStarter = nullptr;
        AppConfig::SetUserFile(std::nullopt);
    }
    void Boot()
    {
        app_.reset();
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        Frames(150); // Home, and past the time the orders of earlier runs are asked about
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    int StoredId() { return platform_.preferences->GetInt(FunctionDefine::UserIdKey, 0); }

    platform::Platform platform_;
    std::unique_ptr<GameApp> app_;
    int sandboxStarts_ = 0;
};

TEST_F(PaymentStartTest, ThePaymentScreensAndTheSandboxWaitForTheFirstStoreVisit)
{
    EXPECT_EQ(FunctionDefine::Instance, nullptr);
    EXPECT_EQ(DepositInfoUI::Instance, nullptr);
    EXPECT_EQ(sandboxStarts_, 0);
    // The player has an id already, and the home screen's contact mail carries it and the address.
    const int id = StoredId();
    EXPECT_GE(id, 10000);
    EXPECT_LT(id, 50000);
    const std::string mail = DepositInfoUI::ServiceEmailUri();
    EXPECT_EQ(mail.rfind("mailto:support@brimvale.games?", 0), 0u) << mail;
    EXPECT_NE(mail.find("ID:" + std::to_string(id)), std::string::npos) << mail;

    app_->Main()->NavigateTo(ConfigModel::Store, true);
    Frames(3);
    ASSERT_NE(FunctionDefine::Instance, nullptr);
    EXPECT_NE(DepositInfoUI::Instance, nullptr);
    EXPECT_EQ(sandboxStarts_, 1);
    EXPECT_EQ(FunctionDefine::Instance->userId, id) << "the id made at start is the one the payments use";
    EXPECT_EQ(DepositInfoUI::ServiceEmailUri(), mail);

    // Later visits reuse them.
    app_->Main()->BackBut();
    Frames(30);
    app_->Main()->NavigateTo(ConfigModel::Store, true);
    Frames(3);
    EXPECT_EQ(sandboxStarts_, 1);

    // The next start keeps the id and again waits for the store.
    Boot();
    EXPECT_EQ(FunctionDefine::Instance, nullptr);
    EXPECT_EQ(StoredId(), id);
}

TEST_F(PaymentStartTest, AnOrderLeftByAnEarlierRunLoadsThemAtStart)
{
    // A payment in the store whose state never came back.
    app_->Main()->NavigateTo(ConfigModel::Store, true);
    Frames(3);
    PendingOrders::Remember("PC-9", IAPManager::CommodityFor("500 Coins"));
    Boot();
    ASSERT_NE(FunctionDefine::Instance, nullptr);
    EXPECT_EQ(sandboxStarts_, 2);
    // The order is still unknown (nothing answers on that address): it stays for the next run.
    ASSERT_EQ(PendingOrders::List().size(), 1u);
    EXPECT_EQ(PendingOrders::List()[0].order_no, "PC-9");
}

} // namespace
} // namespace lumorisle::testing
