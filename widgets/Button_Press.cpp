// A button's press behaviour.
#include "widgets/Button_Press.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "state/SharedModel.h"
#include "widgets/AudioManager.h"

namespace lumorisle {

// Answers a pointer press with a sound, a scale change and then its own event; keys absent from
// the JSON keep the current settings.
void Button_Press::Configure(const nlohmann::json& f)
{
    IsSound = f.value("IsSound", IsSound);
    IsAutoScale = f.value("IsAutoScale", IsAutoScale);
    PressScale = f.value("PressScale", PressScale);
}

void Button_Press::OnPointerDown(const engine::PointerEvent&)
{
    if (!enabled()) return;
    // Both the player's global sound switch and this button's own flag must be on.
    if (SharedModel::Instance().IsSound && IsSound) {
        AudioManager::PlayOnShoot("btn", 1);
        spdlog::debug("#### OnPointerDown Sound");
    }
    if (IsAutoScale) gameObject()->SetLocalScale({PressScale, PressScale, PressScale});
    OnPointerDownEvent.Invoke();
}

std::unique_ptr<engine::Component> Button_Press::Clone() const
{
    // Copies the settings only; listeners of OnPointerDownEvent stay with the original.
    auto c = std::make_unique<Button_Press>();
    c->IsSound = IsSound;
    c->IsAutoScale = IsAutoScale;
    c->PressScale = PressScale;
    return c;
}

} // namespace lumorisle
