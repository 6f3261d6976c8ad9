// A streaming MD5 hasher: feed bytes in pieces, then take the digest.
#include "state/MD5Managed.h"

#include <stdexcept>

namespace lumorisle {

// Hashes a message that arrives in pieces: HashCore compresses full blocks and keeps the rest in
// _data, and HashFinal pads that rest. Between calls _dataSize stays below 64. HashFinal resets
// nothing, so Initialize must come before the next message.
void MD5Managed::Initialize()
{
    _data.fill(0);
    _abcd = ABCDStruct {};
    _totalLength = 0;
    _dataSize = 0;
}

void MD5Managed::HashCore(std::span<const std::uint8_t> array, std::size_t ibStart, std::size_t cbSize)
{
    if (ibStart > array.size() || array.size() - ibStart < cbSize)
        throw std::out_of_range("MD5Managed::HashCore: range outside the input");
    std::size_t start = ibStart;
    std::size_t size = cbSize;
    if (_dataSize > 0) {
        std::size_t take = std::min(size, _data.size() - _dataSize);
        for (std::size_t i = 0; i < take; ++i) _data[_dataSize + i] = array[start + i];
        _dataSize += take;
        start += take;
        size -= take;
        _totalLength += take;
        // Still short of a block, so all input was taken; going on would reset _dataSize to 0 and
        // lose it. With 40 bytes buffered, 30 more fill the block with 24 and leave 6.
        if (_dataSize < _data.size()) return;
        MD5Core::GetHashBlock(_data, _abcd, 0);
        _dataSize = 0;
    }
    while (size >= 64) {
        MD5Core::GetHashBlock(array, _abcd, start);
        start += 64;
        size -= 64;
        _totalLength += 64;
    }
    for (std::size_t i = 0; i < size; ++i) _data[i] = array[start + i];
    _dataSize = size;
    _totalLength += size;
}

MD5Core::Digest MD5Managed::HashFinal()
{
    return MD5Core::GetHashFinalBlock(_data, 0, _dataSize, _abcd, _totalLength * 8);
}

MD5Core::Digest MD5Managed::ComputeHash(std::span<const std::uint8_t> input)
{
    Initialize();
    HashCore(input, 0, input.size());
    return HashFinal();
}

} // namespace lumorisle
