// Orders whose state never came back are kept and asked about at the next start; a paid one is credited once.
#include <gtest/gtest.h>

#include "PaymentFlowFixture.h"
#include "app/NoticeLog.h"
#include "app/PlayerNotice.h"
#include "payments/PaymentNotices.h"
#include "payments/PendingOrders.h"
#include "payments/ServerTimeTool.h"
#include "platform/headless/MemoryPreferenceStore.h"

namespace lumorisle::testing {
namespace {

// Plays out what happens to an order when the pay center gives no clear result, from the moment it
// is recorded to the moment it is credited, dropped or given up. A test scripts answers per
// endpoint in payCenter_, sets off queries by a purchase, by PendingOrders::Retry or by Restart,
// and runs a few frames so the answers arrive. It then compares the balance, the kept order
// numbers and the recorded requests. The preference store carries the pending list and the ledger
// of credited orders across a Restart, and the expected balances build on a starting 100 coins.
class PendingOrdersTest : public PaymentFlowTest {
protected:
    // Leaves PC-5 unsettled: the "complete" launch step skips the payment page and goes straight
    // to the order query, and that query has no scripted answer. The deposit screen must be
    // reachable, since the channel button is pressed on it.
    void PayWithoutAnAnswer(const std::string& pack)
    {
        payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-5");
        payCenter_->answers.erase("client/orders/query"); // the server fails: an HTTP error every time
        IAPManager::Instance()->Purchase(pack);
        Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
        Frames(4);
    }
    // Reads the list from PendingOrders anew on every call, so a comparison shows the stored state
    // at that moment, in stored order.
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
    // Drops the failed queries of the first run, so the count of 1 below can only come from the
    // restart.
    payCenter_->seen.clear();
    Restart();
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["order_no"], "PC-5");
    EXPECT_EQ(Money(), 2100);
    EXPECT_EQ(StoredMoney(), 2100);
    EXPECT_TRUE(Kept().empty());

    // The recorded requests are not cleared this time. A count that stays at 1 means the second
    // start sent no query, and the balance stays at 100 + 2000 = 2100.
    Restart();
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 1u) << "nothing left to ask about";
    EXPECT_EQ(Money(), 2100);
}

TEST_F(PendingOrdersTest, OpenOrdersStayFinishedOnesAreForgotten)
{
    PendingOrders::Remember("PC-A", IAPManager::CommodityFor("500 Coins"));
    PendingOrders::Remember("PC-B", IAPManager::CommodityFor("1000 Coins"));
    // Remembering PC-A a second time must neither add an entry nor move it behind PC-B, otherwise
    // the same order would be asked about twice.
    PendingOrders::Remember("PC-A", IAPManager::CommodityFor("500 Coins"));
    ASSERT_EQ(Kept(), (std::vector<std::string> { "PC-A", "PC-B" }));

    payCenter_->answers["client/orders/query"] = OrderAnswer(1); // still being paid
    PendingOrders::Retry();
    Frames(4);
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 2u) << "asked one after the other";
    EXPECT_EQ(Kept(), (std::vector<std::string> { "PC-A", "PC-B" }));

    // Same orders, same call, only the state differs: 1 keeps an order on the list, while 9 is
    // final and removes it without crediting.
    payCenter_->answers["client/orders/query"] = OrderAnswer(9); // cancelled
    PendingOrders::Retry();
    Frames(4);
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(Money(), 100);
}

TEST_F(PendingOrdersTest, APaidOrderNobodyCanCreditYetIsKept)
{
    // Without success callbacks nobody adds the coins. If the paid answer removed the order
    // anyway, the purchase would be lost, so the entry has to outlive the Retry.
    FunctionDefine::Instance->chargeSuccessCallBackParams1.Clear();
    PendingOrders::Remember("PC-P", IAPManager::CommodityFor("5000 Coins"));
    payCenter_->answers["client/orders/query"] = OrderAnswer(3, "50");
    PendingOrders::Retry();
    Frames(4);
    EXPECT_EQ(Kept(), std::vector<std::string> { "PC-P" });
    EXPECT_EQ(Money(), 100);
    // The new run has its callbacks again and asks about the kept order: 100 + 5000 = 5100.
    Restart();
    EXPECT_EQ(Money(), 5100);
    EXPECT_TRUE(Kept().empty());
}

TEST_F(PendingOrdersTest, OrdersUnknownForAWeekAreGivenUp)
{
    PendingOrders::Remember("PC-OLD", IAPManager::CommodityFor("500 Coins"));
    // Moves the server clock instead of waiting: the order is now 60 seconds older than
    // KeepSeconds allows.
    ServerTimeTool::serverTimeSpanSeconds += PendingOrders::KeepSeconds + 60;
    // A paid answer is ready on purpose. Had the order still been asked about, 500 coins would
    // have been added, so the unchanged 100 shows that age is checked before the query.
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
    // An empty order number, an object without one and a bare number are each skipped without
    // spoiling the rest. PC-1 is read although it has no commodity or time, and although this text
    // is plain JSON rather than the scrambled form the list is normally stored in.
    platform_.preferences->SetString(
        PendingOrders::StoreKey, R"([{"order_no":""},{"x":1},7,{"order_no":"PC-1"}])");
    EXPECT_EQ(Kept(), std::vector<std::string> { "PC-1" });
}

TEST_F(PendingOrdersTest, TheOrderIsKeptBeforeItsPageIsShownSoACrashThereLosesNothing)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("webview", "PC-7");
    IAPManager::Instance()->Purchase("1000 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(2);
    ASSERT_TRUE(WebScreen().IsShown());
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    // The game dies while the player pays on the page: nothing uncommitted survives.
    static_cast<platform::MemoryPreferenceStore&>(*platform_.preferences).Abandon();
    // The entry is still there after the uncommitted data is gone, so it was committed before the
    // page came up, not merely set.
    ASSERT_EQ(Kept(), std::vector<std::string> { "PC-7" });

    payCenter_->answers["client/orders/query"] = OrderAnswer(3, "10");
    Restart();
    EXPECT_EQ(Money(), 1100);
    EXPECT_TRUE(Kept().empty());
    // Crediting moves the number from the pending list to the ledger, which is what later stops a
    // second payout.
    EXPECT_TRUE(PendingOrders::IsCredited("PC-7"));
}

TEST_F(PendingOrdersTest, ACreditedOrderNeverPaysAgain)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-1");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(4);
    ASSERT_EQ(Money(), 600);
    ASSERT_EQ(PendingOrders::Ledger(), std::vector<std::string> { "PC-1" });

    // The order comes back on the pending list (an old copy of the saves, a tampered one).
    nlohmann::json list = nlohmann::json::array(
        { { { "order_no", "PC-1" }, { "commodity", IAPManager::CommodityFor("500 Coins").ToJson() },
            { "since", ServerTimeTool::ServerTimeSpanSecondsInt32() } } });
    // The forged entry carries the current server time, so it is not discarded for its age and
    // really reaches the query. That makes the ledger the only thing left to prevent a second 500
    // coins.
    platform_.preferences->SetString(PendingOrders::StoreKey, list.dump());
    platform_.preferences->Commit();
    Restart();
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 2u) << "asked about again";
    EXPECT_EQ(Money(), 600);
    EXPECT_EQ(StoredMoney(), 600);
    EXPECT_TRUE(Kept().empty());
    // The ledger is consulted when an order is recorded too, not just when a paid answer arrives.
    PendingOrders::Remember("PC-1", IAPManager::CommodityFor("500 Coins"));
    EXPECT_TRUE(Kept().empty()) << "a credited order is not kept again";
}

TEST_F(PendingOrdersTest, AnAnswerAboutAnotherOrderOrAmountCreditsNothing)
{
    struct Case {
        const char* name;
        std::string answer;
    };
    // Every answer claims state 3, paid, but fails to match the order PC-2 for 2000 coins at 20:
    // by its number, its amount, a missing amount, or trailing text after the digits.
    const Case cases[] = {
        { "another order", R"({"status":1,"data":{"order_no":"PC-OTHER","amount":"20","status":3}})" },
        { "another amount", R"({"status":1,"data":{"order_no":"PC-2","amount":"0.01","status":3}})" },
        { "no amount", R"({"status":1,"data":{"order_no":"PC-2","status":3}})" },
        { "an amount that is no number",
            R"({"status":1,"data":{"order_no":"PC-2","amount":"20x","status":3}})" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order survives each refused answer, so from the second round on this call finds PC-2
        // already listed and changes nothing.
        PendingOrders::Remember("PC-2", IAPManager::CommodityFor("2000 Coins"));
        payCenter_->answers["client/orders/query"] = c.answer;
        PendingOrders::Retry();
        Frames(2);
        EXPECT_EQ(Money(), 100);
        EXPECT_EQ(Kept(), std::vector<std::string> { "PC-2" });
        EXPECT_NE(Log().find("nothing is credited"), std::string::npos);
    }
    // Amounts are compared by value, not as text: "20.00" matches a price of 20, and the order
    // kept through all the refusals is finally credited.
    payCenter_->answers["client/orders/query"] = OrderAnswer(3, "20.00");
    PendingOrders::Retry();
    Frames(2);
    EXPECT_EQ(Money(), 2100) << "the same amount written another way";
}

TEST_F(PendingOrdersTest, BothListsAreStoredScrambled)
{
    PendingOrders::Remember("PC-SECRET", IAPManager::CommodityFor("500 Coins"));
    PendingOrders::Remember("PC-PAID", IAPManager::CommodityFor("500 Coins"));
    // One order has to stay pending while the other is credited. Only then do both stored values
    // hold an order number, and the search below means something.
    payCenter_->unreachable.insert("PC-SECRET");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3, "5");
    PendingOrders::Retry();
    Frames(2);
    ASSERT_EQ(PendingOrders::Ledger(), std::vector<std::string> { "PC-PAID" });
    for (const char* key : { PendingOrders::StoreKey, PendingOrders::LedgerKey }) {
        SCOPED_TRACE(key);
        std::string stored = platform_.preferences->GetString(key);
        EXPECT_EQ(stored.find("PC-"), std::string::npos);
        // With exceptions switched off, nlohmann's parser returns a discarded value for text that
        // is not JSON. This rules out a list stored as readable JSON.
        EXPECT_TRUE(nlohmann::json::parse(stored, nullptr, false).is_discarded());
    }
}

TEST_F(PendingOrdersTest, AReCheckWithoutAnswerDoesNotHoldUpTheOthers)
{
    PendingOrders::Remember("PC-A", IAPManager::CommodityFor("500 Coins"));
    PendingOrders::Remember("PC-B", IAPManager::CommodityFor("1000 Coins"));
    // PC-A is first in the list and gets no answer. PC-B must still be asked about and credited,
    // 100 + 1000 = 1100, with PC-A left for a later try.
    payCenter_->unreachable.insert("PC-A");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3, "10");
    PendingOrders::Retry();
    Frames(2);
    EXPECT_EQ(Money(), 1100);
    EXPECT_EQ(Kept(), std::vector<std::string> { "PC-A" });
}

TEST_F(PendingOrdersTest, ThePlayersOwnQueryIsNeverDroppedForTheStartUpReCheck)
{
    // An order of an earlier run is being asked about when the player pays the same order number
    // (a "complete" launch) and a new one: every query goes out, and the order pays once.
    PendingOrders::Remember("PC-1", IAPManager::CommodityFor("500 Coins"));
    // Holding the endpoint keeps the start-up query in flight, so the purchase below meets it with
    // the same order number.
    payCenter_->hold["client/orders/query"] = true;
    PendingOrders::Retry();
    Frames(1);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-1");
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(2);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 2u) << "the player's query is sent";
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    // Both held queries now report PC-1 as paid. The first one credits 500 coins, the second must
    // not, yet the player's own payment still has to close the deposit screen.
    payCenter_->Release("client/orders/query");
    Frames(2);
    EXPECT_EQ(Money(), 600) << "credited once";
    EXPECT_FALSE(Deposit().IsShown());
}

TEST_F(PendingOrdersTest, AnOrderStillBeingPaidIsAskedAgainWhileTheDepositScreenIsOpen)
{
    payCenter_->answers["payments/paypal"] = LaunchAnswer("complete", "PC-3");
    payCenter_->answers["client/orders/query"] = OrderAnswer(1);
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/paypal");
    Frames(2);
    NoticeLog::Take();
    // Counts all order queries since the test began; nothing clears them, so the expected numbers
    // below are running totals.
    auto asked = [&] { return payCenter_->For("client/orders/query").size(); };
    ASSERT_EQ(asked(), 1u);
    EXPECT_TRUE(Deposit().IsShown()) << "not refused: the screen stays";
    struct Step {
        float seconds; // after the first answer
        std::size_t asked;
    };
    float at = 0;
    // The times bracket each repeat: still 1 query at 1.9 s, 2 at 2.1 s. Together the steps pin
    // the repeats to about 2, 5, 10, 20, 30 and 60 seconds, and the unchanged 6 at 59.9 s shows
    // there is none between the last two.
    for (Step step :
        { Step { 1.9f, 1 }, Step { 2.1f, 2 }, Step { 4.9f, 2 }, Step { 5.1f, 3 }, Step { 10.1f, 4 },
            Step { 20.1f, 5 }, Step { 30.1f, 6 }, Step { 59.9f, 6 }, Step { 60.1f, 7 } }) {
        // Step times count from the first answer, while Seconds advances by a span, so only the
        // difference is run: 1.9, then 0.2, then 2.8 and so on.
        Seconds(step.seconds - at);
        at = step.seconds;
        EXPECT_EQ(asked(), step.asked) << step.seconds << " s";
    }
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(PlayerNotice::Shown().front()->Message(), "Payment pending — we will add your coins as soon as it is confirmed");

    // Closed, the screen asks nothing more; open again, the next step asks.
    Deposit().ClosePanel(false);
    Seconds(30);
    EXPECT_EQ(asked(), 7u);
    // Opens the screen again without pressing a channel, so no new order is launched and the
    // eighth query belongs to PC-3.
    IAPManager::Instance()->Purchase("500 Coins");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    Seconds(30);
    EXPECT_EQ(asked(), 8u);
    EXPECT_EQ(Money(), 600);
    EXPECT_TRUE(Kept().empty());
    Seconds(60);
    EXPECT_EQ(asked(), 8u) << "a settled order is not asked about again";
    auto notices = NoticeLog::Take();
    EXPECT_NE(
        std::find(notices.begin(), notices.end(), "Payment received — 500 coins were added"), notices.end());
}

} // namespace
} // namespace lumorisle::testing
