// What the game shows and where the board stands, as one JSON object: the scenario runner's "state"
// query and the web page's lumorisleQuery("state") both print it.
#pragma once

#include <nlohmann/json.hpp>

namespace lumorisle {

class MainController;

// {"screens":[names in CurScenes, bottom first],"current":CurrentScene} plus, once the board screen
// exists, its state, limits, counters, chosen props and hint places. main may be null (no app yet).
nlohmann::json StateReport(const MainController* main);

} // namespace lumorisle
