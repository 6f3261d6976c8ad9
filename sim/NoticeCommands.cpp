// The runner's query of what the player was told: notices and message boxes shown since the last query.
#include "app/NoticeLog.h"
#include "sim/ScenarioRunner.h"

namespace lumorisle::sim {

void RegisterNoticeCommands(ScenarioRunner::CommandTable& t)
{
    t["notices"] = [](ScenarioRunner& r, const ScenarioRunner::Args& a, const std::string&) {
        if (!a.empty()) throw CommandError("usage: notices");
        r.Print({ { "notices", NoticeLog::Take() } });
    };
}

} // namespace lumorisle::sim
