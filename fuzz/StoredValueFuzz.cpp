// libFuzzer target: stored values read back as the player's state (see StoredValueFuzz.h).
#include "fuzz/StoredValueFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return lumorisle::fuzz::FuzzStoredValue(data, size);
}
