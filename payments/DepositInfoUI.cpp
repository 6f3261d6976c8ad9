// The deposit screen: channel buttons, the PayPal and Cash App charges, and the support mail.
#include "payments/DepositInfoUI.h"

#include <fmt/format.h>

#include "app/AppConfig.h"
#include "app/ScreenLookup.h"
#include "app/Translation.h"
#include "engine/BackKeyLayer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "net/ChargeCreateRequest.h"
#include "net/ChargeCreateResponse.h"
#include "net/LaunchCashAppRequest.h"
#include "net/LaunchCashAppResponse.h"
#include "net/LaunchPaypalRequest.h"
#include "net/LaunchPaypalResponse.h"
#include "net/QueryOrderRequest.h"
#include "net/QueryOrderResponse.h"
#include "payments/CreditCardUI.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/PayWebViewCanvas.h"
#include "payments/PaymentNotices.h"
#include "payments/PendingOrders.h"
#include "screens/SupportMail.h"

namespace lumorisle {

namespace {
// The notice of a payment that went wrong; the colour tags stay out of the translated word.
std::string Failed() { return "<color=#00FFDFFF>" + _("Failed") + "</color>"; }
} // namespace

// Looks up the parts by path and wires the buttons; a part the asset lacks stays null and is
// skipped. The screen is hidden last and waits for Show.
void DepositInfoUI::Intial()
{
    engine::GameObject* root = gameObject();
    if (engine::GameObject* value = root->Find("No_Main/Info/Amount/Value"))
        amountText = value->GetComponent<engine::Text>();
    // A row holds where a channel's button sits, the key it charges with and the member that keeps
    // it, so one loop does the lookup and wiring for all three.
    struct Channel {
        const char* path;
        const char* key;
        engine::Button** field;
    };
    for (const Channel& c : { Channel { "No_Main/Info/Channels/OnPaypal", channel_key_paypal, &btn_paypal },
             Channel { "No_Main/Info/Channels/OnCredit", channel_key_credit_card, &btn_credit },
             Channel { "No_Main/Info/Channels/OnCashApp", channel_key_cash_app, &btn_cashApp } }) {
        engine::Button* button = ScreenLookup::ButtonAt(root, c.path);
        *c.field = button;
        if (!button) continue;
        button->gameObject()->SetName(c.key);
        // The listener outlives this loop and its temporary list, so it captures its own copy of
        // the key.
        std::string key = c.key;
        button->onClick.AddListener([this, key] { OnCharge(key); });
    }
    if ((btn_close = ScreenLookup::ButtonAt(root, "No_Main/OnClose"))) {
        // Clearing first leaves OnCloseBtn as the button's single listener, so one click can't
        // also run something attached earlier.
        btn_close->onClick.RemoveAllListeners();
        btn_close->onClick.AddListener([this] { OnCloseBtn(); });
    }
    if ((btn_contact = ScreenLookup::ButtonAt(root, "No_Main/Contact/Button"))) {
        btn_contact->onClick.RemoveAllListeners();
        btn_contact->onClick.AddListener([this] { OnContactUsBtn(); });
    }
    go_sandbox = root->Find("No_Main/Sandbox");
    // The back key closes this screen before the store under it (and the payment page over it first).
    engine::BackKeyLayer::On(root, [this] { OnCloseBtn(); });
    root->SetActive(false);
}

// The pack is stored before UpdateUI, which draws its price, and it stays the pack for the next
// channel press. The card form calls this too when it closes unpaid.
void DepositInfoUI::Show(const ChargeMallResponse::Commodity& shown)
{
    commodity = shown;
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    UpdateUI();
}

bool DepositInfoUI::IsShown() const
{
    return gameObject()->ActiveSelf();
}

// Without a payment configuration the sandbox marker is hidden, the same as when sandbox mode is
// off.
void DepositInfoUI::UpdateUI()
{
    if (amountText) amountText->SetText(Translation::Price(commodity.amount));
    if (go_sandbox) go_sandbox->SetActive(FunctionDefine::Instance && FunctionDefine::Instance->sandboxMode);
}

void DepositInfoUI::ClosePanel(bool)
{
    gameObject()->SetActive(false);
}

// Routes a channel press. The card goes to its own form, which builds its charge on confirm;
// PayPal and Cash App are charged from here, through the pay center or the game server. An unknown
// key does nothing.
void DepositInfoUI::OnCharge(const std::string& channelKey)
{
    if (channelKey == channel_key_credit_card) {
        // Without a card form the deposit screen stays, rather than leaving the player with nothing.
        if (!CreditCardUI::Instance) return;
        // The card form takes its copy of the pack and is up before this screen hides, so there is
        // no moment with neither showing.
        CreditCardUI::Instance->Show(commodity);
        ClosePanel(false);
        return;
    }
    if (channelKey != channel_key_paypal && channelKey != channel_key_cash_app) return;
    // Checked only for the channels charged from here; the card form makes the same check when its
    // confirm button is pressed.
    if (!FunctionDefine::CanCharge()) return;
    DepositChargeData data;
    data.name = channelKey;
    data.method = "";
    data.merchant_id = "";
    data.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    data.amount = commodity.amount;
    data.call_back_url = "http://";
    data.currency = "USD";
    data.charge_id = commodity.id;
    // The pay center is the default when no payment configuration exists; the game server is used
    // only when one exists and turns the pay center off.
    bool payCenter = !FunctionDefine::Instance || FunctionDefine::Instance->isPayCenter;
    bool cashApp = channelKey == channel_key_cash_app;
    if (payCenter) {
        if (cashApp)
            OnCashAppCharge_PayC(data);
        else
            OnPaypalCharge_PayC(data);
    } else {
        if (cashApp)
            OnCashAppCharge_BS(data);
        else
            OnPaypalCharge_BS(data);
    }
}

void DepositInfoUI::LaunchPaypalCharge_PayC(const DepositChargeData& data)
{
    LaunchCharge_PayC<LaunchPaypalRequest, LaunchPaypalResponse>(
        data, "LaunchPaypalCharge_PayC", channel_key_paypal);
}

void DepositInfoUI::LaunchCashAppCharge_PayC(const DepositChargeData& data)
{
    LaunchCharge_PayC<LaunchCashAppRequest, LaunchCashAppResponse>(
        data, "LaunchCashAppCharge_PayC", channel_key_cash_app);
}

// The shared launch of both channels, which differ only in their types, log name and key. Answer
// must offer the order number, step, url and monitor string read below, and Request must take a
// text handler. A failed launch ends with notices, while a good one is recorded and then followed
// by its step.
template <class Request, class Answer>
void DepositInfoUI::LaunchCharge_PayC(
    const DepositChargeData& data, const std::string& name, const std::string& channel)
{
    // The answer acts on the pack it was launched for, even if the screen was shown again since.
    auto request
        = std::make_shared<Request>([this, data, name, channel, paid = commodity](const std::string& text) {
              std::shared_ptr<Answer> answer = PayCenterResponse::Parse<Answer>(text);
              if (!answer) {
                  PaymentNotices::NotStarted();
                  return;
              }
              if (answer->IsFailed()) {
                  HelperFuncs::ShowNotification(Failed());
                  DebugLog::Log(fmt::format("{0}{1}: status={2} {3}</color>", "<color=orange>", name,
                      answer->Status(), answer->ErrorString()));
                  PaymentNotices::NotStarted();
                  return;
              }
              DebugLog::Log("<color=purple>" + name + ".order_no => " + answer->data.order_no + "</color>");
              // Kept (and committed) before any page is shown: a player may pay there and the game may
              // be closed or crash before it ever asks about the order.
              PendingOrders::Remember(answer->data.order_no, paid);
              if (answer->data.step == "webview") {
                  PayWebViewParams params;
                  params.order_no = answer->data.order_no;
                  params.order_id = data.app_order_id;
                  params.url = answer->data.url;
                  params.charge_id = data.charge_id;
                  params.sub_string = answer->data.monitor.sub_string;
                  params.deposite_type = channel;
                  params.currency = data.currency;
                  if (PayWebViewCanvas::Instance) PayWebViewCanvas::Instance->Show(paid, std::move(params));
              } else if (answer->data.step == "complete") {
                  ConfirmCommit_PayC(answer->data.order_no, paid);
              } else {
                  // The order was recorded before the step was looked at, so a step this screen
                  // can't follow still leaves it among the pending orders.
                  DebugLog::LogError(fmt::format("{0}: unexpected step \"{1}\"", name, answer->data.step));
                  PaymentNotices::NotStarted();
              }
          });
    // A launch without an answer gets its own notice, as opposed to NotStarted, which is for an
    // answer that came but was of no use.
    request->OnNoAnswer = [] { PaymentNotices::NoConnection(); };
    request->SetWaitName(WaitName);
    request->AddParam("app_order_id", data.app_order_id);
    request->AddParam("amount", data.amount);
    request->AddParam("callback_url", data.call_back_url);
    request->AddParam("currency", data.currency);
    request->Post();
}

// For callers that know only the order number: the order is taken to be for the pack this screen
// holds now. The Cash App version does the same.
void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no)
{
    ConfirmCommit_PayC(order_no, commodity);
}

void DepositInfoUI::ConfirmCommitCashAppCharge_PayC(const std::string& order_no)
{
    ConfirmCommit_PayC(order_no, commodity);
}

// Records the order, then queries it. The number and pack are copied into the handler, so the
// result is settled for this order whatever the screen shows by then.
void DepositInfoUI::ConfirmCommit_PayC(const std::string& order_no, const ChargeMallResponse::Commodity& paid)
{
    PendingOrders::Remember(order_no, paid);
    auto request
        = std::make_shared<QueryOrderRequest>(order_no, [this, order_no, paid](const std::string& text) {
              std::shared_ptr<QueryOrderResponse> answer = PayCenterResponse::Parse<QueryOrderResponse>(text);
              if (!answer) return;
              if (answer->IsFailed()) {
                  HelperFuncs::ShowNotification(Failed());
                  if (FunctionDefine::Instance) FunctionDefine::Instance->OnChargeFailed(paid);
                  // The order's state is still unknown: it may have been paid.
                  PendingOrders::StillPending(order_no);
                  return;
              }
              ConfirmResult_PayC(order_no, *answer, paid);
          });
    // Silence from the pay center is handled like a failed query, but without a failure notice:
    // the order stays pending.
    request->OnNoAnswer = [order_no] { PendingOrders::StillPending(order_no); };
    request->SetWaitName(WaitName);
    request->Get();
}

// Despite the parameter's name, the value is passed on as the order number that Settle works with,
// so it must be the pay center's number, not the app's own order id.
void DepositInfoUI::ConfirmResultPaypalCharge_PayC(
    const std::string& order_id, const QueryOrderResponse& response)
{
    ConfirmResult_PayC(order_id, response, commodity);
}

void DepositInfoUI::ConfirmResultCashAppCharge_PayC(
    const std::string& order_id, const QueryOrderResponse& response)
{
    ConfirmResult_PayC(order_id, response, commodity);
}

// Settle does the bookkeeping and its outcome decides the screen: close when credited, wait when
// undecided. Only Refused falls out of the switch to the log line and the failure notices.
void DepositInfoUI::ConfirmResult_PayC(const std::string& order_no, const QueryOrderResponse& response,
    const ChargeMallResponse::Commodity& paid)
{
    switch (PendingOrders::Settle(order_no, paid, response)) {
    case PendingOrders::Outcome::Credited:
    // Two queries can ask about one order; the later one finds it credited already and still
    // closes the screen, with no failure shown.
    case PendingOrders::Outcome::AlreadyCredited:
        ClosePanel(false);
        return;
    case PendingOrders::Outcome::Pending:
    case PendingOrders::Outcome::NotHeard:
        // Not decided yet: the screen stays, and the order is asked about again.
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

void DepositInfoUI::OnPaypalCharge_BS(const DepositChargeData& data)
{
    OnCharge_BS(data, channel_key_paypal);
}

void DepositInfoUI::OnCashAppCharge_BS(const DepositChargeData& data)
{
    OnCharge_BS(data, channel_key_cash_app);
}

// The game-server route: the server creates the order and answers with the page to open. The
// handler captures the pack and the channel key but not the screen, so it doesn't depend on what
// the screen holds when the answer arrives.
void DepositInfoUI::OnCharge_BS(const DepositChargeData& data, const std::string& channelKey)
{
    auto onAnswer = [channelKey, paid = commodity](const std::shared_ptr<NetWork::Response>& response) {
        auto created = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(response);
        // The order of these tests matters: the response is checked before its code is read, and
        // the cast result before its data. An order marked as in risk ends like a failed one, and
        // its page is not opened.
        if (!response || response->code != 0 || !created || created->data.IsInRisk()) {
            HelperFuncs::ShowNotification(Failed());
            PaymentNotices::NotStarted();
            return;
        }
        PayWebViewParams params;
        // This route has no pay center order number. The server's order id and charge id identify
        // the payment, and nothing is recorded in PendingOrders here.
        params.order_no = "";
        params.order_id = created->data.order_id;
        params.url = created->data.url;
        params.charge_id = created->data.charge_id;
        params.sub_string = created->data.monitor.sub_string;
        params.deposite_type = channelKey;
        if (PayWebViewCanvas::Instance) PayWebViewCanvas::Instance->Show(paid, std::move(params));
    };
    auto request
        = std::make_shared<NetWork::ChargeCreateRequest>(data.method, data.name, commodity.id, onAnswer);
    request->waitName = WaitName;
    request->Post();
}

// Works without an open deposit screen, an engine or a payment configuration: device details that
// can't be had stay empty, and the address then comes from the app configuration.
std::string DepositInfoUI::ServiceEmailUri()
{
    std::string version, model, os;
    if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device) {
        const platform::Device& device = *engine->Platform().device;
        version = device.AppVersion();
        model = device.DeviceModel();
        os = device.OperatingSystem();
    }
    std::string email;
    if (FunctionDefine::Instance) {
        email = FunctionDefine::Instance->serverEmail;
    } else {
        // Before the first store visit the payment configuration is not loaded; the address is the
        // configuration's, as the payment configuration would read it.
        const nlohmann::json& config = AppConfig::Get().Values();
        // The first key with a usable address wins. If "serverEmail" is absent, empty or not a
        // string, "supportEmail" is tried; if that fails too, the address stays empty.
        for (const char* key : { "serverEmail", "supportEmail" })
            if (auto it = config.find(key); email.empty() && it != config.end() && it->is_string())
                email = it->get<std::string>();
    }
    // The same contact mail as the home screen's.
    return SupportMail::ContactUsUrl(email, HelperFuncs::GetUserId(), version, model, os);
}

// Called for the contact buttons here and in ContactUsUI. Without an engine or device nothing
// happens, and a mail that fails to open leaves only a log line, with no notice to the player.
void DepositInfoUI::SendServiceEmail()
{
    engine::Engine* engine = engine::Engine::Instance();
    if (!engine || !engine->Platform().device) return;
    if (!engine->Platform().device->OpenURL(ServiceEmailUri()))
        DebugLog::LogWarning("The support mail could not be opened");
}

} // namespace lumorisle
