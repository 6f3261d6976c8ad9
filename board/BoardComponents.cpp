// The component types of the board/ folder that screen assets can name.
#include "engine/ComponentRegistry.h"

namespace lumorisle {

void RegisterBoardComponents(engine::ComponentRegistry& registry)
{
    (void)registry; // each type of this folder is added here as it is written: registry.Register<T>("T");
}

} // namespace lumorisle
