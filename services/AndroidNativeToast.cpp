// Showing a toast through the plugin's toast object.
#include "services/AndroidNativeToast.h"

#include "services/AndroidPluginObject.h"
#include "services/Debugger.h"

namespace lumorisle {

AndroidPluginObject& AndroidNativeToast::Plugin()
{
    static AndroidPluginObject plugin(platform::kToastJavaClass);
    return plugin;
}

bool AndroidNativeToast::Available()
{
    return Plugin().Get() != nullptr;
}

void AndroidNativeToast::Reset()
{
    Plugin().Reset();
}

void AndroidNativeToast::Show(const std::string& message)
{
    std::shared_ptr<platform::JavaObject> toast = Plugin().Get();
    if (!toast) return;
    try {
        // Toasts belong to the UI thread; the task holds its own reference to the toast object.
        platform::JavaRunnable task = [toast, message] {
            try {
                toast->Call("show", { message });
            } catch (const platform::JavaException& e) {
                Debugger::Error(e.what());
            }
        };
        Plugin().Activity()->Call("runOnUiThread", { task });
    } catch (const platform::JavaException& e) {
        Debugger::Error(e.what());
    }
}

} // namespace lumorisle
