// Fetching a plugin object through the Android bridge.
#include "services/AndroidPluginObject.h"

#include "services/Debugger.h"
#include "services/ServiceHost.h"

namespace lumorisle {

// Fetches the plugin object once and caches it with its activity. Later calls return the cached
// object, or nullptr at once after a Java error, until Reset clears both states.
std::shared_ptr<platform::JavaObject> AndroidPluginObject::Get()
{
    if (object_) return object_;
    if (unavailable_) return nullptr;
    platform::AndroidBridge* bridge = ServiceHost::Android();
    // Neither a missing bridge nor a missing activity sets unavailable_, so a later call can still
    // succeed.
    if (!bridge) return nullptr;
    try {
        std::shared_ptr<platform::JavaObject> activity = bridge->CurrentActivity();
        if (!activity) {
            Debugger::Error("Current activity not found.");
            return nullptr;
        }
        platform::JavaValue instance = bridge->FindClass(className_)->CallStatic("instance", {});
        auto* object = std::get_if<std::shared_ptr<platform::JavaObject>>(&instance);
        // Thrown into the catch below, so a missing object is logged and remembered just like a
        // Java error.
        if (!object || !*object) throw platform::JavaException(className_ + ".instance() returned no object");
        (*object)->Call("setContext", { activity });
        // Cached only after setContext succeeded, so a cached object has always been given its
        // activity.
        object_ = *object;
        activity_ = std::move(activity);
    } catch (const platform::JavaException& e) {
        Debugger::Error(e.what());
        unavailable_ = true;
        return nullptr;
    }
    return object_;
}

void AndroidPluginObject::Reset()
{
    object_.reset();
    activity_.reset();
    unavailable_ = false;
}

} // namespace lumorisle
