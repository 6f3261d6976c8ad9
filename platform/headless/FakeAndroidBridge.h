// An Android bridge for tests: an activity that may be missing, and Java classes the test installs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AndroidBridge.h"

namespace platform {

// A Java object whose methods a test answers; throwing JavaException from the handler plays a Java error.
class FakeJavaObject : public JavaObject {
public:
    using Handler = std::function<JavaValue(const std::string& method, const std::vector<JavaValue>& args)>;
    FakeJavaObject(std::string className, Handler handler, std::vector<std::string>* calls);
    std::string ClassName() const override { return className_; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) override;

private:
    std::string className_;
    Handler handler_;
    std::vector<std::string>* calls_;
};

// With nothing installed it answers as a phone without the app's plugin: there is an activity (which runs
// "runOnUiThread" tasks at once), and every class lookup throws ClassNotFoundException.
class FakeAndroidBridge : public AndroidBridge {
public:
    using Handler = FakeJavaObject::Handler;

    FakeAndroidBridge();

    // Every call made through the bridge, in order: "FindClass(name)", "name.method(args)",
    // "activity#runOnUiThread(Runnable)", "ClassName#method(args)" for objects.
    std::vector<std::string> calls;

    void SetActivityPresent(bool present) { activityPresent_ = present; }
    // Puts a class into the app: its static methods are answered by handler.
    void InstallClass(const std::string& name, Handler handler);
    void RemoveClass(const std::string& name) { classes_.erase(name); }
    // A Java object recorded into calls, to be returned from a handler (e.g. by "instance").
    std::shared_ptr<JavaObject> MakeObject(const std::string& className, Handler handler);
    size_t CountCalls(const std::string& call) const;

    std::shared_ptr<JavaObject> CurrentActivity() override;
    std::shared_ptr<JavaClass> FindClass(const std::string& name) override;

private:
    bool activityPresent_ = true;
    std::shared_ptr<JavaObject> activity_;
    std::map<std::string, Handler> classes_;
};

} // namespace platform
