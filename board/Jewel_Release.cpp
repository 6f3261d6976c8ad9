// Records where the pointer was released over a cell.
#include "board/Jewel_Release.h"

#include "board/Jewel.h"

namespace lumorisle {

void Jewel_Release::OnPointerUp(const engine::PointerEvent& event)
{
    if (CurJewel) CurJewel->OnPointerUp(event.position);
}

} // namespace lumorisle
