// Installing the services over a platform and their steps in the application root's start-up.
#include "services/ServiceHost.h"

#include <spdlog/spdlog.h>

#include "app/AppConfig.h"
#include "app/MainController.h"
#include "engine/GameObject.h"
#include "platform/Platform.h"
#include "services/AdSettings.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/AndroidBadge.h"
#include "services/AndroidNativeToast.h"
#include "services/AndroidPackageManager.h"
#include "services/Debugger.h"
#include "services/Http.h"
#include "services/Initializer.h"
#include "services/WebView.h"

namespace lumorisle {

namespace {
// The configuration's "ads" object; an empty object when it is missing or not an object.
nlohmann::json AdsConfig()
{
    const nlohmann::json& values = AppConfig::Get().Values();
    auto it = values.find("ads");
    return it != values.end() && it->is_object() ? *it : nlohmann::json::object();
}

std::string Text(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

void ServiceHost::Install(const ServiceFacilities& facilities)
{
    facilities_ = facilities;
}

void ServiceHost::Install(platform::Platform& platform, engine::GameObject& boot)
{
    Install(ServiceFacilities { platform.ads.get(), platform.analytics.get(), platform.android.get(),
        platform.device.get(), platform.preferences.get(), platform.http.get(), platform.webView.get() });

    // The ads component sits next to the application root, configured like any screen component.
    auto* ads = boot.AddComponent<AdsController>();
    ads->ApplyConfig(AdsConfig());
    // The utility package's root, which an embedded page's mask hangs from.
    Initializer::Create();

    // The steps live as long as the process; each run's state is reached through this class.
    static bool stepsAdded = false;
    if (!stepsAdded) {
        stepsAdded = true;
        MainController::StartupSteps.push_back(&ServiceHost::BuildAdSettings);
        MainController::StartupSteps.push_back(&ServiceHost::StartAnalytics);
    }
}

void ServiceHost::Uninstall()
{
    // Pending downloads are aborted while the client is still known.
    Http::Reset();
    WebView::Reset();
    facilities_ = {};
    AnalyticsManager::Reset();
    AndroidBadge::Reset();
    AndroidNativeToast::Reset();
    AndroidPackageManager::Reset();
    AdsController::_isInitialized.reset();
    Debugger::Reset();
}

void ServiceHost::BuildAdSettings()
{
    // The provider table is built as the utility package expects and then dropped: the ads
    // component reads its own unit ids.
    const nlohmann::json ads = AdsConfig();
    AdSettings settings = AdSettings::Startup(Text(ads, "bannerAndroid"), Text(ads, "interstitialAndroid"));
    spdlog::debug("Ad settings: {} providers, banner refresh {}", settings.Providers.size(),
        settings.AutoRefreshBanner ? "on" : "off");
}

void ServiceHost::StartAnalytics()
{
    AnalyticsSettings settings;
    settings.PerformanceReportingEnabled = true;
    settings.UPID = AppConfig::Get().String("analyticsProjectId");
    AnalyticsManager::Initialize(settings);
    AnalyticsManager::Instance()->StartSession();
}

} // namespace lumorisle
