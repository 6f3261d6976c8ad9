// Base of plain objects that exist once: made with their default constructor on first use.
#pragma once

#include <memory>

namespace lumorisle {

template <typename T>
class CSingleton {
public:
    static T& Instance()
    {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    // Forgets the instance (a fresh app in the runner, tests).
    static void Reset() { _instance.reset(); }

private:
    static inline std::unique_ptr<T> _instance;
};

} // namespace lumorisle
