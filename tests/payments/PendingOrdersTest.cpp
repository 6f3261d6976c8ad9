// Orders whose state never came back are kept and asked about at the next start; a paid one is credited once.
#include <gtest/gtest.h>

#include "PaymentFlowFixture.h"
#include "payments/PendingOrders.h"
#include "payments/ServerTimeTool.h"

namespace lumorisle::testing {
namespace {

class PendingOrdersTest : public PaymentFlowTest {
protected:
    void PayWithoutAnAnswer(const std::string& pack)
    {
        payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-5");
        payCenter_->answers.erase("client/orders/query"); // the server fails: an HTTP error every time
        IAPManager::Instance()->Purchase(pack);
        Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
        Frames(4);
    }
    std::vector<std::string> Kept()
    {
        std::vector<std::string> numbers;
        for (const auto& e : PendingOrders::List()) numbers.push_back(e.order_no);
        return numbers;
    }
};

TEST_F(PendingOrdersTest, AnUnconfirmedOrderIsCreditedAtTheNextStartOnce)
{
    PayWithoutAnAnswer("2000 Coins");
    EXPECT_EQ(Money(), 100);
    ASSERT_EQ(Kept(), std::vector<std::string> { "PC-5" });
    EXPECT_EQ(PendingOrders::List()[0].commodity.productId, "2000 Coins");
    EXPECT_TRUE(platform_.preferences->HasKey(PendingOrders::StoreKey));

    // The player paid after all; the next run asks again.
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    payCenter_->seen.clear();
    Restart();
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["order_no"], "PC-5");
    EXPECT_EQ(Money(), 2100);
    EXPECT_EQ(StoredMoney(), 2100);
    EXPECT_TRUE(Kept().empty());

    Restart();
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 1u) << "nothing left to ask about";
    EXPECT_EQ(Money(), 2100);
}

TEST_F(PendingOrdersTest, OpenOrdersStayFinishedOnesAreForgotten)
{
    PendingOrders::Remember("PC-A", IAPManager::CommodityFor("500 Coins"));
    PendingOrders::Remember("PC-B", IAPManager::CommodityFor("1000 Coins"));
    PendingOrders::Remember("PC-A", IAPManager::CommodityFor("500 Coins"));
    ASSERT_EQ(Kept(), (std::vector<std::string> { "PC-A", "PC-B" }));

    payCenter_->answers["client/orders/query"] = OrderAnswer(1); // still being paid
    PendingOrders::Retry();
    Frames(4);
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 2u) << "asked one after the other";
    EXPECT_EQ(Kept(), (std::vector<std::string> { "PC-A", "PC-B" }));

    payCenter_->answers["client/orders/query"] = OrderAnswer(9); // cancelled
    PendingOrders::Retry();
    Frames(4);
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(Money(), 100);
}

TEST_F(PendingOrdersTest, APaidOrderNobodyCanCreditYetIsKept)
{
    FunctionDefine::Instance->chargeSuccessCallBackParams1.Clear();
    PendingOrders::Remember("PC-P", IAPManager::CommodityFor("5000 Coins"));
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    PendingOrders::Retry();
    Frames(4);
    EXPECT_EQ(Kept(), std::vector<std::string> { "PC-P" });
    EXPECT_EQ(Money(), 100);
    Restart();
    EXPECT_EQ(Money(), 5100);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(PendingOrdersTest, OrdersUnknownForAWeekAreGivenUp)
{
    PendingOrders::Remember("PC-OLD", IAPManager::CommodityFor("500 Coins"));
    ServerTimeTool::serverTimeSpanSeconds += PendingOrders::KeepSeconds + 60;
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    PendingOrders::Retry();
    Frames(4);
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(Money(), 100);
}

TEST_F(PendingOrdersTest, ConfirmedPaymentsLeaveNothingBehind)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-9");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(4);
    EXPECT_EQ(Money(), 600);
    EXPECT_TRUE(Kept().empty());
    Restart();
    EXPECT_EQ(Money(), 600) << "a confirmed order is never credited again";
}

TEST_F(PendingOrdersTest, ADamagedListIsReadAsEmpty)
{
    platform_.preferences->SetString(PendingOrders::StoreKey, "{not json");
    EXPECT_TRUE(PendingOrders::List().empty());
    platform_.preferences->SetString(
        PendingOrders::StoreKey, R"([{"order_no":""},{"x":1},7,{"order_no":"PC-1"}])");
    EXPECT_EQ(Kept(), std::vector<std::string> { "PC-1" });
}

} // namespace
} // namespace lumorisle::testing
