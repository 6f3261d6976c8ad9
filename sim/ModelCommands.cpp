// The runner's commands over the player models: print them all, set one member.
#include "sim/ScenarioRunner.h"
#include "state/ModelRegistry.h"

namespace lumorisle::sim {

void RegisterModelCommands(ScenarioRunner::CommandTable& t)
{
    t["models"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&) {
        if (!a.empty()) throw CommandError("usage: models");
        r.Print(ModelsToJson());
    };
    t["set"] = [](ScenarioRunner&, const ScenarioRunner::Args& a, const std::string&) {
        if (a.size() != 2) throw CommandError("usage: set MODEL.MEMBER VALUE");
        std::string error;
        if (!SetModelMember(a[0], a[1], error)) throw CommandError(error);
    };
}

} // namespace lumorisle::sim
