// The analytics manager: started once per run with its settings; custom events go to the platform's service.
#pragma once

#include <memory>
#include <string>

#include "platform/AnalyticsService.h"
#include "services/AnalyticsSettings.h"

namespace lumorisle {

class AnalyticsManager {
public:
    // The manager once initialised, else nullptr.
    static AnalyticsManager* Instance() { return instance_.get(); }
    static bool IsInitialized() { return instance_ != nullptr; }

    // Once per run (later calls change nothing): creates the manager with the settings, hands the
    // project to the platform's analytics service and logs "AnalyticsManager initialized.".
    static void Initialize(const AnalyticsSettings& settings);

    // Sessions are tracked by the platform's service on its own; these mark nothing more.
    void StartSession() { }
    void EndSession() { }

    // Sends a custom event. UnsupportedPlatform when the device has no analytics service,
    // NotInitialized before Initialize, else the service's answer.
    static platform::AnalyticsResult CustomEvent(
        const std::string& eventName, const platform::AnalyticsEventData& eventData);

    const AnalyticsSettings& Settings() const { return settings_; }

    // Forgets the manager (a restarted app, tests).
    static void Reset() { instance_.reset(); }

private:
    explicit AnalyticsManager(AnalyticsSettings settings)
        : settings_(std::move(settings))
    {
    }
    AnalyticsSettings settings_;
    static inline std::unique_ptr<AnalyticsManager> instance_;
};

} // namespace lumorisle
