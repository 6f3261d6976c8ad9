// The runner's commands over the board: levels, grids, cells, presses, swaps, drags, rest and queries.
#include "sim/ScenarioRunner.h"

namespace lumorisle::sim {

void RegisterBoardCommands(ScenarioRunner::CommandTable& table)
{
    (void)table; // the board's commands are added here with the board screen
}

} // namespace lumorisle::sim
