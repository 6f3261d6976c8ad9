// Opening links through the device.
#include "screens/SystemLinks.h"

#include <spdlog/spdlog.h>

#include "app/PlayerNotice.h"
#include "app/Translation.h"
#include "engine/Engine.h"

namespace lumorisle {

// Opens a link through the device and returns whether the system took it. Android store links are
// first turned into their web form on devices that cannot open them, and a refused link is offered
// to the player for copying.
bool SystemLinks::Open(const std::string& url)
{
    if (url.empty()) {
        spdlog::warn("No link is configured for this button");
        return false;
    }
    auto* engine = engine::Engine::Instance();
    if (!engine || !engine->Platform().device) return false;
    platform::Device& device = *engine->Platform().device;
    std::string target = url;
    const std::string market = "market://details?";
    // Matches only at the very start of the link. Everything after the question mark, such as the
    // app id, is carried over unchanged to the web address.
    if (target.rfind(market, 0) == 0 && !device.OpensStoreLinks())
        target = "https://play.google.com/store/apps/details?" + target.substr(market.size());
    if (!device.OpenURL(target)) {
        spdlog::warn("The system did not open the link {}", target);
        // The player can still get there: the address with a Copy button.
        PlayerNotice::ShowLink(_("This link could not be opened here. You can copy its address:"), target);
        return false;
    }
    return true;
}

} // namespace lumorisle
