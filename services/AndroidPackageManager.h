// The app's version and package name through the app's Android plugin
// ("com.apputilites.AndroidPackageManager").
#pragma once

#include <optional>
#include <string>

namespace lumorisle {

class AndroidPluginObject;

// Reached through PackageManager. Each answer is nullopt when the plugin is unavailable or the call fails.
class AndroidPackageManager {
public:
    static std::optional<std::string> AppVersion();
    static std::optional<std::string> PackageName();
    static void Reset();

private:
    static std::optional<std::string> Ask(const char* method);
    static AndroidPluginObject& Plugin();
};

} // namespace lumorisle
