// What a fuzz target does when the code it drives breaks one of its own promises.
#pragma once

#include <stdexcept>
#include <string>

namespace lumorisle::fuzz {

// Thrown out of a fuzz entry function: libFuzzer reports the uncaught exception as a crash, the
// corpus replay test as a failed case, both with the promise that broke.
class BrokenPromise : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void Expect(bool holds, const std::string& promise)
{
    if (!holds) throw BrokenPromise(promise);
}

} // namespace lumorisle::fuzz
