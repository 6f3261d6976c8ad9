// The card form: fields and their checks, the CVC tip, closing, and the card charge at the pay center.
#include "payments/CreditCardUI.h"

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/ScrollRect.h"
#include "engine/Tween.h"
#include "payments/DebugLog.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"

namespace lumorisle {

namespace {
engine::Button* FindButton(engine::GameObject* root, const std::string& path)
{
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}
} // namespace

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

void CreditCardUI::Intial()
{
    engine::GameObject* root = gameObject();
    engine::GameObject* content = nullptr;
    if (engine::GameObject* scroll = root->Find("No_Main/ScrollView")) {
        scrollRect = scroll->GetComponent<engine::ScrollRect>();
        content = scrollRect && scrollRect->content ? scrollRect->content : scroll->Find("Viewport/Content");
        if (content) srcContentHeight = content->Size().y;
    }
    if_cardnumber = MakeField(content, "InputField_Number", "Card Number", NIFType::CardNumber);
    if_carddate = MakeField(content, "InputField_Date", "Vaild Thru", NIFType::CreditDate);
    if_cardcvc = MakeField(content, "InputField_CVC", "CVC", NIFType::CVC);
    if_firstname = MakeField(content, "InputField_First", "First Name", NIFType::EnName);
    if_lastname = MakeField(content, "InputField_Last", "Last Name", NIFType::EnName);
    if_email = MakeField(content, "InputField_Email", "Email", NIFType::Email);
    if (if_cardcvc)
        if (engine::Button* help = FindButton(if_cardcvc->gameObject, "Title/HelpBtn"))
            help->onClick.AddListener([this] { ShowFloatCVC(); });
    btn_confirm = FindButton(root, "No_Main/OnConfirm");
    gob_ClickCVC = root->Find("ClickCVC");
    if (gob_ClickCVC)
        if (auto* catcher = gob_ClickCVC->GetComponent<engine::Button>())
            catcher->onClick.AddListener([this] { HideFloatCVC(); });
    tf_floatCVC = root->Find("FloatCVC");
    if ((closeBtn = FindButton(root, "No_Main/_OnClose_"))) closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
    if (tf_floatCVC) tf_floatCVC->SetActive(false);
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
    root->SetActive(false);
}

void CreditCardUI::Show(const ChargeMallResponse::Commodity& paid)
{
    IsBrowserMode = false;
    commodity = paid;
    backShowUI = "DepositInfoUI";
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    OnRefreshUI();
}

bool CreditCardUI::IsShown() const { return gameObject()->ActiveSelf(); }

void CreditCardUI::OnRefreshUI()
{
    for (auto* field : {&if_cardnumber, &if_carddate, &if_cardcvc, &if_firstname, &if_lastname, &if_email}) {
        if (!*field) continue;
        (*field)->inputField->SetText("");
        (*field)->lastLength = 0;
        if ((*field)->noticePanel) (*field)->noticePanel->Clear();
    }
    if (btn_confirm) {
        btn_confirm->gameObject()->SetActive(true);
        btn_confirm->SetInteractable(false);
    }
}

void CreditCardUI::Update()
{
    checkCount = 0;
    struct Check {
        NoticeInputField* field;
        bool (NoticeInputField::*check)(bool);
    };
    const Check checks[] = {{if_cardnumber.get(), &NoticeInputField::CheckCardNumber},
        {if_carddate.get(), &NoticeInputField::CheckDateLen7}, {if_cardcvc.get(), &NoticeInputField::CheckCVC},
        {if_firstname.get(), &NoticeInputField::CheckFirstName}, {if_lastname.get(), &NoticeInputField::CheckLastName},
        {if_email.get(), &NoticeInputField::CheckEmail}};
    for (const Check& c : checks) {
        if (!c.field) continue;
        if (c.field->Text().empty()) {
            if (c.field->noticePanel) c.field->noticePanel->Clear();
        } else if ((c.field->*c.check)(true)) {
            ++checkCount;
        }
    }
    if (btn_confirm) btn_confirm->SetInteractable(checkCount == 6);
}

void CreditCardUI::ClosePanel()
{
    gameObject()->SetActive(false);
    if (!backShowUI.empty() && DepositInfoUI::Instance) DepositInfoUI::Instance->Show(commodity);
}

void CreditCardUI::CloseUI()
{
    backShowUI = "";
    ClosePanel();
}

void CreditCardUI::ShowFloatCVC()
{
    if (!tf_floatCVC) return;
    if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
    tf_floatCVC->SetActive(true);
    engine::Tweens::KillAll(tf_floatCVC);
    engine::Vec3 scale = tf_floatCVC->LocalScale();
    tf_floatCVC->SetLocalScale({scale.x, 0, scale.z});
    engine::Tweens::Scale(tf_floatCVC, {scale.x, 1, scale.z}, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime()
        .OnComplete([this] { KeepCVCTipShown(); });
}

void CreditCardUI::KeepCVCTipShown()
{
    engine::Vec3 scale = tf_floatCVC->LocalScale();
    engine::Tweens::Scale(tf_floatCVC, {scale.x, 0, scale.z}, 0.2f)
        .SetDelay(2.0f)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([this] {
            tf_floatCVC->SetActive(false);
            if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
        });
}

void CreditCardUI::HideFloatCVC()
{
    if (!tf_floatCVC) return;
    engine::Tweens::KillAll(tf_floatCVC);
    engine::Vec3 scale = tf_floatCVC->LocalScale();
    engine::Tweens::Scale(tf_floatCVC, {scale.x, 0, scale.z}, 0.2f)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([this] {
            tf_floatCVC->SetActive(false);
            if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
        });
}

} // namespace lumorisle
