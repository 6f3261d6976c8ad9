// A shared pointer that threads may load and swap at once: std::atomic<std::shared_ptr<T>> where the
// standard library has it, the older atomic free functions for shared_ptr elsewhere (libc++ 14, the
// web build's), with the same operations.
#pragma once

#include <atomic>
#include <memory>

namespace engine {

template <typename T> class AtomicSharedPtr {
public:
    std::shared_ptr<T> load() const
    {
#if defined(__cpp_lib_atomic_shared_ptr)
        return value_.load();
#else
        return std::atomic_load(&value_);
#endif
    }
    void store(std::shared_ptr<T> next)
    {
#if defined(__cpp_lib_atomic_shared_ptr)
        value_.store(std::move(next));
#else
        std::atomic_store(&value_, std::move(next));
#endif
    }
    // As std::atomic's: on failure expected becomes the value now held.
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired)
    {
#if defined(__cpp_lib_atomic_shared_ptr)
        return value_.compare_exchange_weak(expected, std::move(desired));
#else
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
#endif
    }

private:
#if defined(__cpp_lib_atomic_shared_ptr)
    std::atomic<std::shared_ptr<T>> value_;
#else
    std::shared_ptr<T> value_;
#endif
};

} // namespace engine
