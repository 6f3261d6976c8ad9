// A button's drag behaviour.
#include "widgets/Button_Drag.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "state/SharedModel.h"
#include "widgets/AudioManager.h"

namespace lumorisle {

// Answers drag events with a sound, an optional scale and then its own event, using settings that
// JSON may override field by field.
void Button_Drag::Configure(const nlohmann::json& f)
{
    IsAutoScale = f.value("IsAutoScale", IsAutoScale);
    DragScale = f.value("DragScale", DragScale);
}

void Button_Drag::OnDrag(const engine::PointerEvent& event)
{
    if (!enabled()) return;
    if (SharedModel::Instance().IsSound) AudioManager::PlayOnShoot("btn_on", 1);
    // Straight-line distance from the press point: a move of (6, 8) is exactly 10 and still counts
    // as a click.
    bool eligibleForClick = (event.position - event.pressPosition).Length() <= ClickSlop;
    if (!eligibleForClick && IsAutoScale) gameObject()->SetLocalScale({DragScale, DragScale, DragScale});
    OnDragEvent.Invoke();
}

std::unique_ptr<engine::Component> Button_Drag::Clone() const
{
    // Listeners of OnDragEvent are not carried over to the copy.
    auto c = std::make_unique<Button_Drag>();
    c->IsAutoScale = IsAutoScale;
    c->DragScale = DragScale;
    return c;
}

} // namespace lumorisle
