// The purse counter.
#include "widgets/CoinRefresh.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/UserModel.h"
#include "widgets/NumberStep.h"

namespace lumorisle {

void CoinRefresh::Bind()
{
    if (!CurText) CurText = gameObject()->GetComponent<engine::Text>();
    if (!CurNumberStep) CurNumberStep = gameObject()->GetComponent<NumberStep>();
}

void CoinRefresh::Start() { Bind(); }

void CoinRefresh::SetTar()
{
    Bind();
    int value = UserModel::Instance().Money;
    if (CurNumberStep) CurNumberStep->SetNumber(value);
    if (CurText) CurText->SetText(std::to_string(value));
}

void CoinRefresh::Update()
{
    if (!IsActive) return;
    int value = UserModel::Instance().Money;
    if (CurNumberStep) {
        if (CurNumberStep->tarNumber != value) CurNumberStep->tarNumber = value;
    } else if (CurText) {
        std::string text = std::to_string(value);
        if (CurText->text() != text) CurText->SetText(text);
    }
}

} // namespace lumorisle
