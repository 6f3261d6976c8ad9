// A streaming MD5 hasher: feed bytes in pieces, then take the digest.
#pragma once

#include "state/MD5Core.h"

#include <array>
#include <cstdint>
#include <span>

namespace lumorisle {

// Buffers input in 64-byte blocks, compressing each block as soon as it is full.
// Used by Security.Md5.
class MD5Managed {
public:
    MD5Managed() { Initialize(); }

    // Starts a new digest.
    void Initialize();
    // Adds array[ibStart .. ibStart + cbSize); std::out_of_range when that is outside array.
    void HashCore(std::span<const std::uint8_t> array, std::size_t ibStart, std::size_t cbSize);
    // Pads what is buffered and returns the digest of everything added since Initialize().
    MD5Core::Digest HashFinal();
    // Initialize, HashCore over all of input, HashFinal.
    MD5Core::Digest ComputeHash(std::span<const std::uint8_t> input);

private:
    std::array<std::uint8_t, 64> _data {};
    ABCDStruct _abcd;
    std::uint64_t _totalLength = 0;
    std::size_t _dataSize = 0;
};

} // namespace lumorisle
