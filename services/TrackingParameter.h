// One name=value pair of a tracking query, and the query every tracked link starts with.
#pragma once

#include <string>
#include <vector>

namespace lumorisle {

struct TrackingParameter {
    std::string Name;
    std::string Value;

    TrackingParameter() = default;
    TrackingParameter(std::string name, std::string value)
        : Name(std::move(name))
        , Value(std::move(value))
    {
    }

    // Name "=" Value, each percent-encoded whole (so an "&" or "=" inside stays inside its value).
    std::string ToString() const;

    // "PackageId=<package>&ServerId=1&UserId=<device id>", then each given pair, joined with "&".
    static std::string Build(const std::vector<TrackingParameter>* parameters = nullptr);
};

} // namespace lumorisle
