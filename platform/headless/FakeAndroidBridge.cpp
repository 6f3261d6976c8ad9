// The recording Android bridge of the headless backend.
#include "platform/headless/FakeAndroidBridge.h"

#include <algorithm>

namespace platform {

namespace {
// Plays the Java side by passing each call to a handler function and writing it as text into one
// list owned by the bridge. FindClass wraps an installed handler in a new class object, while
// CurrentActivity hands out the single activity built in the constructor. Classes and objects made
// by the bridge hold a plain pointer to its list, so the bridge must outlive their use.
class FakeJavaClass : public JavaClass {
public:
    FakeJavaClass(std::string name, FakeJavaObject::Handler handler, std::vector<std::string>* calls)
        : name_(std::move(name))
        , handler_(std::move(handler))
        , calls_(calls)
    {
    }
    std::string Name() const override { return name_; }
    JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) override
    {
        // Written before the handler runs, so a call that throws is still listed and calls made by
        // the handler come after it.
        calls_->push_back(name_ + "." + DescribeJavaCall(method, args));
        // An empty handler answers with a default JavaValue here, whereas FakeJavaObject::Call
        // throws for one.
        return handler_ ? handler_(method, args) : JavaValue {};
    }

private:
    std::string name_;
    FakeJavaObject::Handler handler_;
    std::vector<std::string>* calls_;
};
} // namespace

FakeJavaObject::FakeJavaObject(std::string className, Handler handler, std::vector<std::string>* calls)
    : className_(std::move(className))
    , handler_(std::move(handler))
    , calls_(calls)
{
}

JavaValue FakeJavaObject::Call(const std::string& method, const std::vector<JavaValue>& args)
{
    // An object built with a null list still answers, but leaves no record.
    if (calls_) calls_->push_back(className_ + "#" + DescribeJavaCall(method, args));
    if (!handler_) throw JavaException("java.lang.NoSuchMethodError: " + method);
    return handler_(method, args);
}

FakeAndroidBridge::FakeAndroidBridge()
{
    activity_ = std::make_shared<FakeJavaObject>(
        "activity",
        [](const std::string& method, const std::vector<JavaValue>& args) -> JavaValue {
            if (method == "runOnUiThread" && args.size() == 1) {
                // An empty runnable or an argument of another type falls through to the throw
                // below.
                if (auto* task = std::get_if<JavaRunnable>(&args[0]); task && *task) {
                    (*task)();
                    return {};
                }
            }
            throw JavaException("java.lang.NoSuchMethodError: " + method);
        },
        &calls);
}

void FakeAndroidBridge::InstallClass(const std::string& name, Handler handler)
{
    // Installing a name again replaces the handler for later lookups; class objects already found
    // keep their own copy.
    classes_[name] = std::move(handler);
}

std::shared_ptr<JavaObject> FakeAndroidBridge::MakeObject(const std::string& className, Handler handler)
{
    return std::make_shared<FakeJavaObject>(className, std::move(handler), &calls);
}

size_t FakeAndroidBridge::CountCalls(const std::string& call) const
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

std::shared_ptr<JavaObject> FakeAndroidBridge::CurrentActivity()
{
    calls.push_back("CurrentActivity()");
    return activityPresent_ ? activity_ : nullptr;
}

std::shared_ptr<JavaClass> FakeAndroidBridge::FindClass(const std::string& name)
{
    calls.push_back("FindClass(" + name + ")");
    auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + name);
    return std::make_shared<FakeJavaClass>(name, it->second, &calls);
}

} // namespace platform
