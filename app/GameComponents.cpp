// Calls each folder's registration once.
#include "app/GameComponents.h"

#include "engine/ComponentRegistry.h"

namespace lumorisle {

// Fills the shared component registry folder by folder; the static flag makes later calls return
// at once, so another GameApp in the same process registers nothing twice.
void RegisterGameComponents()
{
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = engine::ComponentRegistry::Instance();
    RegisterAppComponents(registry);
    RegisterWidgetsComponents(registry);
    RegisterBoardComponents(registry);
    RegisterLevelComponents(registry);
    RegisterScreensComponents(registry);
    RegisterPaymentsComponents(registry);
}

} // namespace lumorisle
