// libFuzzer target: screen assets built into object trees (see ScreenAssetFuzz.h).
#include "fuzz/ScreenAssetFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return lumorisle::fuzz::FuzzScreenAsset(data, size);
}
