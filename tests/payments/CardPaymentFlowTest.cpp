// Card charges: the hand-over from the deposit screen, the form's confirm button, the launch's steps and the
// order query. Card data never reaches the log.
#include <gtest/gtest.h>

#include "PaymentFlowFixture.h"
#include "engine/InputField.h"
#include "net/AESTool.h"
#include "payments/HelperFuncs.h"
#include "platform/headless/HeadlessWindow.h"

namespace lumorisle::testing {
namespace {

// Plays whole card charges through the running app: pick a pack on the deposit screen, fill in the
// card form, press confirm and run frames while prepared pay center answers come in. payCenter_
// holds an answer for each request path and records what was sent, so answers are set before the
// press. The step in the launch answer decides what follows: complete asks about the order at
// once, webview opens a page inside the app, and browser waits for the player to return. The
// balance starts at 100 and the pack adds 2000, so 2100 means credited exactly once.
const char* kNumber = "4111111111111111";
const char* kCvc = "737";
const char* kEmail = "ann.lee@mail.com";

class CardPaymentFlowTest : public PaymentFlowTest {
protected:
    void SetUp() override
    {
        StartApp();
        // A winter day, so every test year is ahead.
        static_cast<platform::HeadlessDevice&>(*platform_.device).SetUtcOffset(std::chrono::seconds(0));
    }
    void OpenForm(const std::string& pack = "2000 Coins")
    {
        // Purchase brings up the deposit screen for the pack. Pressing its card channel then hands
        // that pack to the card form.
        IAPManager::Instance()->Purchase(pack);
        Press(Deposit().gameObject(), "No_Main/Info/Channels/credit_card");
        ASSERT_TRUE(CardForm().IsShown());
    }
    void Fill()
    {
        CardForm().if_cardnumber->inputField->TypeText(kNumber);
        // Only digits are typed; the field puts in the slash itself and shows 12/28.
        CardForm().if_carddate->inputField->TypeText("1228");
        CardForm().if_cardcvc->inputField->TypeText(kCvc);
        CardForm().if_firstname->inputField->TypeText("Ann");
        CardForm().if_lastname->inputField->TypeText("Lee");
        CardForm().if_email->inputField->TypeText("Ann.Lee@Mail.com");
        // Gives the form a frame to check the new texts before a test reads checkCount or the
        // confirm button.
        Frames(1);
    }
    engine::Button& Confirm() { return *CardForm().btn_confirm; }
    void NoCardDataLogged()
    {
        std::string log = Log();
        // Looks for the forms in which card data could appear: the bare and the grouped number,
        // the date as shown, the name as a quoted JSON value. The CVC is searched with its key,
        // since three digits alone could turn up by chance. Even the parameter name card_number
        // must be absent.
        for (const std::string& secret :
            { std::string(kNumber), std::string("4111 1111"), std::string("12/28"), std::string(kEmail),
                std::string("\"Lee\""), std::string("cvc=737"), std::string("card_number") })
            EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
};

TEST_F(CardPaymentFlowTest, CardChannelHandsOverAndClosingBringsTheDepositScreenBack)
{
    OpenForm("10000 Coins");
    EXPECT_FALSE(Deposit().IsShown());
    EXPECT_EQ(CreditCardUI::commodity.productId, "10000 Coins");
    // Names the screen that closing the form brings back.
    EXPECT_EQ(CardForm().backShowUI, "DepositInfoUI");
    Press(CardForm().gameObject(), "No_Main/_OnClose_");
    EXPECT_FALSE(CardForm().IsShown());
    ASSERT_TRUE(Deposit().IsShown());
    // The chosen pack has to survive the way to the card form and back, or the player would return
    // to a different purchase.
    EXPECT_EQ(Deposit().commodity.productId, "10000 Coins");
}

TEST_F(CardPaymentFlowTest, ConfirmIsUsableOnlyWhileAllSixFieldsPass)
{
    OpenForm();
    Frames(1);
    EXPECT_FALSE(Confirm().interactable());
    Fill();
    // One count for each of the six fields that passes; the button needs all of them.
    EXPECT_EQ(CardForm().checkCount, 6);
    EXPECT_TRUE(Confirm().interactable());
    EXPECT_EQ(CardForm().if_email->Text(), kEmail);

    CardForm().if_lastname->inputField->SetText("");
    Frames(1);
    EXPECT_FALSE(Confirm().interactable());
    EXPECT_FALSE(CardForm().if_lastname->noticePanel->Shown()) << "an empty field hides its notice";

    // Restores the last name first, so that the CVC is the only field left failing.
    CardForm().if_lastname->inputField->TypeText("Lee");
    // 737 becomes 73. Unlike an emptied field, one that is filled but wrong does show its message.
    CardForm().if_cardcvc->inputField->Backspace();
    Frames(1);
    EXPECT_FALSE(Confirm().interactable());
    EXPECT_TRUE(CardForm().if_cardcvc->noticePanel->IsWrong());
    EXPECT_EQ(CardForm().if_cardcvc->noticePanel->Message(), "Please enter the correct credit card CVC");
    // Each field keeps its own mark, so one wrong field does not disturb the others.
    EXPECT_TRUE(CardForm().if_cardnumber->noticePanel->IsRight());

    // Showing the form again empties it.
    Press(CardForm().gameObject(), "No_Main/_OnClose_");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/credit_card");
    EXPECT_EQ(CardForm().if_cardnumber->Text(), "");
    CardForm().if_cardnumber->inputField->TypeText("4111");
    EXPECT_EQ(CardForm().if_cardnumber->Text(), "4111 ") << "grouping starts afresh";
}

TEST_F(CardPaymentFlowTest, PaidCardChargeCreditsAndClosesWithoutTheDepositScreen)
{
    payCenter_->answers["payments/credit_card"] = LaunchAnswer("complete", "PC-C1");
    // Status 3 is the one that credits the player. The next test uses 2 and 9 as unpaid.
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    FunctionDefine::Instance->creditCardCallbackUrl = "https://games.test/card-return";
    OpenForm();
    Fill();
    Press(CardForm().gameObject(), "No_Main/OnConfirm");
    // Checked before any frame runs: the waiting screen must be up from the press itself, not from
    // the first answer.
    EXPECT_TRUE(WaittingUI::Instance->usedCells.count("PayC_CreditCardUI"));
    // Enough frames for the launch answer to arrive, the order query to go out and its answer to
    // be handled.
    Frames(4);

    auto launches = payCenter_->For("payments/credit_card");
    ASSERT_EQ(launches.size(), 1u);
    auto& p = launches[0].params;
    // Sent without the spaces that the form shows.
    EXPECT_EQ(p["card_number"], kNumber);
    EXPECT_EQ(p["cvc"], kCvc);
    EXPECT_EQ(p["month"], "12");
    // The typed 28 is sent as a full year, with the month in a parameter of its own.
    EXPECT_EQ(p["year"], "2028");
    EXPECT_EQ(p["first_name"], "Ann");
    EXPECT_EQ(p["last_name"], "Lee");
    EXPECT_EQ(p["email"], kEmail);
    EXPECT_EQ(p["country"], "US");
    EXPECT_EQ(p["white_list"], "");
    EXPECT_EQ(p["amount"], "20");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_EQ(p["callback_url"], "https://games.test/card-return");

    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    // The query has to carry the order number from the launch answer.
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["order_no"], "PC-C1");
    EXPECT_EQ(Money(), 2100);
    // The new balance must also be stored, not only held in memory.
    EXPECT_EQ(StoredMoney(), 2100);
    EXPECT_FALSE(CardForm().IsShown());
    EXPECT_FALSE(Deposit().IsShown()) << "a success does not bring the deposit screen back";
    NoCardDataLogged();
}

TEST_F(CardPaymentFlowTest, RefusedOrUnpaidCardChargesLeaveTheFormOpen)
{
    struct Case {
        std::string launch;
        std::string query;
        int failures; // failure callbacks
        int queries;
    };
    // wait_form counts as a failure with no query. An unpaid order or a failed query gives one
    // query and one failure. A launch refused with an error object, or a step the form does not
    // know, gives neither. In each case the form stays open and the balance stays at 100.
    const std::vector<Case> cases = {
        { LaunchAnswer("wait_form"), OrderAnswer(3), 1, 0 },
        { LaunchAnswer("complete"), OrderAnswer(2), 1, 1 },
        { LaunchAnswer("complete"), R"({"status":0,"info":""})", 1, 1 },
        // A failed launch still asks about its order; without an order number nothing is asked.
        { R"({"status":0,"info":"","data":{"order_no":"PC-F"}})", OrderAnswer(9), 1, 1 },
        { R"({"status":0,"info":"","error":{"error_code":5,"error_msg":"card declined"}})", OrderAnswer(3), 0,
            0 },
        { LaunchAnswer("something_new"), OrderAnswer(3), 0, 0 },
    };
    int failures = 0;
    // Registered once for the whole loop. The loop resets the counter instead, as adding it again
    // for each row would count a failure several times.
    FunctionDefine::Instance->chargeFailCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++failures; });
    OpenForm();
    Fill();
    for (const Case& c : cases) {
        failures = 0;
        // Without this, the queries of earlier rows would be counted again.
        payCenter_->seen.clear();
        payCenter_->answers["payments/credit_card"] = c.launch;
        payCenter_->answers["client/orders/query"] = c.query;
        // The fields are not filled in again: the form stayed open with its text, so confirm can
        // be pressed for every row.
        Press(CardForm().gameObject(), "No_Main/OnConfirm");
        Frames(4);
        EXPECT_EQ(failures, c.failures) << c.launch;
        EXPECT_EQ(payCenter_->For("client/orders/query").size(), static_cast<size_t>(c.queries)) << c.launch;
        EXPECT_TRUE(CardForm().IsShown()) << c.launch;
        EXPECT_EQ(Money(), 100) << c.launch;
    }
    EXPECT_NE(Log().find("ConfirmCommit_PayC order_no = null"), std::string::npos);
    NoCardDataLogged();
}

TEST_F(CardPaymentFlowTest, BankPageInTheWebViewGetsItsDecryptedScriptAndSuccessClosesTheForm)
{
    // 32 characters, the key length of AES-256.
    const std::string secret = "k3y-0f-th1rty-tw0-byt3s-l0ng!!!!";
    FunctionDefine::Instance->payCenterAppSecret = secret;
    // 16 characters, one AES block, as an initialization vector needs.
    const std::string iv = "0123456789abcdef";
    const std::string script = "function all(){document.forms[0].submit();}";
    // The script is turned into Base64 and then encrypted, so the app has to decrypt first and
    // decode second.
    auto cipher = NetWork::AESTool(secret, iv).Encrypt(HelperFuncs::StringToBase64String(script));
    ASSERT_TRUE(cipher);
    // A helper's content is the initialization vector, a #, and the cipher text. The page address
    // contains the first helper's sub_string but no x, and the second content has no #, so just
    // one script is expected.
    payCenter_->answers["payments/credit_card"]
        = R"({"status":1,"info":"","data":{"step":"webview","order_no":"PC-W",)"
          R"("url":"https://bank.test/3ds","monitor":{"sub_string":["/3ds/done"]},)"
          R"("helpers":[{"sub_string":"bank.test/3ds","content":")"
        + iv + "#" + *cipher + R"("},{"sub_string":"x","content":"bad"}]}})";
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    OpenForm();
    Fill();
    Press(CardForm().gameObject(), "No_Main/OnConfirm");
    Frames(2);
    ASSERT_TRUE(WebScreen().IsShown());
    EXPECT_EQ(WebScreen().payWebViewParams->deposite_type, "credit_card");
    ASSERT_TRUE(host_->Last());
    // The script is expected only once the page has loaded, so the load has to finish before the
    // scripts are read.
    host_->Last()->CompleteLoad();
    EXPECT_EQ(host_->Last()->AddedScripts(), std::vector<std::string> { script });
    // This address contains the monitor's /3ds/done, which marks the end of the bank's page.
    host_->Last()->Navigate("https://bank.test/3ds/done");
    Seconds(1.5f);
    EXPECT_EQ(Money(), 2100);
    EXPECT_FALSE(CardForm().IsShown());
    EXPECT_FALSE(Deposit().IsShown());
    EXPECT_FALSE(WebScreen().IsShown());
    std::string log = Log();
    EXPECT_EQ(log.find(secret), std::string::npos);
    // The decrypted script must stay out of the log as well as the key.
    EXPECT_EQ(log.find("document.forms"), std::string::npos);
}

TEST_F(CardPaymentFlowTest, BrowserStepQueriesTheOrderWhenThePlayerComesBack)
{
    payCenter_->answers["payments/credit_card"] = LaunchAnswer("browser", "PC-B", "https://bank.test/verify");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    OpenForm();
    Fill();
    Press(CardForm().gameObject(), "No_Main/OnConfirm");
    Frames(2);
    auto& device = static_cast<platform::HeadlessDevice&>(*platform_.device);
    EXPECT_EQ(device.TakeLinks(), std::vector<std::string> { "https://bank.test/verify" });
    EXPECT_TRUE(CreditCardUI::IsBrowserMode);
    // Nothing is asked while the player is still in the browser, where the payment may not be
    // finished yet.
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    app_->Pause();
    app_->Resume();
    Frames(2);
    // The return clears the flag, and this is what keeps the second pause and resume below from
    // asking again.
    EXPECT_FALSE(CreditCardUI::IsBrowserMode);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(payCenter_->For("client/orders/query")[0].params["order_no"], "PC-B");
    EXPECT_EQ(Money(), 2100);
    app_->Pause();
    app_->Resume();
    Frames(2);
    EXPECT_EQ(payCenter_->For("client/orders/query").size(), 1u) << "asked once";
    EXPECT_EQ(Money(), 2100);
}

TEST_F(CardPaymentFlowTest, BrowserStepAsksWhenTheWindowGetsTheFocusBack)
{
    // A desktop window is seldom minimised for the browser: getting the focus back is the return.
    payCenter_->answers["payments/credit_card"] = LaunchAnswer("browser", "PC-B", "https://bank.test/verify");
    payCenter_->answers["client/orders/query"] = OrderAnswer(3);
    OpenForm();
    Fill();
    Press(CardForm().gameObject(), "No_Main/OnConfirm");
    Frames(2);
    // Coming back matters only in browser mode, so without it the focus events below would prove
    // nothing.
    ASSERT_TRUE(CreditCardUI::IsBrowserMode);
    auto& window = static_cast<platform::HeadlessWindow&>(*platform_.window);
    // Losing the focus is only the way out to the browser and must not start the query.
    window.Push({ platform::InputEvent::Kind::FocusLost });
    Frames(2);
    EXPECT_TRUE(payCenter_->For("client/orders/query").empty());
    window.Push({ platform::InputEvent::Kind::FocusGained });
    Frames(2);
    ASSERT_EQ(payCenter_->For("client/orders/query").size(), 1u);
    EXPECT_EQ(Money(), 2100);
    EXPECT_FALSE(CardForm().IsShown());
}

} // namespace
} // namespace lumorisle::testing
