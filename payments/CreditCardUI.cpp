// The card form: fields and their checks, the CVC tip, closing, and the card charge at the pay center.
#include "payments/CreditCardUI.h"

#include <fmt/format.h>

#include "app/ScreenLookup.h"
#include "app/Translation.h"
#include "engine/BackKeyLayer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/ScrollRect.h"
#include "engine/Tween.h"
#include "net/LaunchCreditCardRequest.h"
#include "net/LaunchCreditCardResponse.h"
#include "net/QueryOrderRequest.h"
#include "net/QueryOrderResponse.h"
#include "payments/DebugLog.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/PayWebViewCanvas.h"
#include "payments/PaymentNotices.h"
#include "payments/PendingOrders.h"

namespace lumorisle {

namespace {
// The notice of a payment that went wrong; the colour tags stay out of the translated word.
std::string Failed()
{
    return "<color=#00FFDFFF>" + _("Failed") + "</color>";
}
} // namespace

// A missing object, or one without an InputField, is logged and gives null instead of stopping the
// whole screen. Intial keeps that null, so Update skips the field, the count can't reach six and
// the confirm button stays disabled.
std::unique_ptr<NoticeInputField> CreditCardUI::MakeField(
    engine::GameObject* content, const char* name, const char* title, NIFType mode)
{
    engine::GameObject* go = content ? content->Find(name) : nullptr;
    if (!go || !go->GetComponent<engine::InputField>()) {
        DebugLog::LogError(fmt::format("CreditCardUI: the field {} is missing from the screen asset", name));
        return nullptr;
    }
    auto field = std::make_unique<NoticeInputField>(go, title, mode);
    field->InputClearNotice = false;
    return field;
}

// Finds the form's parts by their paths and wires the buttons. A part the asset lacks leaves a
// null pointer, which the other methods test before use, so names here must match the asset
// exactly.
void CreditCardUI::Intial()
{
    // A payment page left open in the browser by an earlier run of the app is not this run's.
    IsBrowserMode = false;
    engine::GameObject* root = gameObject();
    engine::GameObject* content = nullptr;
    if (engine::GameObject* scroll = root->Find("No_Main/ScrollView")) {
        scrollRect = scroll->GetComponent<engine::ScrollRect>();
        // The scroll component's own content is preferred; the path is the fallback when the
        // component is missing or has no content assigned. With neither, content stays null and
        // MakeField reports all six fields.
        content = scrollRect && scrollRect->content ? scrollRect->content : scroll->Find("Viewport/Content");
        if (content) srcContentHeight = content->Size().y;
    }
    if_cardnumber = MakeField(content, "InputField_Number", "Card Number", NIFType::CardNumber);
    if_carddate = MakeField(content, "InputField_Date", "Valid Thru", NIFType::CreditDate);
    if_cardcvc = MakeField(content, "InputField_CVC", "CVC", NIFType::CVC);
    if_firstname = MakeField(content, "InputField_First", "First Name", NIFType::EnName);
    if_lastname = MakeField(content, "InputField_Last", "Last Name", NIFType::EnName);
    if_email = MakeField(content, "InputField_Email", "Email", NIFType::Email);
    if (if_cardcvc)
        if (engine::Button* help = ScreenLookup::ButtonAt(if_cardcvc->gameObject, "Title/HelpBtn"))
            help->onClick.AddListener([this] { ShowFloatCVC(); });
    if ((btn_confirm = ScreenLookup::ButtonAt(root, "No_Main/OnConfirm")))
        btn_confirm->onClick.AddListener([this] { OnConfirm(); });
    gob_ClickCVC = root->Find("ClickCVC");
    if (gob_ClickCVC)
        if (auto* catcher = gob_ClickCVC->GetComponent<engine::Button>())
            catcher->onClick.AddListener([this] { HideFloatCVC(); });
    tf_floatCVC = root->Find("FloatCVC");
    if ((closeBtn = ScreenLookup::ButtonAt(root, "No_Main/_OnClose_")))
        closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    // The tip and its click catcher start hidden and are switched together from here on:
    // ShowFloatCVC turns both on, and the end of the folding tween turns both off.
    if (tf_floatCVC) tf_floatCVC->SetActive(false);
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
    // The back key is the close button: the deposit screen comes back.
    engine::BackKeyLayer::On(root, [this] { OnCloseBtn(); });
    root->SetActive(false);
}

// Opens the form on top for one pack. backShowUI is set again each time because a credited order
// or CloseUI leaves it empty, and then closing would not bring the deposit screen back.
void CreditCardUI::Show(const ChargeMallResponse::Commodity& paid)
{
    IsBrowserMode = false;
    commodity = paid;
    backShowUI = "DepositInfoUI";
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    OnRefreshUI();
}

bool CreditCardUI::IsShown() const
{
    return gameObject()->ActiveSelf();
}

// Show runs this at each opening, so card data typed for an earlier pack is gone before the form
// is used again. Text, remembered length and notice are reset together to keep each field
// consistent with being empty.
void CreditCardUI::OnRefreshUI()
{
    for (auto* field :
        { &if_cardnumber, &if_carddate, &if_cardcvc, &if_firstname, &if_lastname, &if_email }) {
        if (!*field) continue;
        (*field)->inputField->SetText("");
        (*field)->lastLength = 0;
        if ((*field)->noticePanel) (*field)->noticePanel->Clear();
    }
    if (btn_confirm) {
        btn_confirm->gameObject()->SetActive(true);
        // Empty fields can't be confirmed; Update enables the button once all the checks pass.
        btn_confirm->SetInteractable(false);
    }
}

// Recounts from zero every frame instead of tracking edits, so text set by code, such as the
// clearing in OnRefreshUI, is taken into account as well as typing.
void CreditCardUI::Update()
{
    checkCount = 0;
    struct Check {
        NoticeInputField* field;
        bool (NoticeInputField::*check)(bool);
    };
    // Each row ties a field to its own check through a member function pointer. The loop doesn't
    // stop at the first bad field, so every filled field gets its check in the same frame.
    const Check checks[] = { { if_cardnumber.get(), &NoticeInputField::CheckCardNumber },
        { if_carddate.get(), &NoticeInputField::CheckDateLen7 },
        { if_cardcvc.get(), &NoticeInputField::CheckCVC },
        { if_firstname.get(), &NoticeInputField::CheckFirstName },
        { if_lastname.get(), &NoticeInputField::CheckLastName },
        { if_email.get(), &NoticeInputField::CheckEmail } };
    for (const Check& c : checks) {
        if (!c.field) continue;
        // An empty field is not counted, but it isn't checked either: its notice is cleared, so a
        // newly opened form shows no complaints before anything is typed.
        if (c.field->Text().empty()) {
            if (c.field->noticePanel) c.field->noticePanel->Clear();
        } else if ((c.field->*c.check)(true)) {
            ++checkCount;
        }
    }
    // Six is the number of rows in checks, so a new field needs both a row and a higher number
    // here. Five valid fields and an empty email give 5, and the button stays disabled.
    if (btn_confirm) btn_confirm->SetInteractable(checkCount == 6);
}

// backShowUI is only tested for being empty; its text is not used to look a screen up. The deposit
// screen gets the same commodity back, so the player returns to the pack they came from.
void CreditCardUI::ClosePanel()
{
    gameObject()->SetActive(false);
    if (!backShowUI.empty() && DepositInfoUI::Instance) DepositInfoUI::Instance->Show(commodity);
}

void CreditCardUI::CloseUI()
{
    // Settled (by the payment page's panel): coming back from the browser has nothing left to ask.
    IsBrowserMode = false;
    // Must be emptied before ClosePanel, which reads it to decide whether the deposit screen
    // returns.
    backShowUI = "";
    ClosePanel();
}

// Unfolds the tip from zero height over 0.3 seconds, then leaves the waiting and folding to
// KeepCVCTipShown. The catcher is switched on first, so a click can close the tip while it is
// still opening.
void CreditCardUI::ShowFloatCVC()
{
    if (!tf_floatCVC) return;
    if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
    tf_floatCVC->SetActive(true);
    // A second press may come while an earlier tween is opening, waiting or folding. Left running,
    // the old one would compete for the scale and could hide the tip that was just reopened.
    engine::Tweens::KillAll(tf_floatCVC);
    engine::Vec3 scale = tf_floatCVC->LocalScale();
    // Only the height is animated; x and z keep the asset's values. The target height is the fixed
    // 1, not the current one, which may be partly folded when the tip is pressed again.
    tf_floatCVC->SetLocalScale({ scale.x, 0, scale.z });
    engine::Tweens::Scale(tf_floatCVC, { scale.x, 1, scale.z }, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime()
        .OnComplete([this] { KeepCVCTipShown(); });
}

// Starts when the opening tween completes. The tip stays for 2 seconds and folds in 0.2, so left
// untouched it is on screen for about 0.3 + 2.0 + 0.2 = 2.5 seconds.
void CreditCardUI::KeepCVCTipShown()
{
    engine::Vec3 scale = tf_floatCVC->LocalScale();
    engine::Tweens::Scale(tf_floatCVC, { scale.x, 0, scale.z }, 0.2f)
        .SetDelay(2.0f)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([this] {
            tf_floatCVC->SetActive(false);
            if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
        });
}

// The catcher's click ends the wait early. Killing the tweens drops the delayed fold of
// KeepCVCTipShown, and the new one starts at once from whatever height the tip has, so a
// half-opened tip folds without a jump.
void CreditCardUI::HideFloatCVC()
{
    if (!tf_floatCVC) return;
    engine::Tweens::KillAll(tf_floatCVC);
    engine::Vec3 scale = tf_floatCVC->LocalScale();
    engine::Tweens::Scale(tf_floatCVC, { scale.x, 0, scale.z }, 0.2f)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([this] {
            tf_floatCVC->SetActive(false);
            if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
        });
}

// Gathers the charge for the pack now shown and passes it on; the card fields are read later, in
// LaunchCharge_PayC. When CanCharge refuses, no order id is generated and nothing is sent.
void CreditCardUI::OnConfirm_PayC()
{
    if (!FunctionDefine::CanCharge()) return;
    DepositChargeData data;
    data.name = DepositInfoUI::channel_key_credit_card;
    data.method = "";
    data.merchant_id = "";
    data.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    data.amount = commodity.amount;
    data.call_back_url = FunctionDefine::Instance ? FunctionDefine::Instance->creditCardCallbackUrl : "";
    data.currency = "USD";
    data.charge_id = commodity.id;
    LaunchCharge_PayC(data);
}

// Posts the card and handles the answer: an unusable one only gives a notice, a good one goes on
// to OnSelectChargeStep_PayC, and a failed one is checked through ConfirmCommit_PayC. All six
// fields must exist, since each is read without a further test.
void CreditCardUI::LaunchCharge_PayC(const DepositChargeData& data)
{
    if (!if_cardnumber || !if_carddate || !if_cardcvc || !if_firstname || !if_lastname || !if_email) return;
    std::string date = if_carddate->Text();
    std::string::size_type slash = date.find('/');
    std::string month = slash == std::string::npos ? date : date.substr(0, slash);
    std::string year = slash == std::string::npos ? "" : date.substr(slash + 1);
    // A date of five characters has a two-digit year: "08/31" splits into month "08" and year
    // "31", which becomes "2031". "08/2031" has seven characters and its year is sent as typed.
    if (date.size() == 5) year = "20" + year;

    // commodity is static and the next Show overwrites it, so the pack is copied into the handler
    // for the order record and for the query after a failed launch.
    auto request
        = std::make_shared<LaunchCreditCardRequest>([this, data, paid = commodity](const std::string& text) {
              std::shared_ptr<LaunchCreditCardResponse> answer
                  = PayCenterResponse::Parse<LaunchCreditCardResponse>(text);
              // Without a parsed answer there is no order number to remember or query, so the
              // player is only told that the payment did not start.
              if (!answer) {
                  PaymentNotices::NotStarted();
                  return;
              }
              // Stored before the step is chosen: OnSelectChargeStep_PayC reads it at once, and
              // ReturnFromBrowser needs its order number much later.
              launchCreditCardPayResponse = answer;
              // Kept (and committed) before any page or browser is shown.
              PendingOrders::Remember(answer->data.order_no, paid);
              if (!answer->IsFailed()) {
                  DebugLog::Log(
                      "<color=purple>LaunchCharge_PayC.order_no => " + answer->data.order_no + "</color>");
                  OnSelectChargeStep_PayC(data);
                  return;
              }
              DebugLog::Log(fmt::format("{0}LaunchCharge_PayC: status={1} {2}</color>", "<color=orange>",
                  answer->Status(), answer->ErrorString()));
              // A failed launch may still have created an order, so its state is queried rather
              // than assumed. If the answer has no order number, ConfirmCommit_PayC shows the
              // failure and stops.
              ConfirmCommit_PayC(answer->data.order_no, paid);
          });
    // Card data goes into the request only; nothing here writes it to the log.
    request->AddParam("app_order_id", data.app_order_id);
    request->AddParam("amount", data.amount);
    request->AddParam("callback_url", data.call_back_url);
    request->AddParam("currency", data.currency);
    request->AddParam("country", "US");
    request->AddParam("card_number", if_cardnumber->ToCardNumber());
    request->AddParam("cvc", if_cardcvc->Text());
    request->AddParam("year", year);
    request->AddParam("month", month);
    request->AddParam("first_name", if_firstname->Text());
    request->AddParam("last_name", if_lastname->Text());
    request->AddParam("email", if_email->Text());
    request->AddParam("white_list", "");
    request->OnNoAnswer = [] { PaymentNotices::NoConnection(); };
    request->SetWaitName(WaitName);
    request->Post();
}

// Moves the charge on by the stored launch answer; data adds what the answer lacks, such as the
// app's own order id and the charge id. Only "complete" queries the order straight away; for a
// page, the query has to wait until the player is done with it.
void CreditCardUI::OnSelectChargeStep_PayC(const DepositChargeData& data)
{
    if (!launchCreditCardPayResponse) return;
    const LaunchCreditCardResponse::Data& answer = launchCreditCardPayResponse->data;
    // This form has no further form to offer for that step, so it ends as a failed charge, with
    // the notification and OnChargeFailed.
    if (answer.step == "wait_form") {
        HelperFuncs::ShowNotification(Failed());
        if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeFailed(commodity);
    } else if (answer.step == "webview") {
        PayWebViewParams params;
        params.order_no = answer.order_no;
        params.order_id = data.app_order_id;
        params.url = answer.url;
        params.charge_id = data.charge_id;
        params.sub_string = answer.monitor.sub_string;
        params.javascripts = answer.HelperToJavaScript();
        params.deposite_type = DepositInfoUI::channel_key_credit_card;
        params.currency = data.currency;
        if (PayWebViewCanvas::Instance) PayWebViewCanvas::Instance->Show(commodity, std::move(params));
    } else if (answer.step == "complete") {
        ConfirmCommit_PayC(answer.order_no);
    } else if (answer.step == "browser") {
        // Set before any page is opened, so the pause or focus event that follows the switch to
        // the browser already finds it.
        IsBrowserMode = true;
        if (!PayWebViewCanvas::EmbeddedHost() && PayWebViewCanvas::Instance) {
            // A desktop: the same panel as the PayPal and Cash App pages ("I have paid" / "Cancel"),
            // which opens the page in the browser and says whether it could.
            PayWebViewParams params;
            // The monitor string and the scripts, which the "webview" step fills in, keep their
            // defaults here, because the page runs in the browser, outside the app.
            params.order_no = answer.order_no;
            params.order_id = data.app_order_id;
            params.url = answer.url;
            params.charge_id = data.charge_id;
            params.deposite_type = DepositInfoUI::channel_key_credit_card;
            params.currency = data.currency;
            PayWebViewCanvas::Instance->Show(commodity, std::move(params));
        } else if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device) {
            // Whether the page opened is passed on with its address, so the notice can tell the
            // two cases apart.
            bool opened = engine->Platform().device->OpenURL(answer.url);
            PaymentNotices::BrowserOpened(opened, answer.url);
        }
    }
}

// One trip to the browser gives one query. A return can raise both the pause and the focus event;
// the first clears the flag before querying, so the second stops at the test. Without a launch
// answer there is no order to ask about.
void CreditCardUI::ReturnFromBrowser()
{
    if (!IsBrowserMode || !launchCreditCardPayResponse) return;
    IsBrowserMode = false;
    ConfirmCommit_PayC(launchCreditCardPayResponse->data.order_no);
}

void CreditCardUI::OnApplicationPause(bool paused)
{
    if (!paused) ReturnFromBrowser();
}

void CreditCardUI::OnApplicationFocus(bool focused)
{
    // A desktop window is rarely minimised for the browser: coming back to it is enough.
    if (focused) ReturnFromBrowser();
}

// For callers without a pack of their own: the order is taken to be for the pack the form holds
// now.
void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no)
{
    ConfirmCommit_PayC(order_no, commodity);
}

// Records the order, then asks the pay center about it. A good answer goes to ConfirmResult_PayC;
// a failed query or no answer leaves the order pending, so a lost connection never counts as a
// refusal.
void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no, const ChargeMallResponse::Commodity& paid)
{
    if (order_no.empty()) {
        DebugLog::Log("ConfirmCommit_PayC order_no = null");
        HelperFuncs::ShowNotification(Failed());
        return;
    }
    PendingOrders::Remember(order_no, paid);
    auto request
        = std::make_shared<QueryOrderRequest>(order_no, [this, order_no, paid](const std::string& text) {
              std::shared_ptr<QueryOrderResponse> answer = PayCenterResponse::Parse<QueryOrderResponse>(text);
              if (!answer) return;
              if (answer->IsFailed()) {
                  HelperFuncs::ShowNotification(Failed());
                  if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeFailed(paid);
                  // It is the query that failed, which says nothing sure about the payment, so the
                  // order stays pending even though the failure notice was shown.
                  PendingOrders::StillPending(order_no);
                  return;
              }
              ConfirmResult_PayC(order_no, *answer, paid);
          });
    request->OnNoAnswer = [order_no] { PendingOrders::StillPending(order_no); };
    request->SetWaitName(WaitName);
    request->Get();
}

// The held launch answer's order number takes precedence over the one in the response, which
// serves only when no launch answer is held.
void CreditCardUI::ConfirmResult_PayC(const QueryOrderResponse& response)
{
    ConfirmResult_PayC(
        launchCreditCardPayResponse ? launchCreditCardPayResponse->data.order_no : response.data.order_no,
        response, commodity);
}

// PendingOrders::Settle decides what the response means for the order; this method only turns the
// outcome into screen changes and notices. Only Refused reaches the code below the switch.
void CreditCardUI::ConfirmResult_PayC(const std::string& order_no, const QueryOrderResponse& response,
    const ChargeMallResponse::Commodity& paid)
{
    switch (PendingOrders::Settle(order_no, paid, response)) {
    // An order credited earlier, for instance by another query for the same number, closes the
    // form just like one credited now.
    case PendingOrders::Outcome::Credited:
    case PendingOrders::Outcome::AlreadyCredited:
        // Emptied before ClosePanel, so a paid order does not lead back to the deposit screen.
        backShowUI = "";
        // The browser panel of this order, if open, has nothing left to do.
        if (PayWebViewCanvas::Instance) PayWebViewCanvas::Instance->Dismiss(order_no);
        ClosePanel();
        return;
    case PendingOrders::Outcome::Pending:
    // Undecided: the form stays open and no failure is shown, because the payment may still go
    // through.
    case PendingOrders::Outcome::NotHeard:
        return;
    case PendingOrders::Outcome::Refused:
        break;
    }
    DebugLog::Log(
        fmt::format("{0}ConfirmResult: status={1} error_code={2} tips_msg={3}</color>", "<color=orange>",
            response.data.status, response.error ? std::to_string(response.error->error_code) : "",
            response.error ? response.error->error_msg : ""));
    HelperFuncs::ShowNotification(Failed());
    if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeFailed(paid);
}

} // namespace lumorisle
