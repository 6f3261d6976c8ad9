// One ad network's settings in the provider table: its app id and the unit ids of the formats it serves.
#pragma once

#include <string>

namespace lumorisle {

enum class AdType { Banner = 0, Fullscreen = 1, Video = 2, Custom = 3 };

// The ad networks the settings know, by their stored values.
enum class AdProviderName {
    PubCenter = 0,
    MobileAds = 1, // the network of the ads SDK the ads component uses
    Facebook = 2,
    Vungle = 3,
    EngineAds = 4, // the game engine maker's own network
};

struct AdProvider {
    AdProviderName Name = AdProviderName::PubCenter;
    std::string AppId;
    std::string BannerUnitId;
    std::string FullscreenUnitId;
    std::string VideoUnitId;

    // Whether the provider can serve that format: banners and full-screen ads when it has their unit
    // id; no other format.
    bool SupportAdType(AdType type) const
    {
        switch (type) {
        case AdType::Banner:
            return !BannerUnitId.empty();
        case AdType::Fullscreen:
            return !FullscreenUnitId.empty();
        default:
            return false;
        }
    }
};

} // namespace lumorisle
