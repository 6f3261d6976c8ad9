// The ad provider settings of the utility package: providers by network, banner refresh, the home ad page.
#pragma once

#include <map>
#include <string>

#include "services/AdProvider.h"

namespace lumorisle {

struct AdSettings {
    std::map<AdProviderName, AdProvider> Providers;
    bool AutoRefreshBanner = false;
    int AutoRefreshBannerInterval = 60; // seconds
    // The maker's page of further games.
    std::string HomeAdUrl = "https://www.brimvale.games/android/index_v2.html";

    // The provider of a network; a provider with no ids is added when there is none yet.
    AdProvider& operator[](AdProviderName name)
    {
        AdProvider& provider = Providers[name];
        provider.Name = name;
        return provider;
    }

    // The settings the application root builds when it starts: no banner refresh, the ads SDK's
    // network with the given banner and full-screen unit ids, and the engine maker's network with none.
    static AdSettings Startup(const std::string& bannerUnitId, const std::string& fullscreenUnitId)
    {
        AdSettings settings;
        settings.AutoRefreshBanner = false;
        AdProvider& sdk = settings[AdProviderName::MobileAds];
        sdk.BannerUnitId = bannerUnitId;
        sdk.FullscreenUnitId = fullscreenUnitId;
        settings[AdProviderName::EngineAds];
        return settings;
    }
};

} // namespace lumorisle
