// Writes a Wave as an Ogg Vorbis file through Debian's libvorbis encoder.
#pragma once

#include <string>

#include "tools/soundgen/Wave.h"

namespace lumorisle::soundgen {

class OggWriter {
public:
    // Encodes wave at the given Vorbis quality (-0.1 .. 1.0; 0.3 is about 112 kbit/s in stereo) and
    // writes it to path. The stream holds exactly the wave's frames, so a loop decodes to the same
    // length and joins where the wave joins. Throws std::runtime_error naming the path on failure.
    static void Write(const std::string& path, const Wave& wave, float quality);
};

} // namespace lumorisle::soundgen
