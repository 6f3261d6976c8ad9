// The deposit screen: the pack's price, the three payment channels, and the PayPal and Cash App charges.
#pragma once

#include <string>

#include "app/InstanceMonoBase.h"
#include "payments/ChargeMallResponse.h"
#include "payments/DepositChargeData.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

class QueryOrderResponse;

// Lives once, in its screen asset, hidden until the purchase manager shows it with a commodity. A
// PayPal or Cash App charge is launched here, at the pay center or (isPayCenter false) at the game
// server; the card channel hands over to the card form. However a charge ends, the outcome leaves
// through the payment configuration's callbacks; a failure leaves this screen where it was.
class DepositInfoUI : public InstanceMonoBase<DepositInfoUI> {
public:
    static constexpr const char* channel_key_paypal = "paypal";
    static constexpr const char* channel_key_credit_card = "credit_card";
    static constexpr const char* channel_key_cash_app = "cash_app";
    // The waiting overlay's key of this screen's requests.
    static constexpr const char* WaitName = "DepositInfoUI";

    // The pack being paid; replaced on every Show. Answers always act on the current one.
    ChargeMallResponse::Commodity commodity;

    engine::Text* amountText = nullptr; // "No_Main/Info/Amount/Value"
    engine::Button* btn_paypal = nullptr; // "No_Main/Info/Channels/OnPaypal", renamed "paypal"
    engine::Button* btn_credit = nullptr; // "No_Main/Info/Channels/OnCredit", renamed "credit_card"
    engine::Button* btn_cashApp = nullptr; // "No_Main/Info/Channels/OnCashApp", renamed "cash_app"
    engine::Button* btn_close = nullptr; // "No_Main/OnClose"
    engine::Button* btn_contact = nullptr; // "No_Main/Contact/Button"
    engine::GameObject* go_sandbox = nullptr; // "No_Main/Sandbox": shown while charges go to the sandbox

    void Show(const ChargeMallResponse::Commodity& commodity);
    bool IsShown() const;
    void OnRefreshUI() { UpdateUI(); }
    // The price text: "$" + HelperFuncs::AutoDoubleCash(amount).
    void UpdateUI();

    // Starts a charge on "paypal", "credit_card" or "cash_app"; any other key does nothing.
    void OnCharge(const std::string& channelKey);
    void OnCloseBtn() { ClosePanel(false); }
    void CloseUI() { ClosePanel(false); }
    // Hides the screen; the flag changes nothing.
    void ClosePanel(bool isRealClose);
    void OnContactUsBtn() { SendServiceEmail(); }
    // Opens the support mail with the player's id, the version, the device model and the system.
    static void SendServiceEmail();
    // The mail's link: "mailto:" + serverEmail + "?subject=Contact us&body=" + the body, percent-encoded.
    static std::string ServiceEmailUri();

    void OnPaypalCharge_PayC(const DepositChargeData& data) { LaunchPaypalCharge_PayC(data); }
    void OnCashAppCharge_PayC(const DepositChargeData& data) { LaunchCashAppCharge_PayC(data); }
    void LaunchPaypalCharge_PayC(const DepositChargeData& data);
    void LaunchCashAppCharge_PayC(const DepositChargeData& data);
    void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
    void ConfirmCommitCashAppCharge_PayC(const std::string& order_no);
    void ConfirmResultPaypalCharge_PayC(const std::string& order_id, const QueryOrderResponse& response);
    void ConfirmResultCashAppCharge_PayC(const std::string& order_id, const QueryOrderResponse& response);
    void OnPaypalCharge_BS(const DepositChargeData& data);
    void OnCashAppCharge_BS(const DepositChargeData& data);

protected:
    void Intial() override;

private:
    // The shared steps of the two web channels; name ("LaunchPaypalCharge_PayC") goes into the log
    // lines. Each answer acts on the pack its request was made for.
    template <class Request, class Answer>
    void LaunchCharge_PayC(
        const DepositChargeData& data, const std::string& name, const std::string& channel);
    void ConfirmCommit_PayC(const std::string& order_no, const ChargeMallResponse::Commodity& paid);
    void ConfirmResult_PayC(const std::string& order_id, const QueryOrderResponse& response,
        const ChargeMallResponse::Commodity& paid);
    void OnCharge_BS(const DepositChargeData& data, const std::string& channelKey);
};

} // namespace lumorisle
