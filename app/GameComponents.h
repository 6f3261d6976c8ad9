// Registration of every game component type that screen assets can name, folder by folder.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lumorisle {

void RegisterAppComponents(engine::ComponentRegistry& registry);
void RegisterBoardComponents(engine::ComponentRegistry& registry);
void RegisterLevelComponents(engine::ComponentRegistry& registry);
void RegisterPaymentsComponents(engine::ComponentRegistry& registry);
void RegisterScreensComponents(engine::ComponentRegistry& registry);
void RegisterWidgetsComponents(engine::ComponentRegistry& registry);

// All of the above, once per process.
void RegisterGameComponents();

} // namespace lumorisle
