// The error a single-instance audio component raises when a second one is made: it names the class
// and carries the reason as its message.
#pragma once

#include <stdexcept>
#include <string>

namespace lumorisle {

class TypeInitializationError : public std::runtime_error {
public:
    TypeInitializationError(std::string typeName, const std::string& inner)
        : std::runtime_error(inner), typeName_(std::move(typeName))
    {
    }
    const std::string& TypeName() const { return typeName_; }

private:
    std::string typeName_;
};

} // namespace lumorisle
