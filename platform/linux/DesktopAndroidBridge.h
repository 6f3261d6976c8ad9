// The Android bridge of a desktop run that behaves as a phone without the app's Android plugin.
#pragma once

#include <memory>

#include "platform/AndroidBridge.h"

namespace platform {

// There is an activity, which runs "runOnUiThread" tasks at once and knows no other method; no class
// can be found, so every lookup throws Java's ClassNotFoundException. Each call is written to the log.
class DesktopAndroidBridge : public AndroidBridge {
public:
    DesktopAndroidBridge();
    std::shared_ptr<JavaObject> CurrentActivity() override;
    std::shared_ptr<JavaClass> FindClass(const std::string& name) override;

private:
    std::shared_ptr<JavaObject> activity_;
};

} // namespace platform
