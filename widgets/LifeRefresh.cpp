// The lives counter.
#include "widgets/LifeRefresh.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/UserModel.h"
#include "widgets/NumberStep.h"

namespace lumorisle {

void LifeRefresh::Bind()
{
    if (!CurText) CurText = gameObject()->GetComponent<engine::Text>();
    if (!CurNumberStep) CurNumberStep = gameObject()->GetComponent<NumberStep>();
}

void LifeRefresh::Start() { Bind(); }

void LifeRefresh::SetTar()
{
    Bind();
    int value = UserModel::Instance().Life;
    if (CurNumberStep) CurNumberStep->SetNumber(value);
    if (CurText) CurText->SetText(std::to_string(value));
}

void LifeRefresh::Update()
{
    if (!IsActive) return;
    int value = UserModel::Instance().Life;
    if (CurNumberStep) {
        if (CurNumberStep->tarNumber != value) CurNumberStep->tarNumber = value;
    } else if (CurText) {
        std::string text = std::to_string(value);
        if (CurText->text() != text) CurText->SetText(text);
    }
}

} // namespace lumorisle
