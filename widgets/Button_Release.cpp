// A button's release behaviour.
#include "widgets/Button_Release.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "state/SharedModel.h"
#include "widgets/AudioManager.h"

namespace lumorisle {

// Answers the pointer's release with a sound, a scale change and then its own event; a disabled
// component does none of these.
void Button_Release::Configure(const nlohmann::json& f)
{
    IsSound = f.value("IsSound", IsSound);
    IsAutoScale = f.value("IsAutoScale", IsAutoScale);
    ReleaseScale = f.value("ReleaseScale", ReleaseScale);
}

void Button_Release::OnPointerUp(const engine::PointerEvent&)
{
    if (!enabled()) return;
    if (SharedModel::Instance().IsSound && IsSound) {
        AudioManager::PlayOnShoot("btn_on", 1);
        spdlog::debug("#### OnPointerUp Sound");
    }
    // Sets an absolute scale rather than undoing an earlier one, so ReleaseScale must be the
    // button's resting size.
    if (IsAutoScale) gameObject()->SetLocalScale({ReleaseScale, ReleaseScale, ReleaseScale});
    OnPointerUpEvent.Invoke();
}

// Copies the settings only; listeners of OnPointerUpEvent must be added to the copy separately.
std::unique_ptr<engine::Component> Button_Release::Clone() const
{
    auto c = std::make_unique<Button_Release>();
    c->IsSound = IsSound;
    c->IsAutoScale = IsAutoScale;
    c->ReleaseScale = ReleaseScale;
    return c;
}

} // namespace lumorisle
