// Opening links through the device.
#include "screens/SystemLinks.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"

namespace lumorisle {

bool SystemLinks::Open(const std::string& url)
{
    if (url.empty()) {
        spdlog::warn("No link is configured for this button");
        return false;
    }
    auto* engine = engine::Engine::Instance();
    if (!engine || !engine->Platform().device) return false;
    if (!engine->Platform().device->OpenURL(url)) {
        spdlog::warn("The system did not open the link {}", url);
        return false;
    }
    return true;
}

} // namespace lumorisle
