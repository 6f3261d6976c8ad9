// lumorisle-sim: the headless scenario runner (see the runner's README in sim/).
#include "sim/ScenarioRunner.h"

int main(int argc, char** argv) { return lumorisle::sim::RunnerMain(argc, argv, LUMORISLE_ASSET_DIR, LUMORISLE_GENERATED_ASSET_DIR); }
