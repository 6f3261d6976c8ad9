// Writes a Wave as a 16-bit PCM RIFF/WAVE file.
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace lumorisle::soundgen {
namespace {

// Builds the complete file image in a byte vector, header first and samples after, then writes it
// to disk in one go. The small helpers append each number low byte first, as RIFF requires
// whatever the host's byte order. Sizes are computed before the header is laid down, so nothing
// has to be patched afterwards.
void PutU16(std::vector<unsigned char>& out, std::uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
    }
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

void WavWriter::Write(const std::string& path, const Wave& wave)
{
    const auto channels = static_cast<std::uint16_t>(wave.Channels());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(wave.Samples().size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 gives 36.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1); // integer PCM
    PutU16(bytes, channels);
    PutU32(bytes, kSampleRate);
    // Bytes per second: stereo gives 44100 * 2 * 2 = 176400.
    PutU32(bytes, kSampleRate * channels * 2u);
    PutU16(bytes, static_cast<std::uint16_t>(channels * 2));
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : wave.Samples()) {
        // Clamping first keeps the result within -32767 .. 32767, so the narrowing below cannot
        // wrap; 0.5 becomes 16384.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        PutU16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checked after close, so a failed open, write or final flush all end here.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace lumorisle::soundgen
