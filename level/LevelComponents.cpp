// The component types of the level/ folder that screen assets can name.
#include "engine/ComponentRegistry.h"
#include "level/EndOfGameControllers.h"
#include "level/MissionEndControllers.h"
#include "level/NewIslandControllers.h"
#include "level/ObstacleIntroControllers.h"
#include "level/PauseControllers.h"
#include "level/PropDetail.h"
#include "level/PropEffects.h"
#include "level/PropItem.h"
#include "level/PropItems.h"
#include "level/PropToUseBoard.h"
#include "level/SaveLifeControllers.h"
#include "level/TipLiveControllers.h"
#include "level/TipLiveLostControllers.h"

namespace lumorisle {

void RegisterLevelComponents(engine::ComponentRegistry& registry)
{
    // Each type of this folder is added here as it is written: registry.Register<T>("T");
    // The end, continue and pause screens.
    registry.Register<MissionEndControllers>("MissionEndControllers");
    registry.Register<SaveLifeControllers>("SaveLifeControllers");
    registry.Register<PauseControllers>("PauseControllers");
    registry.Register<TipLiveLostControllers>("TipLiveLostControllers");
    registry.Register<TipLiveControllers>("TipLiveControllers");
    registry.Register<NewIslandControllers>("NewIslandControllers");
    registry.Register<EndOfGameControllers>("EndOfGameControllers");
    registry.Register<ObstacleIntroControllers>("ObstacleIntroControllers");
    // The booster bar and its dialogs; the attempts use the boosters' board code from now on.
    registry.Register<PropItems>("PropItems");
    registry.Register<PropItem>("PropItem");
    registry.Register<PropDetail>("PropDetail");
    registry.Register<PropToUseBoard>("PropToUseBoard");
    PropEffects::Install();
}

} // namespace lumorisle
