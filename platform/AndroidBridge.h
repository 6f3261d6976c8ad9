// The bridge to the Java side of an Android app: the current activity, classes by name, calls on them.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class JavaObject;

// A task handed to Java, e.g. to "runOnUiThread"; the bridge wraps it in a Runnable.
using JavaRunnable = std::function<void()>;

// An argument or result of a Java call: void, int, String, an object, or a task.
using JavaValue = std::variant<std::monostate, int, std::string, std::shared_ptr<JavaObject>, JavaRunnable>;

// Raised by the bridge when Java throws (a missing class or method, a failure inside the call).
// The message is Java's, for example "java.lang.ClassNotFoundException: com.example.Main".
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instance on the Java side.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    // The Java class name, for the log.
    virtual std::string ClassName() const = 0;
    // Calls an instance method; throws JavaException when Java throws.
    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) = 0;
};

// A class on the Java side, reached for its static methods.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual std::string Name() const = 0;
    virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) = 0;
};

// Called by the game's Android bridges (badge, toast, package manager) on their first use.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    // The activity the game runs in (the player class's static field "currentActivity"), or nullptr
    // while there is none.
    virtual std::shared_ptr<JavaObject> CurrentActivity() = 0;
    // Looks a class up by its dotted name; throws JavaException when the app does not contain it.
    virtual std::shared_ptr<JavaClass> FindClass(const std::string& name) = 0;
};

// The Java names the game's bridges use.
inline constexpr const char* kBadgeJavaClass = "com.apputilites.badge.Main";
inline constexpr const char* kToastJavaClass = "com.apputilites.AndroidNativeToast";
inline constexpr const char* kPackageManagerJavaClass = "com.apputilites.AndroidPackageManager";

// A value as Java's toString would write it, for logs and recordings: "5", "text", "null", "Runnable".
inline std::string DescribeJavaValue(const JavaValue& value)
{
    if (std::holds_alternative<std::monostate>(value)) return "null";
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    if (auto* o = std::get_if<std::shared_ptr<JavaObject>>(&value)) return *o ? (*o)->ClassName() : "null";
    return "Runnable";
}

// "method(arg, arg)" as the bridges' recordings and logs write a call.
inline std::string DescribeJavaCall(const std::string& method, const std::vector<JavaValue>& args)
{
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += DescribeJavaValue(args[i]);
    }
    return out + ")";
}

} // namespace platform
