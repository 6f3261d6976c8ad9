// A number that counts towards its target.
#include "widgets/NumberStep.h"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Translation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace lumorisle {

// Moves curNumber towards tarNumber in steps spaced by DelaySet and writes each value to the text.
// Others set the target; Update feeds the frame time to Step.
void NumberStep::Configure(const nlohmann::json& f) { DelaySet = f.value("DelaySet", DelaySet); }

void NumberStep::Awake()
{
    if (!CurText) CurText = gameObject()->GetComponent<engine::Text>();
}

void NumberStep::Update() { Step(engine::Time::DeltaTime()); }

void NumberStep::Step(float dt)
{
    if (curNumber == tarNumber) return;
    if (Delay > 0) {
        Delay -= dt;
        return;
    }
    int d = std::abs(tarNumber - curNumber);
    // From 0 to 100 the first step is 100 / 5 = 20, the next 80 / 5 = 16, giving 36. Below a
    // distance of 10 it is 1, so it cannot overshoot.
    int step = d / 5 >= 1 ? d / 5 : 1;
    curNumber += tarNumber > curNumber ? step : -step;
    if (CurText) CurText->SetText(Translation::Number(curNumber));
    Delay = DelaySet;
}

void NumberStep::SetNumber(int number)
{
    curNumber = tarNumber = number;
    if (CurText) CurText->SetText(Translation::Number(number));
}

} // namespace lumorisle
