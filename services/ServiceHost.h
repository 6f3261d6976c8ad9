// Where the services (ads, analytics, Android bridges, downloads) find their device facilities, and their
// start-up.
#pragma once

namespace engine {
class GameObject;
}

namespace platform {
class AdsSdk;
class AnalyticsService;
class AndroidBridge;
class Device;
class HttpClient;
class PreferenceStore;
class WebViewHost;
struct Platform;
} // namespace platform

namespace lumorisle {

// Every pointer may be null: the service then behaves as on a device without that facility
// (no ads, no analytics, not an Android app, no downloads).
struct ServiceFacilities {
    platform::AdsSdk* ads = nullptr;
    platform::AnalyticsService* analytics = nullptr;
    platform::AndroidBridge* android = nullptr;
    platform::Device* device = nullptr;
    platform::PreferenceStore* preferences = nullptr;
    platform::HttpClient* http = nullptr;
    platform::WebViewHost* webViews = nullptr;
};

class ServiceHost {
public:
    // Called by the app once it has built the engine and the boot object holding the application
    // root: remembers the facilities, puts the ads component next to the root and the utility
    // package's root object into the world, and adds the services' start-up steps (ad settings,
    // then analytics) to the application root's list, once per process.
    static void Install(platform::Platform& platform, engine::GameObject& boot);
    // Only the facilities (tests that build no app).
    static void Install(const ServiceFacilities& facilities);
    // Forgets the facilities and everything the services set up during the run (the analytics
    // manager, the bridges' Java objects, pending downloads), so an app started again starts afresh.
    static void Uninstall();

    static platform::AdsSdk* Ads() { return facilities_.ads; }
    static platform::AnalyticsService* Analytics() { return facilities_.analytics; }
    static platform::AndroidBridge* Android() { return facilities_.android; }
    static platform::Device* Device() { return facilities_.device; }
    static platform::PreferenceStore* Preferences() { return facilities_.preferences; }
    static platform::HttpClient* Http() { return facilities_.http; }
    static platform::WebViewHost* WebViews() { return facilities_.webViews; }

    // The application root's start-up steps of the services, in order.
    static void BuildAdSettings();
    static void StartAnalytics();

private:
    static inline ServiceFacilities facilities_;
};

} // namespace lumorisle
