// The deposit screen's parts and buttons, the contact mail, and the card form's CVC tip.
#include <gtest/gtest.h>

#include "PaymentFlowFixture.h"
#include "engine/Text.h"
#include "payments/ContactUsUI.h"
#include "screens/SupportMail.h"

namespace lumorisle::testing {
namespace {

// Drives the deposit screen and the card form inside a whole headless app whose requests go to a
// scripted pay center. Each test makes the screen take up an order through IAPManager's Purchase,
// then acts by clicking buttons or calling handlers directly. Results are read back from object
// state, the requests the fake recorded, the log or the links the device was given. The base
// fixture's SetUp has already prepared the payment screens, so their objects can be looked up
// before a purchase.
class DepositScreenTest : public PaymentFlowTest { };

TEST_F(DepositScreenTest, ChannelButtonsAreNamedByTheirKeysAndOtherKeysDoNothing)
{
    engine::GameObject* channels = Deposit().gameObject()->Find("No_Main/Info/Channels");
    ASSERT_TRUE(channels);
    // The key is the child object's name as well as the channel, so renaming an object in the
    // scene also breaks the tests that press it by path.
    for (const char* key : { "paypal", "credit_card", "cash_app" }) EXPECT_TRUE(channels->Find(key)) << key;
    IAPManager::Instance()->Purchase("500 Coins");
    Deposit().OnCharge("apple_pay");
    Frames(2);
    EXPECT_TRUE(payCenter_->seen.empty());
    EXPECT_TRUE(Deposit().IsShown());
    EXPECT_FALSE(CardForm().IsShown());
}

TEST_F(DepositScreenTest, WithoutAPayCenterAddressNothingIsSent)
{
    FunctionDefine::Instance->payCenterUrl = "";
    IAPManager::Instance()->Purchase("500 Coins");
    for (const char* channel : { "paypal", "cash_app" })
        Press(Deposit().gameObject(), std::string("No_Main/Info/Channels/") + channel);
    Press(Deposit().gameObject(), "No_Main/Info/Channels/credit_card");
    CardForm().OnConfirm();
    Frames(3);
    EXPECT_TRUE(payCenter_->seen.empty());
    // A send that is given up must also take its waiting cell down, or the overlay would stay over
    // the screen.
    EXPECT_FALSE(WaittingUI::Instance->HasOpenedUI());
    EXPECT_NE(Log().find("No pay-center address is configured"), std::string::npos);
}

TEST_F(DepositScreenTest, CloseButtonHidesTheScreenWithoutAnOutcome)
{
    int outcomes = 0;
    FunctionDefine::Instance->chargeSuccessCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++outcomes; });
    // Both outcome lists feed one counter, so a success or a failure reported on closing would
    // show up alike.
    FunctionDefine::Instance->chargeFailCallBackParams1.Add(
        [&](const ChargeMallResponse::Commodity&) { ++outcomes; });
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/OnClose");
    EXPECT_FALSE(Deposit().IsShown());
    EXPECT_EQ(outcomes, 0);
}

TEST_F(DepositScreenTest, SandboxModeIsShownOnTheScreen)
{
    IAPManager::Instance()->Purchase("500 Coins");
    engine::GameObject* badge = Deposit().gameObject()->Find("No_Main/Sandbox");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->ActiveSelf());
    FunctionDefine::Instance->sandboxMode = true;
    // The screen is still open from the first purchase, so the badge has to be brought up to date
    // on a repeated one too.
    IAPManager::Instance()->Purchase("500 Coins");
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(DepositScreenTest, ContactButtonsOpenTheSameMailAsTheHomeScreen)
{
    auto& device = static_cast<platform::HeadlessDevice&>(*platform_.device);
    // Empties the list of opened links, so that the comparison below sees just the two clicks.
    device.TakeLinks();
    FunctionDefine::Instance->serverEmail = "pay@brimvale.games";
    std::string expected = SupportMail::ContactUsUrl(
        "pay@brimvale.games", FunctionDefine::Instance->userId, "1.0.0", "Headless", "Headless Linux");
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/Contact/Button");
    engine::GameObject* other = app_->Engine().World()->AddChild("Help");
    other->AddComponent<engine::Button>();
    other->AddComponent<ContactUsUI>();
    other->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(device.TakeLinks(), (std::vector<std::string> { expected, expected }));
    // %0A is a percent-encoded line feed, so the id ends its line in the mail body.
    EXPECT_NE(
        expected.find("ID:" + std::to_string(FunctionDefine::Instance->userId) + "%0A"), std::string::npos);
}

TEST_F(DepositScreenTest, CvcTipGrowsHoldsAndShrinks)
{
    IAPManager::Instance()->Purchase("500 Coins");
    Press(Deposit().gameObject(), "No_Main/Info/Channels/credit_card");
    engine::GameObject* tip = CardForm().tf_floatCVC;
    engine::GameObject* catcher = CardForm().gob_ClickCVC;
    ASSERT_TRUE(tip && catcher);
    EXPECT_FALSE(tip->ActiveSelf());
    Press(CardForm().if_cardcvc->gameObject, "Title/HelpBtn");
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_TRUE(catcher->ActiveSelf());
    // No frame has run since the click: the tip is active but still has no height.
    EXPECT_FLOAT_EQ(tip->LocalScale().y, 0);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(tip->LocalScale().y, 1);
    // 0.4 s is 24 frames and 1.8 s is 108, so this looks 2.2 s after the click; the next wait ends
    // at 2.7 s, when the tip must be gone.
    Seconds(1.8f);
    EXPECT_TRUE(tip->ActiveSelf()) << "held for two seconds";
    Seconds(0.5f);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_FALSE(catcher->ActiveSelf());

    // A tap on the catcher puts it away at once.
    CardForm().ShowFloatCVC();
    Seconds(0.4f);
    Press(CardForm().gameObject(), "ClickCVC");
    // Putting the tip away is animated too: it is still active 6 frames after the tap and gone
    // after 18, without waiting out the hold.
    Seconds(0.1f);
    EXPECT_TRUE(tip->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(tip->ActiveSelf());
    EXPECT_FALSE(catcher->ActiveSelf());
}

} // namespace
} // namespace lumorisle::testing
