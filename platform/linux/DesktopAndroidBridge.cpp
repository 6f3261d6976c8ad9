// The desktop Android bridge: an activity with nothing installed beside it.
#include "platform/linux/DesktopAndroidBridge.h"

#include <spdlog/spdlog.h>

namespace platform {

namespace {
// Answers calls on the Java side with Java-style exceptions, except for tasks handed to the
// activity's "runOnUiThread". The bridge makes one activity at construction and hands out that
// same object on each request.
class DesktopActivity : public JavaObject {
public:
    std::string ClassName() const override { return "android.app.Activity"; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) override
    {
        spdlog::debug("Android bridge: activity.{}", DescribeJavaCall(method, args));
        if (method == "runOnUiThread" && args.size() == 1) {
            // An argument of another type, or an empty task, falls through to the
            // NoSuchMethodError below. A real task has finished by the time Call returns, and what
            // it throws reaches the caller.
            if (auto* task = std::get_if<JavaRunnable>(&args[0]); task && *task) {
                (*task)();
                return {};
            }
        }
        throw JavaException("java.lang.NoSuchMethodError: no method " + DescribeJavaCall(method, args)
            + " in class android.app.Activity");
    }
};
} // namespace

DesktopAndroidBridge::DesktopAndroidBridge()
    : activity_(std::make_shared<DesktopActivity>())
{
}

std::shared_ptr<JavaObject> DesktopAndroidBridge::CurrentActivity()
{
    return activity_;
}

std::shared_ptr<JavaClass> DesktopAndroidBridge::FindClass(const std::string& name)
{
    spdlog::debug("Android bridge: class {} asked for; not in this app", name);
    throw JavaException("java.lang.ClassNotFoundException: " + name);
}

} // namespace platform
