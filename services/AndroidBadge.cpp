// Calls of the badge plugin class.
#include "services/AndroidBadge.h"

#include "platform/AndroidBridge.h"
#include "services/Debugger.h"
#include "services/ServiceHost.h"

namespace lumorisle {

// Starts the badge service and sends it numbers through static Java calls. Both StartService
// overloads share this template, and the class handle it stores doubles as the started flag that
// CallStarted checks.
template <typename Arg> void AndroidBadge::Start(const Arg& arg)
{
    if (badge_) return;
    platform::AndroidBridge* bridge = ServiceHost::Android();
    if (!bridge) return;
    try {
        std::shared_ptr<platform::JavaObject> activity = bridge->CurrentActivity();
        if (!activity) {
            Debugger::Error("Current activity not found.");
            return;
        }
        std::shared_ptr<platform::JavaClass> badge = bridge->FindClass(platform::kBadgeJavaClass);
        badge->CallStatic("startService", { activity, arg });
        // Stored only after startService has returned; set earlier, a Java exception would leave
        // the service marked as started and block the retry.
        badge_ = std::move(badge);
    } catch (const platform::JavaException& e) {
        Debugger::Error(e.what());
    }
}

void AndroidBadge::StartService(int interval)
{
    Start(interval);
}

void AndroidBadge::StartService(const std::string& time)
{
    Start(time);
}

void AndroidBadge::CallStarted(const char* method, int* number)
{
    // A number sent before the start is dropped, not kept for later.
    if (!badge_) return;
    try {
        // The pointer tells "no argument" from zero: ShowNumber(0) passes 0, while RemoveNumber
        // passes null and calls with an empty list.
        if (number)
            badge_->CallStatic(method, { *number });
        else
            badge_->CallStatic(method, {});
    } catch (const platform::JavaException& e) {
        Debugger::Error(e.what());
    }
}

void AndroidBadge::ShowNumber(int number)
{
    CallStarted("showNumber", &number);
}

void AndroidBadge::RemoveNumber()
{
    CallStarted("removeNumber", nullptr);
}

} // namespace lumorisle
