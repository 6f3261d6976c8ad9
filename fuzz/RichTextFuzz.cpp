// libFuzzer target: colour tags, UTF-8 decoding and typed text (see RichTextFuzz.h).
#include "fuzz/RichTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return lumorisle::fuzz::FuzzRichText(data, size);
}
