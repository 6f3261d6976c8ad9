// Relays a press on a cell picture to its cell.
#include "board/Jewel_Press.h"

#include "board/Jewel.h"

namespace lumorisle {

void Jewel_Press::OnPointerDown(const engine::PointerEvent& event)
{
    if (CurJewel) CurJewel->OnPointerDown(event.position);
}

} // namespace lumorisle
