// The card form: six validated fields, the confirm button, the CVC tip and the card charge.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/InstanceMonoBase.h"
#include "payments/ChargeMallResponse.h"
#include "payments/DepositChargeData.h"
#include "payments/NoticeInputField.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
} // namespace engine

namespace lumorisle {

class LaunchCreditCardResponse;
class QueryOrderResponse;

// Lives once, in its screen asset, hidden until the deposit screen hands a card charge over. Card
// charges always go to the pay center. The card data stays in the fields and in the launch request;
// it is never stored and never written to the log.
class CreditCardUI : public InstanceMonoBase<CreditCardUI> {
public:
    static constexpr const char* WaitName = "CreditCardUI";

    std::unique_ptr<NoticeInputField> if_cardnumber, if_carddate, if_cardcvc, if_firstname, if_lastname,
        if_email;
    engine::ScrollRect* scrollRect = nullptr;
    float srcContentHeight = 0;
    engine::Button* btn_confirm = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::GameObject* gob_ClickCVC = nullptr;
    engine::GameObject* tf_floatCVC = nullptr;
    int checkCount = 0;
    // The screen shown again when the form closes: "DepositInfoUI", or "" after a success.
    std::string backShowUI;
    std::shared_ptr<LaunchCreditCardResponse> launchCreditCardPayResponse;

    static inline bool IsBrowserMode = false;
    static inline ChargeMallResponse::Commodity commodity;

    void Show(const ChargeMallResponse::Commodity& paid);
    bool IsShown() const;
    // Empties the six fields and shows the confirm button.
    void OnRefreshUI();

    void OnConfirm() { OnConfirm_PayC(); }
    void OnConfirm_PayC();
    void LaunchCharge_PayC(const DepositChargeData& data);
    // The next step by the held launch answer's step: "wait_form", "webview", "complete" or "browser".
    void OnSelectChargeStep_PayC(const DepositChargeData& data);
    // Queries the order; an empty order number stops with a log line and the notification.
    void ConfirmCommit_PayC(const std::string& order_no);
    void ConfirmResult_PayC(const QueryOrderResponse& response);

    void OnCloseBtn() { ClosePanel(); }
    // Hides the form; the deposit screen comes back when backShowUI is set.
    void ClosePanel();
    // Closes without bringing the deposit screen back.
    void CloseUI();

    // Coming back from the system browser (the app resumed, or its window got the focus back)
    // queries the order of the held launch answer.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void ShowFloatCVC();
    void HideFloatCVC();

    // The frame validation: counts the valid fields and enables the confirm button at six.
    void Update() override;

protected:
    void Intial() override;

private:
    std::unique_ptr<NoticeInputField> MakeField(
        engine::GameObject* content, const char* name, const char* title, NIFType mode);
    void KeepCVCTipShown();
    // The pack a request was made for: its answer acts on that pack even if the form was shown again.
    void ConfirmCommit_PayC(const std::string& order_no, const ChargeMallResponse::Commodity& paid);
    void ConfirmResult_PayC(const std::string& order_no, const QueryOrderResponse& response,
        const ChargeMallResponse::Commodity& paid);
    void ReturnFromBrowser();
};

} // namespace lumorisle
