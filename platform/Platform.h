// The set of device facilities one run of the game uses; a backend fills it in.
#pragma once

#include <memory>

#include "platform/AdsSdk.h"
#include "platform/AnalyticsService.h"
#include "platform/AndroidBridge.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/MessageCatalog.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/WebView.h"
#include "platform/Window.h"

namespace platform {

struct Platform {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Device> device;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<HttpClient> http; // polled by the engine once per frame; may be absent
    std::unique_ptr<WebViewHost> webView; // payment and embedded pages; may be absent
    std::unique_ptr<MessageCatalog> messages; // translations; absent: every text shows as written
    // The services' facilities; each may be absent, and the game then runs without that service.
    std::unique_ptr<AdsSdk> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AndroidBridge> android; // only where the game runs as an Android app (or pretends to)
};

} // namespace platform
