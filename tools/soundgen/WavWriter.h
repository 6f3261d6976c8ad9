// Writes a Wave as a 16-bit PCM RIFF/WAVE file.
#pragma once

#include <string>

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

class WavWriter {
public:
    // Writes wave to path, rounding to 16 bits and saturating at full scale; throws std::runtime_error
    // naming the path when the file cannot be written.
    static void Write(const std::string& path, const Wave& wave);
};

} // namespace lumorisle::soundgen
