// The life shop and the coin store: pack captions, buying with exactly enough coins, the store listing.
#include <string>

#include "ScreensFixture.h"
#include "payments/DepositInfoUI.h"

namespace lumorisle::testing {
namespace {

using nlohmann::json;

// Opens the life shop and the coin store from the map and checks what they offer against the
// player's coins and lives in UserModel. Buying a life pack changes the model at once and leaves
// the shop open; with too few coins the pack leads to the store instead, and a coin pack there
// leads on to the deposit screen. ToLifeShop starts from home, so home has to be current when it
// is called.
class ShopsTest : public ScreensTest {
protected:
    void ToLifeShop()
    {
        Run("tap Home Btn_Start\nframes 2\ntap Map Btn_LifeAdd\nframes 2");
        ASSERT_EQ(Current(), "LifeBuy");
    }
    json User() { return Models()["UserModel"]; }
};

TEST_F(ShopsTest, ALifePackCostsExactlyItsPriceAndLivesMayPassSix)
{
    struct Case {
        int pack, lives, price;
    };
    for (Case c : { Case { 0, 6, 299 }, Case { 1, 10, 479 }, Case { 2, 15, 699 }, Case { 3, 20, 899 } }) {
        SCOPED_TRACE(c.pack);
        // Exactly the price, so a shop that asked for more than the price would fail here. Pack 2
        // takes 699 of 699 coins and lifts 6 lives to 21.
        Run("set UserModel.Money " + std::to_string(c.price) + "\nset UserModel.Life 6");
        ToLifeShop();
        std::string item = "BuyLifeItem_" + std::to_string(c.pack);
        EXPECT_EQ(Find("LifeBuy", item + "/LifeText")["text"], std::to_string(c.lives));
        EXPECT_EQ(Find("LifeBuy", item + "/PriceText")["text"], std::to_string(c.price));
        EXPECT_EQ(Find("LifeBuy", item + "/GetText")["text"], "GET");
        Run("tap LifeBuy " + item);
        EXPECT_EQ(User()["Money"], 0);
        EXPECT_EQ(User()["Life"], 6 + c.lives);
        EXPECT_EQ(Current(), "LifeBuy");
        // Kept at once.
        Run("kill\nframes 3");
        EXPECT_EQ(User()["Money"], 0);
        EXPECT_EQ(User()["Life"], 6 + c.lives);
    }
}

TEST_F(ShopsTest, WithTooFewCoinsAPackOpensTheCoinStoreAndBuysNothing)
{
    // One coin below the cheapest pack at 299, so all four captions change.
    Run("set UserModel.Money 298\nset UserModel.Life 2");
    ToLifeShop();
    for (int pack = 0; pack < 4; ++pack)
        EXPECT_EQ(Find("LifeBuy", "BuyLifeItem_" + std::to_string(pack) + "/GetText")["text"], "BUY COIN")
            << pack;
    Run("tap LifeBuy BuyLifeItem_0\nframes 2");
    EXPECT_EQ(Screens(), json({ "Map", "LifeBuy", "Store" }));
    EXPECT_EQ(User()["Money"], 298);
    EXPECT_EQ(User()["Life"], 2);
    // Coins arriving while the store is open show on the packs once it closes.
    Run("set UserModel.Money 480\nback");
    EXPECT_EQ(Current(), "LifeBuy");
    // 480 covers the packs at 299 and 479 but not the one at 699.
    EXPECT_EQ(Find("LifeBuy", "BuyLifeItem_0/GetText")["text"], "GET");
    EXPECT_EQ(Find("LifeBuy", "BuyLifeItem_1/GetText")["text"], "GET");
    EXPECT_EQ(Find("LifeBuy", "BuyLifeItem_2/GetText")["text"], "BUY COIN");
    Run("back");
    EXPECT_EQ(Screens(), json({ "Map" }));
}

TEST_F(ShopsTest, TheStoreListsOneButtonPerProductInTableOrder)
{
    // The count is written as English readers group digits.
    const char* names[] = { "500\nCoins", "1,000\nCoins", "2,000\nCoins", "5,000\nCoins", "10,000\nCoins",
        "20,000\nCoins", "50,000\nCoins" };
    ASSERT_EQ(Main().IAPProducts.size(), 7u);
    EXPECT_EQ(Main().IAPProducts[2].Id, "2000 Coins");
    EXPECT_EQ(Main().IAPProducts[2].GooglePlayProductId, "com.brimvale.lumora.2000");
    Run("tap Home Btn_Start\nframes 2\ntap Map Btn_CoinAdd\nframes 2");
    ASSERT_EQ(Current(), "Store");
    for (int i = 0; i < 7; ++i) {
        std::string item = "StoreItem_" + std::to_string(i);
        EXPECT_TRUE(Find("Store", item)["active"]) << item;
        EXPECT_EQ(Find("Store", item + "/Tex_Name")["text"], names[i]) << item;
    }
    // With fewer products the surplus buttons are hidden.
    Main().IAPProducts.resize(3);
    // The shorter list is tried by closing the store and opening it again, which sets the buttons
    // anew.
    Run("back\ntap Map Btn_CoinAdd\nframes 1");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Find("Store", "StoreItem_" + std::to_string(i))["active"], i < 3) << i;
}

TEST_F(ShopsTest, ACoinPackOpensTheDepositScreenForItsProductAndCreditsNothingYet)
{
    Run("tap Home Btn_Start\nframes 2\ntap Map Btn_CoinAdd\nframes 2");
    ASSERT_NE(DepositInfoUI::Instance, nullptr);
    // The whole user model is kept, so a change to any of its fields would be noticed, not just to
    // the coins.
    json before = User();
    Run("tap Store StoreItem_2\nframes 2");
    EXPECT_EQ(User(), before);
    EXPECT_TRUE(DepositInfoUI::Instance->IsShown());
    EXPECT_EQ(DepositInfoUI::Instance->commodity.productId, "2000 Coins");
    // The id is the product's place in the list, counted from 0, the same 2 as in StoreItem_2.
    EXPECT_EQ(DepositInfoUI::Instance->commodity.id, 2);
}

} // namespace
} // namespace lumorisle::testing
