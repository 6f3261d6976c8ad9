// Counters that follow the models: the text is set directly, or through a NumberStep that counts.
#include "widgets/ModelCounter.h"

#include <string>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "widgets/NumberStep.h"

namespace lumorisle {

// Bridges a number from Value(), which a subclass supplies, to a label. When a NumberStep is found
// it owns the counting and Update only moves its target; otherwise Update writes the text itself.
void ModelCounter::Bind()
{
    if (!CurText) CurText = gameObject()->GetComponent<engine::Text>();
    if (!CurNumberStep) CurNumberStep = gameObject()->GetComponent<NumberStep>();
}

void ModelCounter::Start() { Bind(); }

void ModelCounter::SetTar()
{
    Bind();
    int value = Value();
    // Current and target number move together here, so no counting follows.
    if (CurNumberStep) CurNumberStep->SetNumber(value);
    if (CurText) CurText->SetText(Translation::Number(value));
}

void ModelCounter::Update()
{
    if (!IsActive) return;
    int value = Value();
    if (CurNumberStep) {
        if (CurNumberStep->tarNumber != value) CurNumberStep->tarNumber = value;
    } else if (CurText) {
        std::string text = Translation::Number(value);
        // Sets the text only when it differs, so an unchanged number costs no SetText call each
        // frame.
        if (CurText->text() != text) CurText->SetText(text);
    }
}

} // namespace lumorisle
