// The number badge on the app icon through the app's Android plugin ("com.apputilites.badge.Main").
#pragma once

#include <memory>
#include <string>

namespace platform {
class JavaClass;
}

namespace lumorisle {

// Reached through Badge. The badge service starts once per run: once started, later starts do
// nothing; numbers are only set once it runs. Missing activities and Java errors are logged
// through Debugger.Error and leave the service not started (a later start tries again).
class AndroidBadge {
public:
    static void StartService(int interval);
    static void StartService(const std::string& time);
    static void ShowNumber(int number);
    static void RemoveNumber();
    static bool Started() { return badge_ != nullptr; }
    // Forgets the plugin class (a restarted app, tests).
    static void Reset() { badge_.reset(); }

private:
    template <typename Arg> static void Start(const Arg& arg);
    static void CallStarted(const char* method, int* number);
    static inline std::shared_ptr<platform::JavaClass> badge_;
};

} // namespace lumorisle
