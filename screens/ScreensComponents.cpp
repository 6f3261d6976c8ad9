// The component types of the screens/ folder that screen assets can name.
#include "app/GameComponents.h"
#include "engine/ComponentRegistry.h"
#include "screens/BuyLifeControllers.h"
#include "screens/BuyLifeItem.h"
#include "screens/DailyBonusControllers.h"
#include "screens/DailyBonusItem.h"
#include "screens/HelpControllers.h"
#include "screens/HomeControllers.h"
#include "screens/IslandItem.h"
#include "screens/LevelControllers.h"
#include "screens/LevelItem.h"
#include "screens/MapControllers.h"
#include "screens/QuitControllers.h"
#include "screens/LanguagePickerControllers.h"
#include "screens/RateControllers.h"
#include "screens/RateNormalControllers.h"
#include "screens/StoreControllers.h"
#include "screens/StoreItem.h"

namespace lumorisle {

// Fills the component registry with the screen controllers and list items of this folder, each
// under the name a screen asset uses for it. It has to run before a screen naming one of these
// types is built, and a new component type needs its own entry here.
void RegisterScreensComponents(engine::ComponentRegistry& registry)
{
    // The string is the lookup key and the template argument the type behind it. Each string
    // repeats its class name, but nothing in the compiler checks that: after renaming a class,
    // keep the string or change the assets with it.
    registry.Register<HomeControllers>("HomeControllers");
    registry.Register<QuitControllers>("QuitControllers");
    registry.Register<HelpControllers>("HelpControllers");
    registry.Register<RateNormalControllers>("RateNormalControllers");
    registry.Register<RateControllers>("RateControllers");
    registry.Register<DailyBonusControllers>("DailyBonusControllers");
    registry.Register<DailyBonusItem>("DailyBonusItem");
    registry.Register<BuyLifeControllers>("BuyLifeControllers");
    registry.Register<BuyLifeItem>("BuyLifeItem");
    registry.Register<StoreControllers>("StoreControllers");
    registry.Register<StoreItem>("StoreItem");
    registry.Register<MapControllers>("MapControllers");
    registry.Register<IslandItem>("IslandItem");
    registry.Register<LevelControllers>("LevelControllers");
    registry.Register<LevelItem>("LevelItem");
    registry.Register<LanguagePickerControllers>("LanguagePickerControllers");
}

} // namespace lumorisle
