// The deposit screen: channel buttons, the PayPal and Cash App charges, and the support mail.
#include "payments/DepositInfoUI.h"

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "payments/CreditCardUI.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "screens/SupportMail.h"

namespace lumorisle {

namespace {
engine::Button* FindButton(engine::GameObject* root, const std::string& path)
{
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

} // namespace

void DepositInfoUI::Intial()
{
    engine::GameObject* root = gameObject();
    if (engine::GameObject* value = root->Find("No_Main/Info/Amount/Value")) amountText = value->GetComponent<engine::Text>();
    struct Channel {
        const char* path;
        const char* key;
        engine::Button** field;
    };
    for (const Channel& c : {Channel {"No_Main/Info/Channels/OnPaypal", channel_key_paypal, &btn_paypal},
             Channel {"No_Main/Info/Channels/OnCredit", channel_key_credit_card, &btn_credit},
             Channel {"No_Main/Info/Channels/OnCashApp", channel_key_cash_app, &btn_cashApp}}) {
        engine::Button* button = FindButton(root, c.path);
        *c.field = button;
        if (!button) continue;
        button->gameObject()->SetName(c.key);
        std::string key = c.key;
        button->onClick.AddListener([this, key] { OnCharge(key); });
    }
    if ((btn_close = FindButton(root, "No_Main/OnClose"))) {
        btn_close->onClick.RemoveAllListeners();
        btn_close->onClick.AddListener([this] { OnCloseBtn(); });
    }
    if ((btn_contact = FindButton(root, "No_Main/Contact/Button"))) {
        btn_contact->onClick.RemoveAllListeners();
        btn_contact->onClick.AddListener([this] { OnContactUsBtn(); });
    }
    go_sandbox = root->Find("No_Main/Sandbox");
    root->SetActive(false);
}

void DepositInfoUI::Show(const ChargeMallResponse::Commodity& shown)
{
    commodity = shown;
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    UpdateUI();
}

bool DepositInfoUI::IsShown() const { return gameObject()->ActiveSelf(); }

void DepositInfoUI::UpdateUI()
{
    if (amountText) amountText->SetText("$" + HelperFuncs::AutoDoubleCash(commodity.amount));
    if (go_sandbox) go_sandbox->SetActive(FunctionDefine::Instance && FunctionDefine::Instance->sandboxMode);
}

void DepositInfoUI::ClosePanel(bool) { gameObject()->SetActive(false); }

void DepositInfoUI::OnCharge(const std::string& channelKey)
{
    if (channelKey == channel_key_credit_card) {
        // Without a card form the deposit screen stays, rather than leaving the player with nothing.
        if (!CreditCardUI::Instance) return;
        CreditCardUI::Instance->Show(commodity);
        ClosePanel(false);
        return;
    }
}

std::string DepositInfoUI::ServiceEmailUri()
{
    std::string version, model, os;
    if (engine::Engine* engine = engine::Engine::Instance(); engine && engine->Platform().device) {
        const platform::Device& device = *engine->Platform().device;
        version = device.AppVersion();
        model = device.DeviceModel();
        os = device.OperatingSystem();
    }
    std::string email = FunctionDefine::Instance ? FunctionDefine::Instance->serverEmail : "";
    // The same contact mail as the home screen's.
    return SupportMail::ContactUsUrl(email, HelperFuncs::GetUserId(), version, model, os);
}

void DepositInfoUI::SendServiceEmail()
{
    engine::Engine* engine = engine::Engine::Instance();
    if (!engine || !engine->Platform().device) return;
    if (!engine->Platform().device->OpenURL(ServiceEmailUri())) DebugLog::LogWarning("The support mail could not be opened");
}

} // namespace lumorisle
