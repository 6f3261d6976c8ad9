// lumorisle-levels: checks, plays and reports on the level file with bots on the real board engine.
#include <iostream>

#include "leveltool/LevelTool.h"

int main(int argc, char** argv)
{
    return lumorisle::levels::LevelTool::Run(
        argc, argv, LUMORISLE_ASSET_DIR "/Data/LevelSetting.xml", std::cout, std::cerr);
}
