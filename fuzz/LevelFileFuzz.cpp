// libFuzzer target: the level file reader (see LevelFileFuzz.h).
#include "fuzz/LevelFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return lumorisle::fuzz::FuzzLevelFile(data, size);
}
