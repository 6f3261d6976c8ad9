// Relays the drags of a press on a cell to its cell.
#include "board/Jewel_Drag.h"

#include "board/Jewel.h"
#include "board/Jewel_Release.h"
#include "engine/GameObject.h"

namespace lumorisle {

void Jewel_Drag::OnDrag(const engine::PointerEvent& event)
{
    if (CurJewel) CurJewel->OnDrag(event.position);
}

void Jewel_Drag::OnPointerUp(const engine::PointerEvent& event)
{
    // The engine hands a release to one handler per object; the release relay sits beside this one.
    if (auto* release = gameObject()->GetComponent<Jewel_Release>()) release->OnPointerUp(event);
}

} // namespace lumorisle
