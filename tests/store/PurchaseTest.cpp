// Coin packs bought through the purchase manager: the commodity the deposit screen gets, crediting and
// saving.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "HeadlessFixture.h"
#include "app/AppConfig.h"
#include "app/ConfigModel.h"
#include "app/GameApp.h"
#include "app/MainController.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "platform/headless/ScriptedWebViewHost.h"
#include "state/StateServices.h"
#include "state/Storage.h"
#include "state/UserModel.h"
#include "store/IAPManager.h"

namespace lumorisle {
namespace {

// Runs the whole game headless and buys coin packs in it. Purchase turns a pack id into a
// commodity and shows the deposit screen; the test then plays the payment side by calling
// OnChargeSucc or OnChargeFailed on FunctionDefine, and the outcome reaches the purchase manager's
// listeners and the user's coins. The manager, the payment screens and the user model are reached
// through static accessors, so the app has to be built and stepped for long enough before a test
// uses them.
class PurchaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This setting is static and would outlast the fixture, so TearDown puts it back to
        // nullopt.
        AppConfig::SetUserFile("");
        platform_ = testing::MakeHeadlessPlatform();
        platform_.webView = std::make_unique<platform::ScriptedWebViewHost>();
        GameApp::Options options;
        options.assetDirs = { LUMORISLE_ASSET_DIR };
        options.render = false;
        app_ = std::make_unique<GameApp>(platform_, options);
        // Home opens and the manager starts listening to the payment outcome a second later. The
        // payment screens come with the store's first visit; the packs are bought here directly.
        Frames(3);
        app_->Main()->PrepareScreen(ConfigModel::Store);
        // Together with the first 3 frames this makes 70, or about 1.17 seconds, just past the
        // second the manager waits.
        Frames(67);
    }
    void TearDown() override
    {
        app_.reset();
        AppConfig::SetUserFile(std::nullopt);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->Frame(1.f / 60.f);
    }
    int StoredMoney()
    {
        // Reads the store and not the live UserModel, which is how the tests tell saved coins from
        // unsaved ones.
        return StateServices::GetStorage().Get<UserModel>(UserModel::StoreKey).value_or(UserModel {}).Money;
    }

    // Declared before app_, which is built from it, so that it is destroyed after it.
    platform::Platform platform_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(PurchaseTest, TheRootBuildsSevenPacksAndTheManager)
{
    MainController* main = app_->Main();
    // Must stop the test on failure, because the third pack is indexed below.
    ASSERT_EQ(main->IAPProducts.size(), 7u);
    EXPECT_EQ(main->IAPProducts[2].Id, "2000 Coins");
    EXPECT_EQ(main->IAPProducts[2].GooglePlayProductId, "com.brimvale.lumora.2000");
    ASSERT_TRUE(IAPManager::Instance());
    ASSERT_TRUE(IAPManager::Instance()->GetSettings().Products);
    EXPECT_EQ(IAPManager::Instance()->GetSettings().Products->size(), 7u);
    ASSERT_TRUE(DepositInfoUI::Instance);
    EXPECT_FALSE(DepositInfoUI::Instance->IsShown());
    ASSERT_TRUE(FunctionDefine::Instance);
}

TEST_F(PurchaseTest, BuyingAPackShowsTheDepositScreenWithItsCommodity)
{
    struct Case {
        std::string id;
        int index;
        double amount;
        int coins;
        std::string productId;
        std::string price;
    };
    // Ids are matched with their case. An id that matches no pack falls back to the first one, so
    // "2000 coins" yields 500 coins for $5.
    const std::vector<Case> cases = {
        { "2000 Coins", 2, 20, 2000, "2000 Coins", "$20" },
        { "50000 Coins", 6, 500, 50000, "50000 Coins", "$500" },
        { "no such pack", 0, 5, 500, "500 Coins", "$5" },
        { "2000 coins", 0, 5, 500, "500 Coins", "$5" },
    };
    for (const Case& c : cases) {
        IAPManager::Instance()->Purchase(c.id, "payload");
        DepositInfoUI* deposit = DepositInfoUI::Instance;
        ASSERT_TRUE(deposit->IsShown()) << c.id;
        const ChargeMallResponse::Commodity& commodity = deposit->commodity;
        EXPECT_EQ(commodity.id, c.index) << c.id;
        EXPECT_EQ(commodity.amount, c.amount) << c.id;
        ASSERT_TRUE(commodity.extra_items) << c.id;
        // The coin count has to agree in three places: entry "2" of extra_items, RewardDiamond and
        // posision.
        EXPECT_EQ(*commodity.extra_items, (std::map<std::string, double> { { "2", c.coins } })) << c.id;
        EXPECT_EQ(commodity.RewardDiamond(), c.coins);
        EXPECT_EQ(commodity.posision, c.coins) << c.id;
        EXPECT_EQ(commodity.productId, c.productId) << c.id;
        EXPECT_EQ(deposit->amountText->text(), c.price) << c.id;
        // Closed after each case, so that IsShown in the next pass proves a new opening.
        deposit->ClosePanel(false);
    }
}

TEST_F(PurchaseTest, APaidPackIsCreditedAndSavedAtOnce)
{
    UserModel::Instance().Money = 100;
    IAPManager::Instance()->Purchase("2000 Coins");
    FunctionDefine::Instance->OnChargeSucc(DepositInfoUI::Instance->commodity);
    // The 2000 coins of the pack are added to the 100 already held.
    EXPECT_EQ(UserModel::Instance().Money, 2100);
    EXPECT_EQ(StoredMoney(), 2100) << "saved without waiting for the next save";
}

TEST_F(PurchaseTest, AnUnknownPaidIdCreditsNothingButStillSaves)
{
    UserModel::Instance().Money = 123;
    ChargeMallResponse::Commodity commodity = IAPManager::CommodityFor("2000 Coins");
    // The credit goes by productId alone: index and coin count still describe a real pack here,
    // yet nothing is added. Purchase, by contrast, falls back to the first pack.
    commodity.productId = "2000 coins";
    FunctionDefine::Instance->OnChargeSucc(commodity);
    EXPECT_EQ(UserModel::Instance().Money, 123);
    EXPECT_EQ(StoredMoney(), 123);
}

TEST_F(PurchaseTest, AFailedChargeCreditsNothingAndLeavesTheScreens)
{
    UserModel::Instance().Money = 40;
    // Saved first, so that the stored count has a known value of 40 to compare with afterwards.
    UserModel::Instance().Save();
    IAPManager::Instance()->Purchase("5000 Coins");
    int failures = 0;
    int reason = 0;
    IAPManager::Instance()->OnPurchaseFailed.AddListener([&](const MarketProduct* product, int r) {
        EXPECT_EQ(product, nullptr);
        reason = r;
        // Counted, so that a failure reported twice would be noticed.
        ++failures;
    });
    FunctionDefine::Instance->OnChargeFailed(DepositInfoUI::Instance->commodity);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reason, 3);
    EXPECT_EQ(UserModel::Instance().Money, 40);
    EXPECT_EQ(StoredMoney(), 40);
    EXPECT_TRUE(DepositInfoUI::Instance->IsShown());
}

TEST_F(PurchaseTest, CoinsStopAtTheLargestCount)
{
    UserModel::Instance().Money = 2147483000;
    // 2147483000 + 1000 is 2147484000, which is 353 more than an int can hold, so the sum is
    // capped instead of wrapping to a negative count.
    FunctionDefine::Instance->OnChargeSucc(IAPManager::CommodityFor("1000 Coins"));
    EXPECT_EQ(UserModel::Instance().Money, 2147483647);
}

TEST_F(PurchaseTest, ReissuedPacksAreCreditedWithoutSaving)
{
    UserModel::Instance().Money = 10;
    UserModel::Instance().Save();
    app_->Main()->OnPayReissue("r-1", "com.brimvale.lumora.2400", 0);
    EXPECT_EQ(UserModel::Instance().Money, 2410);
    // The live count went from 10 to 2410 while the stored one kept the 10 saved above.
    EXPECT_EQ(StoredMoney(), 10);
    // Neither of these two ids credits anything, although both calls pass 500 as the last
    // argument.
    app_->Main()->OnPayReissue("r-2", "500 Coins", 500);
    app_->Main()->OnPayReissue("r-3", "com.brimvale.lumora.500", 500);
    EXPECT_EQ(UserModel::Instance().Money, 2410);
}

TEST_F(PurchaseTest, InitializeNeedsProductsAndHappensOnce)
{
    IAPManager* first = IAPManager::Instance();
    // An empty product array is accepted as settings; leaving the array out, as below, throws.
    IAPManager::Initialize(IAPManager::Settings { std::vector<MarketProduct> {} });
    EXPECT_EQ(IAPManager::Instance(), first) << "a second call is ignored";
    // Without Reset the next Initialize would be ignored as a repeated call and would not throw.
    IAPManager::Reset();
    try {
        IAPManager::Initialize(IAPManager::Settings {});
        FAIL() << "no product array";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("settings.Products"), std::string::npos);
    }
    EXPECT_EQ(IAPManager::Instance(), nullptr);
}

TEST(PurchaseManagerTest, OutcomeBeforeThePaymentConfigurationExistsIsNotLost)
{
    // The manager keeps trying to listen until the payment configuration exists.
    platform::Platform platform = testing::MakeHeadlessPlatform();
    engine::Engine::Options options;
    options.assetDirs = { LUMORISLE_ASSET_DIR };
    options.render = false;
    // A bare engine without GameApp, so no FunctionDefine exists until the test adds one.
    engine::Engine engine(platform, options);
    IAPManager::Reset();
    IAPManager::Initialize(IAPManager::Settings { std::vector<MarketProduct> {} });
    std::vector<std::string> paid;
    IAPManager::Instance()->OnProcessPurchase.AddListener([&](const std::string& id) { paid.push_back(id); });
    // 150 frames are 2.5 seconds of attempts that find no configuration; the 70 frames after it is
    // added leave time for one more.
    for (int i = 0; i < 150; ++i) engine.Frame(1.f / 60.f);
    FunctionDefine* config = engine.World()->AddChild("FunctionDefine")->AddComponent<FunctionDefine>();
    for (int i = 0; i < 70; ++i) engine.Frame(1.f / 60.f);
    config->OnChargeSucc(IAPManager::CommodityFor("1000 Coins"));
    EXPECT_EQ(paid, std::vector<std::string> { "1000 Coins" });
    // Drops the static manager while paid, which its listener refers to, still exists.
    IAPManager::Reset();
}

} // namespace
} // namespace lumorisle
