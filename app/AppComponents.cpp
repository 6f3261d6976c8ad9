// The component types of the app/ folder that screen assets can name.
#include "app/BackBut.h"
#include "app/GameComponents.h"
#include "app/MessageBox.h"
#include "app/PlayerNotice.h"
#include "engine/ComponentRegistry.h"

namespace lumorisle {

void RegisterAppComponents(engine::ComponentRegistry& registry)
{
    registry.Register<BackBut>("BackBut");
    registry.Register<MessageBox>("MessageBox");
    registry.Register<PlayerNotice>("PlayerNotice");
}

} // namespace lumorisle
