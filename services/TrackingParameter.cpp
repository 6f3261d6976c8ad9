// Writing tracking queries.
#include "services/TrackingParameter.h"

#include "platform/Device.h"
#include "services/EnvironmentInfo.h"
#include "services/ServiceHost.h"
#include "services/UriEscape.h"

namespace lumorisle {

// Turns name and value pairs into a query string: Build puts its fixed pairs first, appends the
// caller's, and joins them after ToString has encoded each one.
std::string TrackingParameter::ToString() const
{
    return UriEscape::Data(Name) + "=" + UriEscape::Data(Value);
}

std::string TrackingParameter::Build(const std::vector<TrackingParameter>* parameters)
{
    platform::Device* device = ServiceHost::Device();
    // Without a device the UserId pair is still written, with an empty value.
    std::vector<TrackingParameter> all = {
        { "PackageId", EnvironmentInfo::PackageName },
        { "ServerId", "1" },
        { "UserId", device ? device->DeviceUniqueId() : "" },
    };
    if (parameters) all.insert(all.end(), parameters->begin(), parameters->end());
    std::string query;
    for (const TrackingParameter& p : all) {
        // A written pair holds at least its "=", so the query is empty only before the first one.
        if (!query.empty()) query += "&";
        query += p.ToString();
    }
    return query;
}

} // namespace lumorisle
