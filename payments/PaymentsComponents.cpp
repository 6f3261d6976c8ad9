// The component types of the payments/ folder that screen assets can name.
#include "app/GameComponents.h"
#include "engine/ComponentRegistry.h"
#include "payments/FunctionDefine.h"
#include "payments/WaittingUI.h"

namespace lumorisle {

void RegisterPaymentsComponents(engine::ComponentRegistry& registry)
{
    registry.Register<FunctionDefine>("FunctionDefine");
    registry.Register<WaittingUI>("WaittingUI");
}

} // namespace lumorisle
