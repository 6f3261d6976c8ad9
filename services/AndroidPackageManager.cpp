// Asking the plugin's package-manager object.
#include "services/AndroidPackageManager.h"

#include "services/AndroidPluginObject.h"
#include "services/Debugger.h"

namespace lumorisle {

// Answers both queries through Ask, which calls the named Java method on one shared plugin object
// and turns each failure into nullopt.
AndroidPluginObject& AndroidPackageManager::Plugin()
{
    // The local static is built on first use and keeps the fetched object between queries.
    static AndroidPluginObject plugin(platform::kPackageManagerJavaClass);
    return plugin;
}

void AndroidPackageManager::Reset()
{
    Plugin().Reset();
}

std::optional<std::string> AndroidPackageManager::Ask(const char* method)
{
    std::shared_ptr<platform::JavaObject> manager = Plugin().Get();
    if (!manager) return std::nullopt;
    try {
        platform::JavaValue answer = manager->Call(method, {});
        // get_if yields null when the answer holds another type, so a non-text answer is logged
        // and falls through to nullopt. The plugin object stays usable for the next query.
        if (auto* text = std::get_if<std::string>(&answer)) return *text;
        Debugger::Error("{0}.{1}() returned no text", platform::kPackageManagerJavaClass, method);
    } catch (const platform::JavaException& e) {
        Debugger::Error(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> AndroidPackageManager::AppVersion()
{
    return Ask("appVersion");
}

std::optional<std::string> AndroidPackageManager::PackageName()
{
    return Ask("packageName");
}

} // namespace lumorisle
