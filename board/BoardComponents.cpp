// The component types of the board/ folder that screen assets can name.
#include "board/JewelAndEffectSprites.h"
#include "board/JewelView.h"
#include "board/Jewel_Drag.h"
#include "board/Jewel_Move.h"
#include "board/Jewel_Press.h"
#include "board/Jewel_Release.h"
#include "engine/ComponentRegistry.h"
#include "level/GamePlayControllers.h"

namespace lumorisle {

void RegisterBoardComponents(engine::ComponentRegistry& registry)
{
    registry.Register<JewelAndEffectSprites>("JewelAndEffectSprites");
    registry.Register<JewelView>("JewelView");
    registry.Register<Jewel_Press>("Jewel_Press");
    registry.Register<Jewel_Drag>("Jewel_Drag");
    registry.Register<Jewel_Release>("Jewel_Release");
    registry.Register<Jewel_Move>("Jewel_Move");
    // The board screen's controller (level/), registered with the board it drives.
    registry.Register<GamePlayControllers>("GamePlayControllers");
}

} // namespace lumorisle
